#pragma once
// What the installer tells of a run: the result dialog of each unpacking result, word for word
// (the installer's texts are not translated), and the exit status that gives the real result.
#include "foundation/ZipExtractor.h"

#include <wx/arrstr.h>
#include <wx/string.h>

// The maker's help pages that the error dialogs link to.
extern const char *const ProductHelpPage;
extern const char *const ThemesHelpPage;

struct ResultMessage
{
    wxString caption;
    wxString text;
    int wrapWidth = -1;  // -1: not wrapped
    wxString link;       // empty: no link
    bool error = true;   // the error picture, else the information one
    wxString button;
    // Not one of the results: a plain message box instead of the result dialog.
    bool plain = false;
};

// The dialog of an unpacking result; the themes folder as read from the registry and the image
// folder in its normal form. The system's reason for a failed extraction, when there is one (a
// read-only or full folder), makes it a message about the folder, naming it and the reason.
// An archive refused as a whole says why, with the limit it is beyond or the name given twice.
ResultMessage DescribeResult(int result, const wxArrayString &packsInstalled, const wxString &themesFolder,
                             const wxString &imageFolder, const wxString &applicationName,
                             const wxString &systemError = wxString(), const ArchiveRefusal &refusal = {});

// Exit statuses: 0 for an installed package and 24 to 30 for the unpacking results -24 to -30.
enum UnpackingExitStatus : int
{
    ExitInstalled = 0,
    ExitUnknownResult = 1,
    ExitUsage = 2,
    ExitPackageMissing = 3,
    ExitConfigurationRefused = 4,
};
int ExitStatusOf(int unpackResult);
