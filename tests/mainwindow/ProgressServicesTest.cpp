// The progress window as long operations drive it: the auto-save's steps in the status bar, the
// delayed finish, and ranges that go to the splash screen while it is up.
#include "MainWindowFixture.h"

#include "support/RunUntil.h"
#include "widgets/CWLMGaugeDlg.h"
#include "widgets/WareloomSplash.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>

#include <functional>

namespace {
// One main window serves all tests of this suite, so a progress window left open by one would
// reach the next.
class ProgressServices : public SharedMainWindow<int>
{
protected:
    // The base makes the window and has to run first; the later start-up step and Show then bring
    // it to the state in which tasks report progress.
    static void SetUpTestSuite()
    {
        SharedMainWindow<int>::SetUpTestSuite();
        s_window->InitPostShowInterface();
        s_window->Show();
    }
    // Closes what a test left open, also when an ASSERT ended it early.
    void TearDown() override { s_window->FinishGauge(); }
    static wxString Status() { return s_window->Frame().statusBar->GetStatusText(0); }
};

TEST_F(ProgressServices, AnAutoSaveShowsItsStepsInTheStatusBar)
{
    ASSERT_TRUE(s_created);
    s_window->SetAutoSaveProgress(4, 0);
    std::vector<wxString> shown;
    // Each step shows the share done before it is counted: the first of 4 reads 0%, the second
    // 25%, the fifth 100%. The sixth is past the end and clears the text.
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(s_window->StepGauge("Saving"));
        shown.push_back(Status());
    }
    EXPECT_EQ(shown, (std::vector<wxString>{"Autosaving 0%", "Autosaving 25%", "Autosaving 50%", "Autosaving 75%",
                                            "Autosaving 100%", ""}));
    // A range of zero has no percentage to show. The "x" is written first, so the empty text
    // proves that the step cleared the bar.
    s_window->SetAutoSaveProgress(0, 0);
    s_window->SetStatusBarText("x");
    s_window->StepGauge("Saving");
    EXPECT_EQ(Status(), "");
}

TEST_F(ProgressServices, ALaterFinishClosesUnlessTheMessagesAreListed)
{
    CWLMGaugeDlg *gauge = s_window->GetGaugeDialog();
    // With no progress window showing there is nothing to finish, and the answer is false.
    EXPECT_FALSE(s_window->FinishGauge(false));

    s_window->StartProgress(10, "Saving", "Progress");
    // True says that the finish was accepted, not that the window has closed: it is still up here
    // and goes once the event loop has run.
    EXPECT_TRUE(s_window->FinishGauge(false));
    EXPECT_TRUE(gauge->IsShown());
    EXPECT_TRUE(RunUntil([&] { return !gauge->IsShown(); }));

    s_window->StartTransferProgress(10, "Publishing", "Progress");
    EXPECT_TRUE(s_window->FinishGauge(false));
    EXPECT_TRUE(gauge->OkButton()->IsEnabled());
    // The condition is never met, so the loop runs for the whole limit and gives a delayed close
    // the time to happen. The window must outlast it.
    RunUntil([] { return false; }, 400);
    EXPECT_TRUE(gauge->IsShown());

    // The managers' finish is immediate.
    EXPECT_TRUE(s_window->FinishGauge());
    EXPECT_FALSE(gauge->IsShown());
}

TEST_F(ProgressServices, RangesGoToTheSplashWhileItIsUp)
{
    CWLMGaugeDlg *gauge = s_window->GetGaugeDialog();
    // A known range for the progress window, so a value that reaches it instead of the splash is
    // noticed.
    s_window->SetGaugeRange(7);
    ASSERT_TRUE(s_window->ShowSplashScreen());
    s_window->SetGaugeRange(40);
    EXPECT_EQ(s_window->GetSplash()->Gauge()->GetRange(), 40);
    EXPECT_EQ(gauge->Gauge()->GetRange(), 7);
    s_window->SetGaugeRange(-1);
    EXPECT_EQ(s_window->GetSplash()->Gauge()->GetRange(), 40) << "a task of unknown length pulses";
    // Once start-up is over the splash may still show until its timer ticks; a task's range then
    // is the progress window's.
    s_window->CloseSplash();
    // Without a splash still on show, the next range would go to the progress window anyway and
    // the check would prove nothing.
    ASSERT_TRUE(s_window->GetSplash()->IsShown());
    s_window->SetGaugeRange(9);
    EXPECT_EQ(gauge->Gauge()->GetRange(), 9);
    EXPECT_EQ(s_window->GetSplash()->Gauge()->GetRange(), 40);
    s_window->HideSplash();
    s_window->SetGaugeRange(12);
    EXPECT_EQ(gauge->Gauge()->GetRange(), 12);
}
}

namespace {
// Searches the top-level windows, hidden ones included. Asking the main window for its dialog
// would not do, because that call makes one.
std::vector<CWLMGaugeDlg *> ProgressWindows()
{
    std::vector<CWLMGaugeDlg *> found;
    for (wxWindow *window : wxTopLevelWindows)
        if (auto *gauge = dynamic_cast<CWLMGaugeDlg *>(window))
            found.push_back(gauge);
    return found;
}

// Each way a task first reaches the progress window, on a window of its own.
struct FirstUse
{
    // Becomes the end of the test's name, so it must be unique and hold letters and digits only.
    const char *name;
    std::function<void(CInterfaz &window)> use;
};

// Each case needs a main window of its own: once made, the progress window stays, and a second
// case on the same window would no longer be a first use.
class ProgressWindowFirstUse : public MainWindowFixture, public ::testing::WithParamInterface<FirstUse>
{
};
}

// Until a task first needs it there is no progress window; the first task gets one as it was
// when made with the main window, and every later task the same one.
TEST_P(ProgressWindowFirstUse, MakesTheWindowOnceAsItWasMadeAtStart)
{
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created) << window.GetLastError();
    EXPECT_FALSE(window.StepGauge("before the dialogs")) << "no progress before the dialogs' step";
    ASSERT_TRUE(window.InitPostShowInterface());
    window.Show();
    EXPECT_TRUE(ProgressWindows().empty());
    // Asking whether it shows, finishing and stepping must work without the window and must not
    // make one; the count after them checks that.
    EXPECT_FALSE(window.IsGaugeShown());
    EXPECT_FALSE(window.FinishGauge());
    EXPECT_TRUE(window.StepGauge("hidden")) << "a step with no window shown goes to the status bar";
    EXPECT_TRUE(ProgressWindows().empty());

    GetParam().use(window);
    const std::vector<CWLMGaugeDlg *> made = ProgressWindows();
    // Stops the test here when none was made, since front() on an empty vector is undefined.
    ASSERT_EQ(made.size(), 1u);
    CWLMGaugeDlg *gauge = made.front();
    EXPECT_EQ(gauge->GetParent(), &window);
    EXPECT_TRUE(gauge->GetIcons().GetIconCount() > 0);
    EXPECT_EQ(window.GetGaugeDialog(), gauge);
    // Title and range differ from those the first uses set, so the checks show that a later task
    // replaces them in the same window.
    window.StartProgress(3, "Saving", "Progress");
    EXPECT_TRUE(gauge->IsShown());
    EXPECT_EQ(gauge->GetTitle(), "Progress");
    EXPECT_EQ(gauge->Gauge()->GetRange(), 3);
    EXPECT_TRUE(window.StepGauge("step"));
    EXPECT_TRUE(window.FinishGauge());
    EXPECT_FALSE(gauge->IsShown());
    EXPECT_EQ(ProgressWindows().size(), 1u);
}

// One entry for each call that may come first. The last one only asks for the dialog, which is
// enough to make it.
INSTANTIATE_TEST_SUITE_P(
    Tasks, ProgressWindowFirstUse,
    ::testing::Values(FirstUse{"Progress", [](CInterfaz &w) { w.StartProgress(10, "Saving", "Saving"); }},
                      FirstUse{"Transfer", [](CInterfaz &w) { w.StartTransferProgress(10, "Publishing", "Publish"); }},
                      FirstUse{"Message", [](CInterfaz &w) { w.SetGaugeMainMessage("Working"); }},
                      FirstUse{"Range", [](CInterfaz &w) { w.SetGaugeRange(4); }},
                      FirstUse{"CloseHandler",
                               [](CInterfaz &w) { w.SetGaugeCloseHandler([](int, bool *, void *) {}, nullptr); }},
                      FirstUse{"Asked", [](CInterfaz &w) { w.GetGaugeDialog(); }}),
    [](const ::testing::TestParamInfo<FirstUse> &info) { return std::string(info.param.name); });
