// Wareloom's application object crashing as soon as its event loop runs, after the program's own
// first start-up steps (crash handling, log, settings, name): what a real crash leaves (the
// preview, then the mail or the copy in the documents folder) is then seen from outside.
#include "app/StartupParts.h"
#include "app/WareloomApp.h"

#include <csignal>

class CrashingApp : public WareloomApp
{
public:
    bool OnInit() override
    {
        StartupParts parts;
        parts.EnableFatalExceptions();
        parts.StartLog();
        wxString error;
        if (!parts.OpenSettings(error))
            return false;
        parts.NameApplication();
        CallAfter([] { std::raise(SIGSEGV); });
        return true;
    }
};

wxIMPLEMENT_APP(CrashingApp);
