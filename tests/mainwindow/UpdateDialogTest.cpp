// The "Check for Updates" dialog over throwaway settings, and the main window's update check
// against the loopback update service through the publishing manager's transfer engine.
#include "UpdateCheckFake.h"
#include "UpdateServer.h"
#include "MainWindowFixture.h"
#include "mainwindow/CheckUpdateDialog.h"
#include "mainwindow/WLMCheckUpdates.h"
#include "publish/WLMNetManager.h"
#include "support/CaseName.h"
#include "support/RecordingLauncher.h"
#include "support/RunUntil.h"
#include "support/WindowManager.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

namespace {
// Tests the update dialog at two levels. The UpdateDialog fixture builds the dialog alone, hands
// it ready-made results through OnCheckResult and reads decisions back from a FakeChecker's
// record. MainWindowUpdateCheck lets a real main window query the loopback server, so an answer
// passes through the transfer engine and arrives only while the test runs events. In both, the
// result sets the status text, the notes and which buttons are enabled, and its notify flag
// decides whether a hidden dialog appears. Service address and frequency must be in the settings
// before the window starts its check.
UpdateCheckResult Offered(bool notify)
{
    UpdateCheckResult result;
    result.success = true;
    result.version = "3.10.4410";
    result.message = "A new version of Wareloom is available.";
    result.releaseNotes = "<p>Faster publishing.</p>";
    result.downloadUrl = "https://downloads.example.com/wareloom.tar.gz";
    result.updateAvailable = true;
    result.notify = notify;
    return result;
}

// Handles the event before returning, so the effects can be checked on the next line. It goes
// straight to the dialog's handler, which means it gets there even when the control itself is
// disabled.
void Send(wxWindow &dialog, wxEventType type, int id)
{
    wxCommandEvent event(type, id);
    event.SetEventObject(dialog.FindWindow(id));
    dialog.GetEventHandler()->ProcessEvent(event);
}

// The id must belong to an existing child, as the pointer found is used directly.
bool Enabled(wxWindow &dialog, int id)
{
    return dialog.FindWindow(id)->IsEnabled();
}
}

class UpdateDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ConfigWLM::GetInstance()->OpenSettings());
        // Weekly, set before the dialog is built, because a test expects that entry to be selected
        // right after creation.
        ConfigWLM::GetInstance()->SetCheckUpdatesFreq(2);
        dialog = new WLMCheckUpdatesDlg(nullptr, "Check for Updates");
        ASSERT_TRUE(dialog->Create());
        dialog->SetChecker(&checker);
    }
    void TearDown() override
    {
        dialog->Destroy();
        ConfigWLM::DeleteInstance();
    }

    // Declared before the checker, so it is built earlier and destroyed later.
    ConfigFolders folders;
    FakeChecker checker;
    WLMCheckUpdatesDlg *dialog = nullptr;
};

TEST_F(UpdateDialog, OffersTheFrequenciesAndNoDecisionBeforeAnUpdate)
{
    EXPECT_EQ(dialog->GetId(), 10232);
    for (int id : {10302, 10313, 10314, 10228})
        EXPECT_FALSE(Enabled(*dialog, id)) << id;
    auto *choice = static_cast<wxChoice *>(dialog->FindWindow(10322));
    ASSERT_EQ(choice->GetCount(), 4u);
    // The entries carry the stored frequency as client data, with "never" last, so position and
    // value differ: the stored 2 is found at position 1.
    const intptr_t values[4] = {1, 2, 3, 0};
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(reinterpret_cast<intptr_t>(choice->GetClientData(i)), values[i]);
    EXPECT_EQ(choice->GetSelection(), 1);
}

TEST_F(UpdateDialog, StoresTheFrequencyOnlyThroughApply)
{
    auto *choice = static_cast<wxChoice *>(dialog->FindWindow(10322));
    // SetSelection sends no event in wxWidgets, hence the explicit wxEVT_CHOICE. Position 3
    // carries the value 0, which Apply stores below.
    choice->SetSelection(3);
    Send(*dialog, wxEVT_CHOICE, 10322);
    EXPECT_TRUE(Enabled(*dialog, 10228));
    EXPECT_EQ(ConfigWLM::GetInstance()->GetCheckUpdatesFreq(), 2);
    Send(*dialog, wxEVT_BUTTON, 10228);
    EXPECT_EQ(ConfigWLM::GetInstance()->GetCheckUpdatesFreq(), 0);
    EXPECT_FALSE(Enabled(*dialog, 10228));
}

TEST_F(UpdateDialog, AnOfferedVersionEnablesTheDecisionsInBold)
{
    // Without notify the dialog is filled in but stays hidden; the same offer with notify brings
    // it up.
    CheckUpdateDialog::OnCheckResult(Offered(false), dialog);
    for (int id : {10302, 10313, 10314})
        EXPECT_TRUE(Enabled(*dialog, id)) << id;
    EXPECT_EQ(dialog->GetStatusText()->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(dialog->GetStatusText()->GetLabel(), "A new version of Wareloom is available.");
    EXPECT_FALSE(dialog->IsShown());
    CheckUpdateDialog::OnCheckResult(Offered(true), dialog);
    EXPECT_TRUE(dialog->IsShown());

    // Comes after an offer on purpose: the bold font and the enabled buttons have to be taken
    // back.
    UpdateCheckResult current = Offered(false);
    current.updateAvailable = false;
    current.message = "Wareloom is up to date.";
    CheckUpdateDialog::OnCheckResult(current, dialog);
    for (int id : {10302, 10313, 10314})
        EXPECT_FALSE(Enabled(*dialog, id)) << id;
    EXPECT_EQ(dialog->GetStatusText()->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
}

TEST_F(UpdateDialog, AFailedCheckSaysSoAndShowsTheReason)
{
    // The earlier offer enables the buttons, so the failure has to disable them again.
    CheckUpdateDialog::OnCheckResult(Offered(false), dialog);
    UpdateCheckResult failed;
    // The tags must appear as plain text in the notes, not turn the word bold.
    failed.errorText = "[42] <b>Unknown</b> language.";
    CheckUpdateDialog::OnCheckResult(failed, dialog);
    EXPECT_EQ(dialog->GetStatusText()->GetLabel(), "Check for software updates failed.");
    EXPECT_EQ(dialog->GetNotes()->ToText().Strip(wxString::both).utf8_string(), "[42] <b>Unknown</b> language.");
    for (int id : {10302, 10313, 10314})
        EXPECT_FALSE(Enabled(*dialog, id)) << id;
    EXPECT_FALSE(dialog->IsShown());
}

namespace {
struct CloseCase
{
    const char *name;
    int key; // 0: a click on Close
};

const CloseCase kCloses[] = {{"Escape", WXK_ESCAPE}, {"Return", WXK_RETURN}, {"CloseButton", 0}};

// UpdateDialog already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CloseAfterAFailure : public UpdateDialog, public ::testing::WithParamInterface<CloseCase>
{
};
}

// After "Communication with the server failed." the person can still leave, under a window
// manager that gives the shown dialog the keyboard.
TEST_P(CloseAfterAFailure, ClosesTheDialog)
{
    WindowManager manager;
    ASSERT_TRUE(manager.Running());
    UpdateCheckResult failed;
    failed.errorText = "Communication with the server failed.";
    CheckUpdateDialog::OnCheckResult(failed, dialog);
    const wxString before = checker.record;
    auto *close = wxDynamicCast(dialog->FindWindow(wxID_CLOSE), wxButton);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetLabelText(), "Close");
    dialog->Centre(wxBOTH);
    dialog->Show();
    // The simulated key goes to whichever window has the keyboard, so it must not be sent before
    // the dialog is active.
    ASSERT_TRUE(RunUntil([&] { return dialog->IsShownOnScreen() && dialog->IsActive(); }));
    EXPECT_TRUE(close->IsEnabled());
    if (GetParam().key) {
        wxUIActionSimulator().Char(GetParam().key);
    } else {
        wxCommandEvent click(wxEVT_BUTTON, wxID_CLOSE);
        click.SetEventObject(close);
        // The event starts at the button and, being a command event, travels up to the dialog if
        // the button does not handle it.
        close->GetEventHandler()->ProcessEvent(click);
    }
    EXPECT_TRUE(RunUntil([&] { return !dialog->IsShown(); }));
    // Leaving stores no decision about a version.
    EXPECT_EQ(checker.record, before);
}

INSTANTIATE_TEST_SUITE_P(Keys, CloseAfterAFailure, ::testing::ValuesIn(kCloses), NameFromField<&CloseCase::name>());

TEST_F(UpdateDialog, TheDownloadSiteOpensOnlyAWebAddressAndRecordsTheDecision)
{
    // The checker needs a reply of its own: the recorded version comes from it, while the address
    // opened comes from the result given to the dialog.
    ASSERT_TRUE(checker.ParseReply(wxString::FromUTF8(
        TempDir::Read(SourcePath("tests/mainwindow/updates/update.xml")))));
    checker.now = 1700000000;
    RecordingLauncher launcher;
    CheckUpdateDialog::OnCheckResult(Offered(true), dialog);
    Send(*dialog, wxEVT_BUTTON, 10314);
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0], (std::vector<wxString>{"xdg-open", "https://downloads.example.com/wareloom.tar.gz"}));
    // The 2 at the end is the "downloaded" decision.
    EXPECT_EQ(checker.record, "1700000000|3.10.4410|2");
    EXPECT_FALSE(dialog->IsShown());

    UpdateCheckResult local = Offered(true);
    local.downloadUrl = "file:///etc/passwd";
    CheckUpdateDialog::OnCheckResult(local, dialog);
    Send(*dialog, wxEVT_BUTTON, 10314);
    // The count stays at one: the file address starts nothing.
    EXPECT_EQ(launcher.started.size(), 1u);
}

// The main window's own check at start-up.
class MainWindowUpdateCheck : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        net = WLMNetManager::GetInstance();
        ASSERT_TRUE(net->Init());
    }
    void TearDown() override
    {
        // The base is torn down first, while the transfer engine still exists; only then is the
        // manager shut down and deleted.
        MainWindowFixture::TearDown();
        net->Done();
        delete net;
    }

    // Starts the window's check with the service and frequency; waits for the dialog's answer.
    WLMCheckUpdatesDlg &Check(const wxString &file, int frequency)
    {
        ConfigWLM::GetInstance()->SetUpdateServiceUrl(UpdateServer::Get().Url(file));
        ConfigWLM::GetInstance()->SetCheckUpdatesFreq(frequency);
        CInterfaz &window = MakeWindow();
        // ASSERT macros work only in functions returning void, so this helper has to use EXPECT
        // and carries on after a failure.
        EXPECT_TRUE(created);
        EXPECT_TRUE(window.InitCheckForUpdates());
        // Asking for the dialog creates it if there is none yet, so here it exists before the
        // answer arrives.
        WLMCheckUpdatesDlg &dialog = *window.GetUpdateDialog();
        // Waits for a version, so the served file must contain one; a failed check would run into
        // the time limit.
        EXPECT_TRUE(RunEventsUntil([&] { return !dialog.GetResult().version.empty(); }));
        return dialog;
    }

    WLMNetManager *net = nullptr;
};

TEST_F(MainWindowUpdateCheck, DailyChecksShowAnOfferedVersionWithItsNotes)
{
    // Daily with no stored decision, the case in which an offered version shows itself.
    WLMCheckUpdatesDlg &dialog = Check("update.xml", 1);
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_EQ(dialog.GetResult().version, "3.10.4410");
    EXPECT_EQ(dialog.GetNotes()->ToText().Strip(wxString::both).utf8_string(), "Faster publishing.");
}

// The start-up's check makes its dialog only when the answer comes: a start makes no dialog
// that nobody may see.
TEST_F(MainWindowUpdateCheck, MakesTheDialogOnlyWhenTheAnswerComes)
{
    ConfigWLM::GetInstance()->SetUpdateServiceUrl(UpdateServer::Get().Url("update.xml"));
    ConfigWLM::GetInstance()->SetCheckUpdatesFreq(1);
    CInterfaz &window = MakeWindow();
    // Looks through the window's children, because GetUpdateDialog would itself create the dialog
    // being looked for. The Check helper is avoided above for the same reason.
    const auto made = [&] {
        for (wxWindow *child : window.GetChildren())
            if (dynamic_cast<CheckUpdateDialog *>(child))
                return true;
        return false;
    };
    ASSERT_TRUE(created);
    ASSERT_TRUE(window.InitCheckForUpdates());
    // No events have run since the start, so the answer cannot have been handled yet.
    EXPECT_FALSE(made());
    ASSERT_TRUE(RunEventsUntil(made));
    WLMCheckUpdatesDlg &dialog = *window.GetUpdateDialog();
    EXPECT_TRUE(RunEventsUntil([&] { return dialog.IsShown(); }));
    EXPECT_EQ(dialog.GetResult().version, "3.10.4410");
}

// An answer that does not show the dialog makes none; the dialog, once asked for, shows it.
TEST_F(MainWindowUpdateCheck, AnAnswerThatShowsNothingWaitsForTheDialog)
{
    // Not a web address: the check fails at once, without a request.
    ConfigWLM::GetInstance()->SetUpdateServiceUrl("file:///nowhere/update.xml");
    ConfigWLM::GetInstance()->SetCheckUpdatesFreq(1);
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created);
    ASSERT_TRUE(window.InitCheckForUpdates());
    // The failure is already known when InitCheckForUpdates returns, so there is nothing to wait
    // for.
    for (wxWindow *child : window.GetChildren())
        EXPECT_EQ(dynamic_cast<CheckUpdateDialog *>(child), nullptr) << "a dialog nobody sees";
    // Creates the dialog now; it must take over the result that came before it existed.
    WLMCheckUpdatesDlg &dialog = *window.GetUpdateDialog();
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_FALSE(dialog.GetResult().success);
    EXPECT_EQ(dialog.GetStatusText()->GetLabel(), "Check for software updates failed.");
    EXPECT_FALSE(Enabled(dialog, 10314)) << "no download offered";
}

TEST_F(MainWindowUpdateCheck, NeverSendsTheRequestButShowsNothing)
{
    // The server and its query log are shared by the whole test program, so only growth is tested,
    // not a fixed size.
    const size_t before = UpdateServer::Get().Queries().size();
    WLMCheckUpdatesDlg &dialog = Check("update.xml", 0);
    EXPECT_GT(UpdateServer::Get().Queries().size(), before);
    EXPECT_FALSE(dialog.IsShown());
}

TEST_F(MainWindowUpdateCheck, ADownloadAddressThatIsAFileOpensNothing)
{
    RecordingLauncher launcher;
    // A daily frequency makes the offer appear, so the button is tried on a visible dialog.
    WLMCheckUpdatesDlg &dialog = Check("file-download.xml", 1);
    ASSERT_TRUE(dialog.IsShown());
    Send(dialog, wxEVT_BUTTON, 10314);
    EXPECT_TRUE(launcher.started.empty());
}

TEST_F(MainWindowUpdateCheck, TheMenuCommandShowsTheDialogAtOnce)
{
    // Neither the "never" frequency nor an answer without an update shows the dialog, so only the
    // command below can.
    WLMCheckUpdatesDlg &dialog = Check("no-update.xml", 0);
    EXPECT_FALSE(dialog.IsShown());
    wxCommandEvent command(wxEVT_MENU, 100);
    m_window->ProcessWindowEvent(command);
    // Checked without running events: the dialog must not wait for a new answer.
    EXPECT_TRUE(dialog.IsShown());
}
