/*
 * Carries one installer run from the command line to the exit status, independent of any window.
 * DescribeCommandLine has to set up the parser before it parses, and ReadCommandLine takes the
 * options from it afterwards. RunUnpacking then checks the package file, loads the configuration,
 * unpacks, and passes messages to the report if there is one; the status is the same with or
 * without it.
 */
#include "installer/UnpackingRun.h"

#include "installer/UnPackerCore.h"
#include "installer/UnpackingConfig.h"

#include <wx/filename.h>

void DescribeCommandLine(wxCmdLineParser &parser)
{
    // With "-" as the only switch character, a path that starts with "/" is read as the parameter
    // and not as a switch.
    parser.SetSwitchChars("-");
    parser.AddSwitch("h", "help", "displays help on the command line parameters", wxCMD_LINE_OPTION_HELP);
    // Without further flags the parameter is required and may be given once, so parsing fails for
    // no path and for two.
    parser.AddParam("path to the packed theme", wxCMD_LINE_VAL_STRING);
    parser.AddSwitch("s", "silent", "disables the GUI");
}

UnpackingOptions ReadCommandLine(const wxCmdLineParser &parser)
{
    UnpackingOptions options;
    options.silent = parser.Found("s");
    // GetParam must not be called with an index beyond the count. Without a parameter the path
    // stays empty, and RunUnpacking answers ExitPackageMissing.
    if (parser.GetParamCount() > 0)
        options.packagePath = parser.GetParam(0);
    return options;
}

int RunUnpacking(const UnpackingOptions &options, const wxString &programFolder, UnpackingReport *report)
{
    if (!wxFileName::FileExists(options.packagePath)) {
        if (report)
            report->ShowMessage("File does not exists, please check your input path");
        return ExitPackageMissing;
    }
    UnpackingConfig config;
    // The file name is appended directly, so programFolder has to end with a separator. An empty
    // folder is refused, as the file would otherwise be looked for in the working directory.
    if (programFolder.empty() || !config.Read(programFolder + "vtunpack.cfg")) {
        if (report)
            report->ShowMessage("Please reinstall the application");
        return ExitConfigurationRefused;
    }
    UnPackerCore unpacker;
    unpacker.SetConfig(config.firstValue, config.themesKey, config.versionKey, config.applicationName);
    wxArrayString packsInstalled, otherList;
    // These start empty on purpose: Unpack leaves some of them untouched, an empty themes folder
    // counts as missing, and an empty systemError means that the system gave no reason.
    wxString themesFolder, imageFolder, systemError;
    ArchiveRefusal refusal;
    const int result = unpacker.Unpack(options.packagePath, packsInstalled, otherList, themesFolder, imageFolder,
                                       &systemError, &refusal);
    if (report)
        report->ShowResult(DescribeResult(result, packsInstalled, themesFolder, imageFolder, config.applicationName,
                                          systemError, refusal));
    return ExitStatusOf(result);
}
