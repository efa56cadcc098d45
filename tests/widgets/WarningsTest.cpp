/*
 * Checks warnings that can be switched off for good, a bolded notice with help and edit actions,
 * and the box that asks for a publishing destination. Dialogs run modally while a callback ticks,
 * clicks or closes them, and the modal result is compared with what the caller relies on. For the
 * switchable warnings the configuration is reopened as well, to show that the choice reached the
 * settings file. The last test goes through the prompt, which builds the notice itself, so its
 * input is queued before the call.
 */
#include "ModalRun.h"
#include "support/ConfigFolders.h"
#include "support/RecordingLauncher.h"
#include "widgets/DialogUserPrompt.h"
#include "widgets/PublishDestinationRequired.h"
#include "widgets/ShowFlagWarning.h"
#include "widgets/WarningBoldedDialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/app.h>
#include <wx/stattext.h>

#include <functional>
#include <memory>

namespace {
// One warning: make returns a heap object the test must own, and read is the getter of the flag
// its check box controls.
struct FlagCase
{
    const char *name;
    std::function<ShowFlagWarning *()> make;
    bool (ConfigWLM::*read)();
};

// m_folders is constructed before the constructor body opens the settings and destroyed after the
// destructor body deletes the configuration, so the configuration is not open without it.
class ShowFlags : public ::testing::TestWithParam<FlagCase>
{
protected:
    ShowFlags() { EXPECT_TRUE(ConfigWLM::GetInstance()->OpenSettings()); }
    ~ShowFlags() override { ConfigWLM::DeleteInstance(); }

    // The flag as the settings file holds it, read by a configuration opened afresh.
    bool Stored()
    {
        ConfigWLM::DeleteInstance();
        EXPECT_TRUE(ConfigWLM::GetInstance()->OpenSettings());
        return (ConfigWLM::GetInstance()->*GetParam().read)();
    }

    // SetValue sends no event, so the click is built by hand; its integer carries the ticked state
    // that a handler reads through IsChecked.
    static void Tick(wxCheckBox *box, bool ticked)
    {
        box->SetValue(ticked);
        wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
        click.SetEventObject(box);
        click.SetInt(ticked);
        box->GetEventHandler()->ProcessEvent(click);
    }

    ConfigFolders m_folders;
};
}

TEST_P(ShowFlags, TickingStoresTheFlagInvertedAtOnceWhateverTheAnswer)
{
    EXPECT_TRUE(Stored());
    std::unique_ptr<ShowFlagWarning> dlg(GetParam().make());
    // Starts as true, the opposite of the expected value, so the check also fails if the callback
    // never runs.
    bool storedWhileOpen = true;
    const int answer = RunModal(*dlg, [&] {
        Tick(dlg->check, true);
        // Reads the live instance while the dialog is up; reopening the file is left to Stored
        // after the run.
        storedWhileOpen = (ConfigWLM::GetInstance()->*GetParam().read)();
        // Cancel is preferred, to show that refusing the warning still keeps the tick. A warning
        // without a Cancel button, such as PriceWarning, is closed with OK.
        wxWindow *cancel = dlg->FindWindow(wxID_CANCEL);
        Click(cancel ? cancel : dlg->FindWindow(wxID_OK));
    });
    EXPECT_FALSE(storedWhileOpen);
    EXPECT_TRUE(answer == wxID_CANCEL || answer == wxID_OK) << answer;
    EXPECT_FALSE(Stored());

    // The flag is false at this point. Ticking and then unticking must bring it back to true,
    // though neither button is pressed.
    std::unique_ptr<ShowFlagWarning> again(GetParam().make());
    RunModal(*again, [&] {
        Tick(again->check, true);
        Tick(again->check, false);
    });
    EXPECT_TRUE(Stored());
}

INSTANTIATE_TEST_SUITE_P(
    Warnings, ShowFlags,
    ::testing::Values(
        FlagCase{"Publish", [] { return new PublishWarning(nullptr, "Publish Warning"); },
                 &ConfigWLM::GetShowPublishWarnings},
        FlagCase{"Preview", [] { return new PreviewWarningDlg(nullptr, "Preview Warning"); },
                 &ConfigWLM::GetShowPreviewWarnings},
        FlagCase{"Price", [] { return new PriceWarning(nullptr, "Price Warning"); }, &ConfigWLM::GetShowPriceWarning},
        FlagCase{"OtherHosting", [] { return new OtherHostingWarning(nullptr, "Warning"); },
                 &ConfigWLM::GetShowHostingWarnings},
        FlagCase{"HeaderContent", [] { return new HeaderContentWarningDlg(nullptr, "Header Content Warning"); },
                 &ConfigWLM::GetShowHeaderWarning}),
    [](const ::testing::TestParamInfo<FlagCase> &info) { return std::string(info.param.name); });

TEST(ShowFlagWarning, PriceWarningHasNoCancelAndTheApostropheIsTypographic)
{
    ConfigFolders folders;
    PriceWarning dlg(nullptr, "Price Warning");
    EXPECT_EQ(dlg.FindWindow(wxID_CANCEL), nullptr);
    EXPECT_EQ(dlg.check->GetLabel(), wxString("Don") + wxUniChar(0x2019) + "t show this message again");
    // Closing the window answers wxID_CANCEL although there is no button with that id.
    EXPECT_EQ(RunModal(dlg, [&] { dlg.Close(); }), wxID_CANCEL);
}

namespace {
// What the edit action received. Tests assign a fresh value first, as the record is shared;
// dialogWasModal starts true so that just a real call can make it false.
struct EditCall
{
    int calls = 0;
    bool dialogWasModal = true;
    wxString text;
    int number = 0;
    bool flag = false;
};
EditCall g_edit;
wxDialog *g_editing = nullptr;

int RecordEdit(const wxString &text, int number, bool flag, void *object)
{
    ++g_edit.calls;
    // Tells whether the action ran inside the modal loop of the dialog or after it had ended.
    g_edit.dialogWasModal = g_editing && g_editing->IsModal();
    g_edit.text = text;
    g_edit.number = number;
    g_edit.flag = flag;
    EXPECT_EQ(object, &g_edit);
    return 0;
}
}

TEST(WarningBoldedDialog, GetHelpOpensTheAddressAndKeepsTheBoxOpen)
{
    RecordingLauncher launcher;
    WarningBoldedDialog dlg(nullptr, "Warning Select Theme Dialog");
    dlg.SetContents("Theme Fomat Error", "", "The theme cannot be read.", "https://help.example.com/themes",
                    wxNullBitmap);
    dlg.ShowButtons(false, true, false, true);
    EXPECT_FALSE(dlg.headline->IsShown());
    EXPECT_TRUE(dlg.body->IsShown());
    EXPECT_EQ(dlg.GetTitle(), "Theme Fomat Error");
    bool openAfterHelp = false;
    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           Click(dlg.getHelpButton);
                           // Sampled between the two clicks: the help click must leave the box
                           // modal, and the OK click then supplies the result.
                           openAfterHelp = dlg.IsModal();
                           Click(dlg.okButton);
                       }),
              wxID_OK);
    EXPECT_TRUE(openAfterHelp);
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0], (std::vector<wxString>{"xdg-open", "https://help.example.com/themes"}));
}

TEST(WarningBoldedDialog, EditThisThemeClosesWithOkBeforeTheActionRuns)
{
    g_edit = EditCall{};
    WarningBoldedDialog dlg(nullptr, "Warning Select Theme Dialog");
    g_editing = &dlg;
    dlg.SetEditThemeAction(&RecordEdit, &g_edit, "Blue Sky", 7, true);
    EXPECT_TRUE(dlg.editButton->IsShown());
    EXPECT_EQ(RunModal(dlg, [&] { Click(dlg.editButton); }), wxID_OK);
    // The pointer refers to a local dialog, so it is cleared before that dialog goes out of scope.
    g_editing = nullptr;
    EXPECT_EQ(g_edit.calls, 1);
    EXPECT_FALSE(g_edit.dialogWasModal);
    EXPECT_EQ(g_edit.text, "Blue Sky");
    EXPECT_EQ(g_edit.number, 7);
    EXPECT_TRUE(g_edit.flag);
}

// A null object disables the action even though a function is given. Clicking the hidden button
// anyway must neither close the box nor call the function.
TEST(WarningBoldedDialog, EditWithoutAnObjectIsHiddenAndDoesNothing)
{
    g_edit = EditCall{};
    WarningBoldedDialog dlg(nullptr, "Warning Select Theme Dialog");
    dlg.SetEditThemeAction(&RecordEdit, nullptr, "Blue Sky", 7, true);
    EXPECT_FALSE(dlg.editButton->IsShown());
    EXPECT_EQ(RunModal(dlg, [&] { Click(dlg.editButton); }), kStillOpen);
    EXPECT_EQ(g_edit.calls, 0);
}

namespace {
struct DestinationCase
{
    const char *name;
    int button; // 0: the close box
    int answer;
};

class DestinationAnswers : public ::testing::TestWithParam<DestinationCase>
{
};
}

TEST_P(DestinationAnswers, WizardOrDestination)
{
    PublishDestinationRequired dlg(nullptr, "Please select a publishing destination");
    const DestinationCase &c = GetParam();
    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           if (c.button)
                               Click(dlg.FindWindow(c.button));
                           else
                               dlg.Close();
                       }),
              c.answer);
}

// Choosing a destination and using the close box both answer wxID_CANCEL, so the caller cannot
// tell them apart; only the wizard button gives wxID_OK.
INSTANTIATE_TEST_SUITE_P(Answers, DestinationAnswers,
                         ::testing::Values(DestinationCase{"LaunchTheWizard", wxID_OK, wxID_OK},
                                           DestinationCase{"SelectADestination", wxID_CANCEL, wxID_CANCEL},
                                           DestinationCase{"CloseBox", 0, wxID_CANCEL}),
                         [](const ::testing::TestParamInfo<DestinationCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(WarningBoldedDialog, ThemeNoticeOfThePromptAnswersOkForEditThisTheme)
{
    struct Seen
    {
        bool edit = false, ok = false, cancel = false;
        wxString headline;
    };
    // Acts on the box once it is up: notes what it shows and presses a button.
    const auto press = [](Seen &seen, bool edit) {
        // AskWithHeadline blocks in its modal loop, so the work is queued beforehand and runs
        // inside that loop. The flag is captured by value because press has returned by then; seen
        // is a reference and must outlive the prompt call.
        wxTheApp->CallAfter([&seen, edit] {
            for (wxWindow *window : wxTopLevelWindows) {
                auto *box = dynamic_cast<WarningBoldedDialog *>(window);
                if (!box || !box->IsModal())
                    continue;
                seen = Seen{box->editButton->IsShown(), box->okButton->IsShown(), box->cancelButton->IsShown(),
                            box->headline->GetLabel()};
                Click(edit ? box->editButton : box->okButton);
                // If the click did not close the box, it is ended here; otherwise the prompt would
                // wait forever and the test would hang.
                if (box->IsModal())
                    box->EndModal(kStillOpen);
            }
        });
    };
    DialogUserPrompt prompt;
    Seen older;
    press(older, true);
    EXPECT_EQ(prompt.AskWithHeadline("Older Theme Version Alert", "For an older version.", "Update it.",
                                     UserPrompt::CancelEditTheme),
              UserPrompt::Ok);
    // With CancelEditTheme, Edit takes the place of OK, and pressing it is reported as Ok.
    EXPECT_TRUE(older.edit && older.cancel && !older.ok);
    EXPECT_EQ(older.headline, "For an older version.");

    Seen broken;
    press(broken, false);
    EXPECT_EQ(prompt.AskWithHeadline("Theme Fomat Error", "Corrupted.", "Delete it.", UserPrompt::OkOnly),
              UserPrompt::Ok);
    EXPECT_TRUE(broken.ok && !broken.edit && !broken.cancel);
}
