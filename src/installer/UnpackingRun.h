#pragma once
// One run of the installer `unpacking` without its windows: the command line, the package check,
// the configuration beside the program, the unpacking, and what is reported and answered.
#include "installer/UnpackingOutcome.h"

#include <wx/cmdline.h>
#include <wx/string.h>

// Where a run that is not silent tells the user what happened.
class UnpackingReport
{
public:
    virtual ~UnpackingReport() = default;
    // A plain message box: the text, the caption "Message", OK and the information picture.
    virtual void ShowMessage(const wxString &text) = 0;
    virtual void ShowResult(const ResultMessage &message) = 0;
};

struct UnpackingOptions
{
    wxString packagePath;
    bool silent = false;
};

// "-h"/"--help", "-s"/"--silent" and the package path, "-" before a switch. The toolkit's own
// options (verbose logging) are not offered.
void DescribeCommandLine(wxCmdLineParser &parser);
// What a parsed command line asks for; the path is the parsed parameter, wherever the switch is.
UnpackingOptions ReadCommandLine(const wxCmdLineParser &parser);

// Checks the package file, reads "vtunpack.cfg" in the program's folder, unpacks and reports the
// outcome (a silent run passes no report). Answers the exit status.
int RunUnpacking(const UnpackingOptions &options, const wxString &programFolder, UnpackingReport *report);
