// Entry point of the theme package installer `unpacking`. The command line is parsed before the
// toolkit starts, because it decides what the toolkit needs: a silent run starts only the
// toolkit's base and so also works without a display; any other run starts the windows.
#include "foundation/DataArchive.h"
#include "installer/ui/UnpackingApp.h"

#include <wx/init.h>
#include <wx/msgout.h>

#include <clocale>
#include <cstdio>

int main(int argc, char **argv)
{
    // Arguments are read in the user's encoding; numbers keep the "C" locale.
    std::setlocale(LC_CTYPE, "");
    wxCmdLineParser parser(argc, argv);
    DescribeCommandLine(parser);
    // The parser's own error messages go to standard error, as the usage text does.
    wxMessageOutputStderr errors;
    wxMessageOutput *const before = wxMessageOutput::Set(&errors);
    const int parsed = parser.Parse(false);
    wxMessageOutput::Set(before);
    if (parsed != 0) {
        std::fputs(parser.GetUsageString().utf8_str().data(), stderr);
        return parsed == -1 ? ExitInstalled : ExitUsage;
    }
    const UnpackingOptions options = ReadCommandLine(parser);
    if (options.silent) {
        wxInitializer toolkit(argc, argv);
        return toolkit.IsOk() ? RunUnpacking(options, GetProgramFolder(), nullptr) : ExitUnknownResult;
    }
    wxApp::SetInstance(new UnpackingApp(options));
    return wxEntry(argc, argv);
}
