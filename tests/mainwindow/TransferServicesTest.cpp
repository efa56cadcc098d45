// What a publication asks of the main window: the progress window with its buttons and close
// handler, and the auto-save timer.
#include "MainWindowFixture.h"

#include "widgets/CCustomTimer.h"
#include "widgets/CWLMGaugeDlg.h"

#include <wx/button.h>

namespace {

// Gives each test a shown main window whose later start-up stage has run as well.
class TransferServices : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        // The base must be set up before MakeWindow, which provides m_window and created. A failed
        // ASSERT in SetUp keeps googletest from running the test body.
        MainWindowFixture::SetUp();
        MakeWindow();
        ASSERT_TRUE(created) << m_window->GetLastError();
        ASSERT_TRUE(m_window->InitPostShowInterface());
        m_window->Show();
    }
    // Sends the button event straight to the progress window, without a mouse. An id other than
    // wxID_OK takes the Cancel button as its source.
    void Press(int id)
    {
        CWLMGaugeDlg *gauge = m_window->GetGaugeDialog();
        wxCommandEvent press(wxEVT_BUTTON, id);
        press.SetEventObject(id == wxID_OK ? gauge->OkButton() : gauge->CancelButton());
        gauge->ProcessWindowEvent(press);
    }

    // What the close handler was asked, and whether it lets the window close.
    static std::vector<int> pressed;
    // Static, because the handler is a plain function pointer without an object. The values
    // therefore outlast a test, and a test has to set them before it relies on them.
    static bool allow;
    // Notes the button and then answers through mayClose. The last argument is the pointer given
    // at registration, null in these tests.
    static void Handler(int buttonId, bool *mayClose, void *)
    {
        pressed.push_back(buttonId);
        *mayClose = allow;
    }
};
std::vector<int> TransferServices::pressed;
bool TransferServices::allow = true;

TEST_F(TransferServices, TheProgressWindowAsksItsCloseHandlerBeforeItFinishes)
{
    CInterfaz &window = *m_window;
    CWLMGaugeDlg *gauge = window.GetGaugeDialog();
    window.StartTransferProgress(20, "Synchronizing...", "Uploading");
    EXPECT_TRUE(window.IsGaugeShown());
    // The main window is blocked while the progress window is up and is enabled again once that
    // closes.
    EXPECT_FALSE(window.IsEnabled());
    EXPECT_EQ(gauge->GetTitle(), "Uploading");
    EXPECT_TRUE(gauge->OkButton()->IsShown());
    EXPECT_TRUE(gauge->CancelButton()->IsShown());
    // The first flag is for OK, the second for Cancel.
    window.EnableGaugeButtons(false, true);
    EXPECT_FALSE(gauge->OkButton()->IsEnabled());
    EXPECT_TRUE(gauge->CancelButton()->IsEnabled());

    pressed.clear();
    window.SetGaugeCloseHandler(&TransferServices::Handler, nullptr);
    // The first press is refused and must leave the window open; the second is allowed and closes
    // it. Both reach the handler, so pressed holds Cancel twice.
    allow = false;
    Press(wxID_CANCEL);
    EXPECT_TRUE(window.IsGaugeShown());
    allow = true;
    Press(wxID_CANCEL);
    EXPECT_EQ(pressed, (std::vector<int>{wxID_CANCEL, wxID_CANCEL}));
    EXPECT_FALSE(window.IsGaugeShown());
    EXPECT_TRUE(window.IsEnabled());
    // The handler was dropped with the close.
    EXPECT_EQ(gauge->closeCallback, nullptr);

    window.StartTransferProgress(20, "Synchronizing...", "Uploading");
    window.SetGaugeCloseHandler(&TransferServices::Handler, nullptr);
    // Passing null removes the handler, so FinishGauge has nobody to ask and closes directly.
    window.SetGaugeCloseHandler(nullptr, nullptr);
    EXPECT_TRUE(window.FinishGauge());
    // Nothing is left to finish, so a second call reports false.
    EXPECT_FALSE(window.FinishGauge());
    // pressed was not cleared since the two Cancel presses; a third entry would mean that the
    // removed handler was still called.
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(TransferServices, TheAutoSaveTimerStopsAndStartsWithTheIntervalGiven)
{
    CInterfaz &window = *m_window;
    // Stopped first, so that the running state checked further down can come only from the start
    // below.
    window.StopAutoSaveTimer();
    EXPECT_FALSE(window.GetAutoSaveTimer()->IsRunning());
    window.StartAutoSaveTimer(60000);
    EXPECT_TRUE(window.GetAutoSaveTimer()->IsRunning());
    EXPECT_EQ(window.GetAutoSaveTimer()->GetInterval(), 60000);
}

} // namespace
