/*
 * Translates the numeric result of an unpacking into what the user sees and what the calling
 * process gets. DescribeResult builds a ResultMessage without showing it, and ExitStatusOf maps
 * the same number to an exit status. Both depend on the values of UnpackResult, so a new result
 * needs a case in the first and a place in the range of the second. The reason from the system and
 * the archive refusal only refine the text; they do not change the exit status.
 */
#include "installer/UnpackingOutcome.h"

#include "installer/UnPackerCore.h"

const char *const ProductHelpPage = "https://www.example.com/wareloom/help/";
const char *const ThemesHelpPage = "https://www.example.com/wareloom/themes/";

namespace {
const wxString Accept = "Accept";
constexpr int Wrapped = 380;

// Every name brings its own line break, and the heading ends with one, which leaves a blank line
// between them: "Packs installed:", an empty line, "A", "B".
wxString Installed(const wxArrayString &packs, const wxString &themesFolder)
{
    wxString text = "The package has been successfully installed. You can access the files in this location:\n"
                    + themesFolder + "\n\nPacks installed:\n";
    for (const wxString &pack : packs)
        text += "\n" + pack;
    return text;
}
}

// The list of packs is used only for the two successes, since Unpack also fills it for packages it
// then refuses. Every case returns, so none falls through to the next.
ResultMessage DescribeResult(int result, const wxArrayString &packsInstalled, const wxString &themesFolder,
                             const wxString &imageFolder, const wxString &app, const wxString &systemError,
                             const ArchiveRefusal &refusal)
{
    // When the system said why the files could not be written, the folder is at fault, not the
    // package: the caption and the advice say so (the exit status stays that of the result).
    const auto notWritten = [&](const wxString &caption, const wxString &folder) {
        // No link is given, because downloading the package again would not help with a folder
        // that cannot be written.
        return ResultMessage{caption,
                             "The package is fine, but its files could not be written into this folder:\n" + folder
                                 + "\n" + systemError
                                 + "\n\nMake sure that the folder can be written and that its disk has free space, "
                                   "then install the package again.",
                             Wrapped, "", true, Accept};
    };
    // Ends with a colon because the dialog's link completes the sentence; a message that uses it
    // has to set a link too.
    const wxString newest = "You should download and install the newest version of " + app
                            + ", which can be found here:";
    switch (result) {
    case UnpackedWithImageFiles:
        // The fields are given by position: caption, text, wrap width, link, error, button.
        // Reordering the members of ResultMessage would change what these lists mean.
        return {"Package Successfully Installed",
                Installed(packsInstalled, themesFolder)
                    + "\n\nAlso, the corresponding PXF files will be available in this folder:\n" + imageFolder,
                Wrapped, "", false, "OK"};
    case Unpacked:
        return {"Package Successfully Installed", Installed(packsInstalled, themesFolder), Wrapped, "", false, "OK"};
    // Links to the themes page, since another package is needed; the next case links to the
    // product page, since there the program has to change.
    case UnpackPackageVersionRefused:
        return {"Invalid Package Version",
                "This package is intended for an older version of " + app
                    + " than is installed on this computer.\n\nYou can download the latest version here:",
                Wrapped, ThemesHelpPage, true, Accept};
    case UnpackProgramVersionRefused:
        return {"Invalid Application Version",
                "You will need the newest version of " + app
                    + " to install this package.\n\nYou can download the latest version here:",
                Wrapped, ProductHelpPage, true, Accept};
    case UnpackDescriptorInvalid:
        return {"Invalid XML File",
                "An error occurred while reading the XML structure of this package. Please re-download the package "
                "and try again.",
                -1, "", true, Accept};
    // One result covers several causes, tested from the most specific to the general. The system's
    // reason comes first because it puts the fault on the folder; then come the refusals of the
    // whole archive, and the advice to download again is left for the rest.
    case UnpackArchiveInvalid:
        if (!systemError.empty())
            return notWritten("Themes Folder Not Writable", themesFolder);
        // Shifting by 20 divides by 1048576 and so turns bytes into MiB: a limit of 536870912
        // bytes would read as 512. The cast makes the argument match %llu.
        if (refusal.kind == ArchiveRefusal::tooLarge)
            return {"Package Too Large",
                    wxString::Format("This package is too large to install: its files unpack to more than %llu MiB "
                                     "together, the most a package may hold.",
                                     static_cast<unsigned long long>(MaxArchiveBytes >> 20)),
                    Wrapped, "", true, Accept};
        if (refusal.kind == ArchiveRefusal::tooManyEntries)
            return {"Package Too Large",
                    wxString::Format("This package is too large to install: it holds more than %zu entries, the "
                                     "most a package may hold.",
                                     MaxArchiveEntries),
                    Wrapped, "", true, Accept};
        // The curly quotes are UTF-8 in the literal, so they go through FromUTF8; a plain
        // conversion would use the encoding of the current locale and could lose them.
        if (refusal.kind == ArchiveRefusal::repeatedName)
            return {"Invalid Archive File",
                    wxString::FromUTF8("This package holds two entries named \u201C") + refusal.name +
                        wxString::FromUTF8("\u201D, so which one to install cannot be told. Nothing was installed: "
                                           "ask the package's maker for a corrected package."),
                    Wrapped, "", true, Accept};
        return {"Invalid Archive File",
                "An error occurred while extracting files from this package. Please re-download the package and try "
                "again.",
                -1, "", true, Accept};
    case UnpackThemesFolderMissing:
        return {"Invalid Path Key", "The path to the themes directory could not be verified. " + newest, -1,
                ProductHelpPage, true, Accept};
    case UnpackThemesKeyMissing:
        return {"Invalid Registry Key",
                wxString::FromUTF8("The entry \u201CThemesPath\u201D could not be found in the registry. ") + newest,
                -1, ProductHelpPage, true, Accept};
    // Also the result when the documents folder is missing or a pack or application name cannot be
    // a folder. Nothing was extracted then, so there is no system reason and the general text
    // below applies.
    case UnpackImageFilesFailed:
        if (!systemError.empty())
            return notWritten("PXF Folder Not Writable", imageFolder);
        return {"Invalid PXF Files",
                "An error occurred while trying to extract the PXF files from this package.\nThe package may be "
                "corrupt.\n\nYou can try downloading it again here:",
                Wrapped, ThemesHelpPage, true, Accept};
    default:
        // The last value sets plain, so this is shown as a simple message box.
        return {"Message", "Unknown Error", -1, "", false, "OK", true};
    }
}

int ExitStatusOf(int unpackResult)
{
    if (unpackResult == Unpacked || unpackResult == UnpackedWithImageFiles)
        return ExitInstalled;
    // The failures run without a gap from -30 to -24, and negating them gives the status: -27
    // becomes 27. A failure code added outside this range would end as ExitUnknownResult.
    if (unpackResult >= UnpackImageFilesFailed && unpackResult <= UnpackPackageVersionRefused)
        return -unpackResult;
    return ExitUnknownResult;
}
