// Entry point of the Wareloom program. Until the main window exists, the program starts the
// foundation, reports that it did, and exits cleanly.
#include "foundation/TraceLog.h"

#include <wx/app.h>
#include <wx/init.h>
#include <cstdio>

int main(int argc, char **argv)
{
    wxInitializer init(argc, argv);
    if (!init.IsOk()) {
        std::fprintf(stderr, "Wareloom: could not initialise the toolkit.\n");
        return 1;
    }
    TraceLog::Get()->Start("Vantorell Wareloom Pro", wxEmptyString, false, false);
    TraceLog::Get()->SetVerbose();
    std::printf("Wareloom: the foundation started; the main window is not built yet.\n");
    TraceLog::Get()->Stop();
    TraceLog::Destroy();
    return 0;
}
