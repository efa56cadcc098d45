#pragma once
// The installer's application when it shows windows: the whole run happens during start-up and
// ends with the result dialog; no event loop follows, and the exit status is the run's.
#include "installer/UnpackingRun.h"

#include <wx/app.h>

class UnpackingApp : public wxApp
{
public:
    explicit UnpackingApp(const UnpackingOptions &options);

    // Runs the installer; the command line was parsed before the toolkit started.
    bool OnInit() override;
    // Answers the run's exit status without entering an event loop.
    int OnRun() override;

private:
    UnpackingOptions m_options;
    int m_status = ExitUnknownResult;
};
