// Every unpacking result's dialog as the installer shows it, word for word (the installer's texts
// are not translated): the warning dialog with the result's caption, message, wrap, link, picture
// and button, or the plain message box for a result it does not know.
#include "installer/UnPackerCore.h"
#include "installer/UnpackingOutcome.h"
#include "installer/ui/ResultDialogs.h"
#include "widgets/WarningDialog.h"

#include <gtest/gtest.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/hyperlink.h>
#include <wx/msgdlg.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/tokenzr.h>

namespace
{
// Drives the path from a result code to a dialog on screen: DescribeResult turns the code, pack
// names, folders and program name into a ResultMessage, and ResultDialogs::ShowResult displays it.
// Each table row pairs one code with the look it must produce, and the parameterised test runs the
// path once per row. wxTEST_DIALOG catches the modal dialog, so an expectation object reads its
// controls and supplies the return value without a user. A code outside the table takes the same
// path but must end in a wxMessageDialog, which a second expectation class checks.
struct MessageCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char *name;
    int result;
    const char *caption;
    std::string text;
    // Widest line allowed in the label, in pixels; a negative value means that the dialog must
    // hold the text exactly as given and no width is checked.
    int wrapWidth;
    // Must not be null: the check reads its first character, and a terminator there means that the
    // hyperlink has to be hidden.
    const char *link;
    bool error;
    const char *button;
};

// Line breaks of the toolkit's wrapping replace blanks: both read alike with every break a blank.
wxString Unwrapped(wxString text)
{
    // The parameter is a copy, so the caller's text keeps its breaks. Breaks that belong to the
    // message turn blank as well, which is why both sides of a comparison must pass through here.
    text.Replace("\n", " ");
    return text;
}

// Compares the RGB bytes, three to a pixel: two 32 x 32 pictures are compared over 3072 bytes.
// Transparency is not part of the comparison.
bool SamePicture(const wxBitmap &shown, const wxBitmap &expected)
{
    // Has to come first: an invalid bitmap cannot be converted, and equal sizes guarantee that the
    // second buffer is as long as the range read from the first.
    if (!shown.IsOk() || !expected.IsOk() || shown.GetSize() != expected.GetSize())
        return false;
    const wxImage a = shown.ConvertToImage(), b = expected.ConvertToImage();
    return std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// Reads the result dialog that the installer opens and closes it with its one button.
class ExpectResultDialog : public wxExpectModalBase<WarningDialog, ExpectResultDialog>
{
public:
    explicit ExpectResultDialog(const MessageCase &c) : m_case(c) {}

protected:
    // Runs in place of the modal loop. The checks are EXPECT and not ASSERT because a fatal
    // assertion needs a function returning void; a mismatch is recorded and the remaining controls
    // are still read.
    int OnInvoked(WarningDialog *dialog) const override
    {
        const MessageCase &c = m_case;
        // The table's text is UTF-8 and one row has curly quotes, so it is decoded explicitly
        // rather than by the current locale.
        const wxString text = wxString::FromUTF8(c.text);
        EXPECT_EQ(dialog->GetTitle(), c.caption);
        EXPECT_TRUE(dialog->HasFlag(wxSTAY_ON_TOP));
        const wxString shown = dialog->message->GetLabel();
        if (c.wrapWidth < 0) {
            // Given word for word; the dialog may still wrap a text wider than the screen.
            EXPECT_EQ(dialog->GetMessage(), text);
            EXPECT_EQ(Unwrapped(shown), Unwrapped(text));
        } else {
            EXPECT_EQ(Unwrapped(shown), Unwrapped(text));
            // Blank lines between paragraphs stay as empty tokens, which measure zero wide and
            // pass.
            wxStringTokenizer lines(shown, "\n", wxTOKEN_RET_EMPTY_ALL);
            while (lines.HasMoreTokens()) {
                const wxString line = lines.GetNextToken();
                // Measured with the label's own font, so the limit holds whatever font the toolkit
                // picks.
                EXPECT_LE(dialog->message->GetTextExtent(line).x, c.wrapWidth) << line;
            }
        }
        EXPECT_EQ(dialog->hyperlink->IsShown(), *c.link != '\0');
        if (*c.link) {
            EXPECT_EQ(dialog->hyperlink->GetURL(), c.link);
            EXPECT_EQ(dialog->hyperlink->GetLabel(), c.link);
        }
        // Asks the art provider for the expected picture at run time, so the check follows the
        // current theme instead of a stored image.
        const wxBitmap art = wxArtProvider::GetBitmap(c.error ? wxART_ERROR : wxART_INFORMATION, wxART_OTHER);
        EXPECT_TRUE(SamePicture(dialog->picture->GetBitmap(), art)) << (c.error ? "error" : "information");
        EXPECT_EQ(dialog->yesButton->GetLabel(), c.button);
        EXPECT_TRUE(dialog->yesButton->IsShown());
        EXPECT_FALSE(dialog->noButton->IsShown());
        EXPECT_FALSE(dialog->cancelButton->IsShown());
        EXPECT_FALSE(dialog->dontShowBox->IsShown());
        // Becomes the result of the dialog's modal call, as if the one visible button had been
        // pressed.
        return wxYES;
    }

private:
    // A copy, so the expectation does not depend on how long the caller's row lives.
    MessageCase m_case;
};

class ResultDialog : public ::testing::TestWithParam<MessageCase>
{
};

TEST_P(ResultDialog, ShowTheResultWordForWord)
{
    const MessageCase &c = GetParam();
    wxArrayString packs;
    packs.Add("Pro - Blue");
    packs.Add("Dark Blue");
    // The themes folder appears in the text with its trailing slash, as passed here, and the packs
    // one to a line in the order they were added.
    const ResultMessage message =
        DescribeResult(c.result, packs, "/home/ann/Themes/", "/home/ann/Documents/Images", "Wareloom");
    ResultDialogs dialogs;
    wxTEST_DIALOG(dialogs.ShowResult(message), ExpectResultDialog(c));
}

// Shared by both success rows; the row with image files appends a paragraph to it.
const std::string Installed = "The package has been successfully installed. You can access the files in this location:\n"
                              "/home/ann/Themes/\n\nPacks installed:\n\nPro - Blue\nDark Blue";

INSTANTIATE_TEST_SUITE_P(
    Results, ResultDialog,
    ::testing::Values(
        MessageCase{"WithImageFiles", UnpackedWithImageFiles, "Package Successfully Installed",
                    Installed + "\n\nAlso, the corresponding PXF files will be available in this folder:\n"
                                "/home/ann/Documents/Images",
                    380, "", false, "OK"},
        MessageCase{"WithoutImageFiles", Unpacked, "Package Successfully Installed", Installed, 380, "", false, "OK"},
        MessageCase{"PackageVersion", UnpackPackageVersionRefused, "Invalid Package Version",
                    "This package is intended for an older version of Wareloom than is installed on this computer."
                    "\n\nYou can download the latest version here:",
                    380, ThemesHelpPage, true, "Accept"},
        MessageCase{"ProgramVersion", UnpackProgramVersionRefused, "Invalid Application Version",
                    "You will need the newest version of Wareloom to install this package.\n\n"
                    "You can download the latest version here:",
                    380, ProductHelpPage, true, "Accept"},
        MessageCase{"Descriptor", UnpackDescriptorInvalid, "Invalid XML File",
                    "An error occurred while reading the XML structure of this package. Please re-download the "
                    "package and try again.",
                    -1, "", true, "Accept"},
        MessageCase{"Archive", UnpackArchiveInvalid, "Invalid Archive File",
                    "An error occurred while extracting files from this package. Please re-download the package and "
                    "try again.",
                    -1, "", true, "Accept"},
        MessageCase{"ThemesFolder", UnpackThemesFolderMissing, "Invalid Path Key",
                    "The path to the themes directory could not be verified. You should download and install the "
                    "newest version of Wareloom, which can be found here:",
                    -1, ProductHelpPage, true, "Accept"},
        MessageCase{"ThemesKey", UnpackThemesKeyMissing, "Invalid Registry Key",
                    "The entry \u201CThemesPath\u201D could not be found in the registry. You should download and "
                    "install the newest version of Wareloom, which can be found here:",
                    -1, ProductHelpPage, true, "Accept"},
        MessageCase{"ImageFiles", UnpackImageFilesFailed, "Invalid PXF Files",
                    "An error occurred while trying to extract the PXF files from this package.\nThe package may be "
                    "corrupt.\n\nYou can try downloading it again here:",
                    380, ThemesHelpPage, true, "Accept"}),
    [](const ::testing::TestParamInfo<MessageCase> &info) { return std::string(info.param.name); });

// A result the table does not know: the toolkit's plain box.
class ExpectPlainBox : public wxExpectModalBase<wxMessageDialog, ExpectPlainBox>
{
protected:
    int OnInvoked(wxMessageDialog *dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "Message");
        EXPECT_EQ(dialog->GetMessage(), "Unknown Error");
        // The mask drops style bits such as centring but keeps every button and icon bit, so an
        // extra Cancel or a different icon fails the comparison.
        EXPECT_EQ(dialog->GetMessageDialogStyle() & (wxOK | wxCANCEL | wxYES_NO | wxICON_MASK),
                  wxOK | wxICON_INFORMATION);
        return wxID_OK;
    }
};

TEST(PlainResultBox, ShownForAResultTheTableDoesNotKnow)
{
    // 7 serves as the code without an entry. The folders and program name are only fillers, since
    // the expected text contains none of them.
    ResultDialogs dialogs;
    wxTEST_DIALOG(dialogs.ShowResult(DescribeResult(7, {}, "/t/", "/i", "Wareloom")), ExpectPlainBox());
}
} // namespace
