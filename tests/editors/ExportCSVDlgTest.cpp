// The CSV import and export dialog: the texts and rows of each mode, the format detected from a
// chosen file or a typed path, and what its answers hand on.
#include "editors/ExportCSVDlg.h"

#include "mainwindow/ShownDialogs.h"
#include "support/CaseName.h"
#include "support/DialogAnswers.h"
#include "support/ProjectFixture.h"
#include "support/RunUntil.h"
#include "support/ScreenShot.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {
class ExportCSVDlgTest : public ProjectTest
{
protected:
    static bool HasLabel(wxWindow *dialog, const wxString &label)
    {
        return wxWindow::FindWindowByLabel(label, dialog) != nullptr;
    }
};

// One row for each mode. The import flag also decides which rows must be visible, so those need no
// columns of their own.
struct ModeCase
{
    const char *name;
    bool import;
    const char *caption, *title, *fileLabel, *action, *helpCaption;
};

class Modes : public ExportCSVDlgTest, public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(Modes, SetModeGivesTheTextsRowsAndHelpOfTheMode)
{
    const ModeCase &c = GetParam();
    ExportCSVDlg dialog(nullptr, "Export to .csv", wxSize(400, 300));
    ASSERT_TRUE(dialog.SetMode(c.import));
    EXPECT_EQ(dialog.GetTitle(), c.caption);
    EXPECT_TRUE(HasLabel(&dialog, c.title));
    EXPECT_TRUE(HasLabel(&dialog, c.fileLabel));
    EXPECT_EQ(dialog.ActionButton()->GetLabel(), c.action);
    // No file has been chosen yet, so there is nothing to act on.
    EXPECT_FALSE(dialog.ActionButton()->IsEnabled());
    EXPECT_EQ(dialog.MoreOptionsButton()->IsShown(), c.import);
    EXPECT_EQ(dialog.InformationChoice()->IsShown(), !c.import);
    EXPECT_EQ(dialog.SeparatorChoice()->IsShown(), !c.import);
    EXPECT_EQ(dialog.SystemChoice()->IsShown(), !c.import);

    wxString caption;
    // Answers the help box with OK so that the test does not wait for a person, and notes its
    // title. It must exist before the help button is pressed.
    ShownDialogs shown([&](wxDialog *box) {
        caption = box->GetTitle();
        return wxID_OK;
    });
    Press(dialog.FindWindow(ExportCSVDlg::ID_HELP));
    // Compared before ChooseFile, because the hook would overwrite the caption with that of any
    // later dialog it answers.
    EXPECT_EQ(caption, c.helpCaption);

    dialog.ChooseFile(dir.File("products.csv"));
    EXPECT_TRUE(dialog.ActionButton()->IsEnabled());
    // An empty name has to take back what the chosen file enabled, not just be ignored.
    dialog.ChooseFile("");
    EXPECT_FALSE(dialog.ActionButton()->IsEnabled());
    EXPECT_EQ(dialog.GetFileName(), "");
}

const ModeCase kModes[] = {
    {"Import", true, "Import From .csv", "Import", "File to Import:", "Import", "Import From .csv Help"},
    {"Export", false, "Export to .csv", "Export", "File to Export:", "Export", "Export to .csv Help"},
};
INSTANTIATE_TEST_SUITE_P(ExportCSVDlg, Modes, ::testing::ValuesIn(kModes), NameFromField<&ModeCase::name>());

TEST_F(ExportCSVDlgTest, MoreOptionsShowsTheFormatRowsAndPressedTwiceGivesTheFirstSizeBack)
{
    ExportCSVDlg dialog(nullptr, "Export to .csv", wxSize(400, 300));
    dialog.SetMode(true);
    // Measured after SetMode, which hides the format rows; the second press must return to exactly
    // this size.
    const wxSize first = dialog.GetSize();
    Press(dialog.MoreOptionsButton());
    EXPECT_TRUE(dialog.SeparatorChoice()->IsShown());
    EXPECT_TRUE(dialog.SystemChoice()->IsShown());
    // The field set choice belongs to export only, so More Options must not bring it up during an
    // import.
    EXPECT_FALSE(dialog.InformationChoice()->IsShown());
    EXPECT_EQ(dialog.MoreOptionsButton()->GetLabel(), "Fewer Options");
    EXPECT_GT(dialog.GetSize().y, first.y);
    Press(dialog.MoreOptionsButton());
    EXPECT_FALSE(dialog.SeparatorChoice()->IsShown());
    EXPECT_EQ(dialog.MoreOptionsButton()->GetLabel(), "More Options");
    EXPECT_EQ(dialog.GetSize(), first);
}

TEST_F(ExportCSVDlgTest, WithoutControlsTheAnswersAreTheirDefaults)
{
    // The default constructor leaves the dialog without controls, so SetMode reports false and the
    // getters fall back to fixed answers. The separator is then a semicolon, not the comma that
    // stands first in the choice.
    ExportCSVDlg dialog;
    EXPECT_FALSE(dialog.SetMode(true));
    EXPECT_EQ(dialog.GetFileName(), "");
    EXPECT_EQ(dialog.GetFieldSeparator(), ';');
    EXPECT_EQ(dialog.GetOperatingSystem(), "");
}

// The separator is a position in the choice: 0 is the comma, 1 the semicolon and 2 the pipe. An
// empty warning means that none may appear.
struct DetectCase
{
    const char *name;
    const char *contents; // null: no file
    int systemBefore;
    int system, separator;
    const char *warning;
};

class Detection : public ExportCSVDlgTest, public ::testing::WithParamInterface<DetectCase>
{
};

TEST_P(Detection, ChoosingAFileToImportSetsTheChoicesItFinds)
{
    const DetectCase &c = GetParam();
    const wxString path = dir.File("products.csv");
    // With null contents nothing is written, so the path names a file that does not exist. An
    // empty string still creates an empty file.
    if (c.contents)
        dir.Write("products.csv", c.contents);
    ExportCSVDlg dialog(nullptr, "Export to .csv", wxSize(400, 300));
    dialog.SetMode(true);
    // Where a line end can be detected, the choice starts at the other system, so a detection that
    // did nothing would fail.
    dialog.SystemChoice()->SetSelection(c.systemBefore);
    // Has to be in place before ChooseFile to collect the warnings raised there.
    WarningMessages warnings;
    dialog.ChooseFile(path);
    // Tests the first character of the text: an empty string starts with the terminating zero and
    // so expects no messages, any other text exactly one.
    EXPECT_EQ(warnings.messages.size(), *c.warning ? 1u : 0u);
    EXPECT_EQ(warnings.Only(), c.warning);
    EXPECT_EQ(dialog.SystemChoice()->GetSelection(), c.system);
    EXPECT_EQ(dialog.SeparatorChoice()->GetSelection(), c.separator);
    // Chosen behind "More Options", which stays closed; the path stays for setting them by hand.
    EXPECT_FALSE(dialog.SeparatorChoice()->IsShown());
    EXPECT_EQ(dialog.GetFileName(), path);
    EXPECT_TRUE(dialog.ActionButton()->IsEnabled());
}

// In CrLfPipes the choice goes from Mac to Windows and the separator to 2. OneLineWithoutEnd has
// no line end, so the system stays as it was and a warning appears, yet its semicolons are still
// found and give 1. The empty and the missing file change neither choice.
const DetectCase kDetections[] = {
    {"CrLfPipes", "sku|title\r\nA1|Cup\r\n", ExportCSVDlg::Mac, ExportCSVDlg::Windows, 2, ""},
    {"LfSemicolons", "sku;title\nA1;Cup\n", ExportCSVDlg::Windows, ExportCSVDlg::Mac, 1, ""},
    {"OneLineWithoutEnd", "sku;title;tax", ExportCSVDlg::Mac, ExportCSVDlg::Mac, 1,
     "Line terminator could not be auto-detected."},
    {"EmptyFile", "", ExportCSVDlg::Windows, ExportCSVDlg::Windows, 0, "File is Empty."},
    {"MissingFile", nullptr, ExportCSVDlg::Windows, ExportCSVDlg::Windows, 0, "File does not exist."},
};
INSTANTIATE_TEST_SUITE_P(ExportCSVDlg, Detection, ::testing::ValuesIn(kDetections), NameFromField<&DetectCase::name>());

// The kind is 1 for a carriage return with line feed and 2 for a line feed alone; it must agree
// with the text in lineEnd.
struct AnswerCase
{
    const char *name;
    int separator, system;
    char character;
    const char *lineEnd;
    int lineEndKind;
};

class Answers : public ExportCSVDlgTest, public ::testing::WithParamInterface<AnswerCase>
{
};

TEST_P(Answers, TheChoicesGiveSeparatorAndLineEnd)
{
    const AnswerCase &c = GetParam();
    ExportCSVDlg dialog(nullptr, "Export to .csv", wxSize(400, 300));
    dialog.SetMode(false);
    dialog.SeparatorChoice()->SetSelection(c.separator);
    dialog.SystemChoice()->SetSelection(c.system);
    EXPECT_EQ(dialog.GetFieldSeparator(), c.character);
    EXPECT_EQ(dialog.GetLineEnd(), c.lineEnd);
    EXPECT_EQ(dialog.GetLineEndKind(), c.lineEndKind);
    // A translated interface shows other texts; the line end follows the position.
    dialog.SystemChoice()->SetString(ExportCSVDlg::Windows, "Ventanas");
    // Selected again after the text has changed, so the check does not depend on what SetString
    // does to the selection. In the Windows rows the chosen entry now reads Ventanas and must
    // still give the same line end.
    dialog.SystemChoice()->SetSelection(c.system);
    EXPECT_EQ(dialog.GetLineEnd(), c.lineEnd);
}

const AnswerCase kAnswers[] = {
    {"SemicolonMac", 1, ExportCSVDlg::Mac, ';', "\n", 2},
    {"CommaWindows", 0, ExportCSVDlg::Windows, ',', "\r\n", 1},
    {"PipeWindows", 2, ExportCSVDlg::Windows, '|', "\r\n", 1},
};
INSTANTIATE_TEST_SUITE_P(ExportCSVDlg, Answers, ::testing::ValuesIn(kAnswers), NameFromField<&AnswerCase::name>());

// The sets are the names stored in the project, current is the one it marks as in use, and chosen
// is what the dialog should offer.
struct InformationCase
{
    const char *name;
    std::vector<const char *> sets;
    const char *current, *chosen;
};

class Information : public ExportCSVDlgTest, public ::testing::WithParamInterface<InformationCase>
{
};

TEST_P(Information, TheProjectsFieldSetIsChosen)
{
    const InformationCase &c = GetParam();
    ShopSettingsRecord shop = Settings();
    // The sets that come with the settings are removed, so the count in the choice can be compared
    // with the case alone.
    shop.gridfieldsets.clear();
    for (const char *name : c.sets)
        shop.gridfieldsets[name] = {0, 1};
    shop.gridfieldset = c.current;
    // Stored before the dialog is made, since the dialog takes its field sets from the project.
    ASSERT_EQ(project->SetProject(shop), 0);
    ExportCSVDlg dialog(nullptr, "Export to .csv", wxSize(400, 300));
    dialog.SetMode(false);
    EXPECT_EQ(dialog.InformationChoice()->GetCount(), c.sets.size());
    EXPECT_EQ(dialog.GetInformationToExport(), c.chosen);
}

// A current set wins over the order, so Prices is chosen although All stands first. Without a
// current one the first set is taken, and without sets the answer is empty and the choice has no
// entries.
const InformationCase kInformation[] = {
    {"Current", {"All", "Prices", "Titles"}, "Prices", "Prices"},
    {"NoCurrentTakesTheFirst", {"All", "Prices"}, "", "All"},
    {"NoSets", {}, "", ""},
};
INSTANTIATE_TEST_SUITE_P(ExportCSVDlg, Information, ::testing::ValuesIn(kInformation), NameFromField<&InformationCase::name>());

// What the user sees: the import dialog opens with the file row only.
TEST_F(ExportCSVDlgTest, ScreenshotOfTheImportDialogShowsTheSeparatorRowsOnlyAfterMoreOptions)
{
    ExportCSVDlg dialog(nullptr, "Export to .csv", wxSize(400, 300));
    dialog.SetMode(true);
    // The dialog must really be on screen, both for the picture and because IsShownOnScreen is
    // false while a parent is hidden.
    dialog.Show();
    const wxImage closed = GrabScreen(&dialog);
    EXPECT_FALSE(dialog.SeparatorChoice()->IsShownOnScreen());
    Press(dialog.MoreOptionsButton());
    const wxImage open = GrabScreen(&dialog);
    // Worked out before the check, so that both pictures can be kept with the result and the
    // failure message can name the saved one. It is true unless the second picture is taller and
    // the separator row can be seen.
    const bool failed = !(open.GetHeight() > closed.GetHeight()) || !dialog.SeparatorChoice()->IsShownOnScreen();
    const wxString saved = KeepScreenshot(closed, "csv_import_closed.png", failed);
    KeepScreenshot(open, "csv_import_more_options.png", failed);
    EXPECT_FALSE(failed) << saved.utf8_string();
    dialog.Hide();
}
}

// A path typed into the file field is the one exported to, and it enables Export.
TEST_F(ExportCSVDlgTest, ATypedPathIsTaken)
{
    ExportCSVDlg dialog(nullptr, "Export to .csv", wxSize(400, 300));
    ASSERT_TRUE(dialog.SetMode(false));
    dialog.Show();
    auto *file = dynamic_cast<wxTextCtrl *>(dialog.FindWindow(ExportCSVDlg::ID_FILE));
    auto *action = dialog.FindWindow(ExportCSVDlg::ID_ACTION);
    // The cast gives null if the control is missing or is not a text field; either way the test
    // ends before the pointers are used.
    ASSERT_TRUE(file && action);
    EXPECT_FALSE(action->IsEnabled());
    file->SetFocus();
    // Simulated keys go to whichever window has the focus, so typing before the field has it would
    // lose characters.
    ASSERT_TRUE(RunUntil([&] { return file->HasFocus(); }, 20000));
    const wxString path = dir.File("typed.csv");
    wxUIActionSimulator user;
    user.Text(path.utf8_str());
    // The keys arrive as events, so the field is polled until it holds the whole path instead of
    // being read at once.
    EXPECT_TRUE(RunUntil([&] { return file->GetValue() == path; }, 20000)) << file->GetValue();
    EXPECT_EQ(dialog.GetFileName(), path);
    EXPECT_TRUE(action->IsEnabled());
    // With everything selected, a single Delete empties the field, and Export has to be disabled
    // again as it was at the start.
    file->SelectAll();
    user.Char(WXK_DELETE);
    EXPECT_TRUE(RunUntil([&] { return file->IsEmpty(); }, 20000));
    EXPECT_FALSE(action->IsEnabled());
}
