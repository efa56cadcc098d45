// The progress window under a display: steps and pulses, its buttons and their close callback, and
// the parent it disables while it is up.
#include "widgets/CWLMGaugeDlg.h"

#include "support/CaseName.h"
#include "support/DialogLook.h"
#include "support/RunUntil.h"
#include "widgets/DialogPlacement.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
class ProgressWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent = new wxFrame(nullptr, wxID_ANY, "main");
        parent->Show();
        gauge = new CWLMGaugeDlg(parent, "Progress");
    }
    void TearDown() override
    {
        parent->Destroy();
        wxTheApp->ProcessIdle(); // gone before the next case: a task left running narrows idle turns
    }

    void Press(int id)
    {
        wxCommandEvent press(wxEVT_BUTTON, id);
        press.SetEventObject(id == wxID_OK ? gauge->OkButton() : gauge->CancelButton());
        gauge->ProcessWindowEvent(press);
    }

    wxFrame *parent = nullptr;
    CWLMGaugeDlg *gauge = nullptr;
};

TEST_F(ProgressWindow, PulsingGaugeDoesNotStepByAndASteppedOneStopsAtItsRange)
{
    EXPECT_TRUE(gauge->Start(-1, "Saving", "Progress", -1, false));
    gauge->Step("one");
    EXPECT_FALSE(gauge->StepBy("two", 3));
    EXPECT_FALSE(gauge->Start(4, "Publishing", "Progress", wxID_CANCEL, true)) << "already shown";
    EXPECT_TRUE(gauge->StepBy("", 3));
    EXPECT_EQ(gauge->Gauge()->GetValue(), 3);
    EXPECT_EQ(gauge->MessageCount(), 0u) << "an empty message adds no row";
    EXPECT_TRUE(gauge->StepBy("Upload complete.", 150));
    EXPECT_EQ(gauge->Gauge()->GetValue(), 4);
    EXPECT_EQ(gauge->MessageCount(), 1u);
}

TEST_F(ProgressWindow, ButtonsValueChoosesTheButtons)
{
    gauge->Start(10, "Saving", "Progress", -1, false);
    EXPECT_FALSE(gauge->OkButton()->IsShown());
    EXPECT_FALSE(gauge->CancelButton()->IsShown());
    gauge->Start(10, "Publishing", "Progress", wxID_CANCEL, true);
    EXPECT_TRUE(gauge->OkButton()->IsShown());
    EXPECT_TRUE(gauge->CancelButton()->IsShown());
}

TEST_F(ProgressWindow, RefusingCallbackKeepsTheWindowAndAnAcceptedPressClearsIt)
{
    gauge->Start(10, "Publishing", "Progress", wxID_CANCEL, true);
    EXPECT_FALSE(parent->IsEnabled());
    gauge->Step("sent a.html");
    struct Answers
    {
        bool allow;
        std::vector<int> asked;
    } answers{false, {}};
    gauge->closeCallback = [](int id, bool *allow, void *data) {
        auto *a = static_cast<Answers *>(data);
        a->asked.push_back(id);
        *allow = a->allow;
    };
    gauge->closeUserData = &answers;
    Press(wxID_CANCEL);
    EXPECT_TRUE(gauge->IsShown());
    EXPECT_EQ(gauge->MessageCount(), 1u);
    EXPECT_NE(gauge->closeCallback, nullptr);
    answers.allow = true;
    Press(wxID_CANCEL);
    EXPECT_EQ(answers.asked, (std::vector<int>{wxID_CANCEL, wxID_CANCEL}));
    EXPECT_FALSE(gauge->IsShown());
    EXPECT_EQ(gauge->closeCallback, nullptr);
    EXPECT_TRUE(parent->IsEnabled());
}

TEST_F(ProgressWindow, FinishOnAHiddenWindowEnablesTheParent)
{
    parent->Disable();
    EXPECT_FALSE(gauge->Finish());
    EXPECT_FALSE(gauge->IsShown());
    EXPECT_TRUE(parent->IsEnabled());
}

// The parent's painting is held while its look changes, then let go once: a task that ends within
// that time extends the hold rather than freezing the parent twice.
TEST_F(ProgressWindow, TheParentPaintsOnceItsLookHasSettled)
{
    gauge->Start(-1, "Saving", "Progress", -1, false);
    EXPECT_FALSE(parent->IsEnabled());
    EXPECT_TRUE(parent->IsFrozen()) << "held while it fades to disabled";
    EXPECT_TRUE(RunUntil([&] { return !parent->IsFrozen(); })) << "let go once settled";

    gauge->Finish();
    EXPECT_TRUE(parent->IsEnabled());
    EXPECT_TRUE(parent->IsFrozen());
    gauge->Start(-1, "Saving", "Progress", -1, false);
    gauge->Finish();
    EXPECT_TRUE(RunUntil([&] { return !parent->IsFrozen(); })) << "a quick task's hold is let go as well";
    EXPECT_TRUE(parent->IsEnabled());
}

// While a task holds the parent disabled, idle turns pass its windows by but still reach the
// progress window and the boxes a task may show; once it ends, every window has them again, under
// the modes that were in force before.
struct IdleCase
{
    const char *window;
    bool turnsWhileUp;
};

const IdleCase kIdleCases[] = {
    {"a window of the parent", false},
    {"the progress window", true},
    {"a message box shown meanwhile", true},
};

class ProgressWindowIdle : public ProgressWindow, public ::testing::WithParamInterface<IdleCase>
{
protected:
    wxWindow *Watched()
    {
        const std::string window = GetParam().window;
        if (window == "the progress window")
            return gauge;
        if (window == "a message box shown meanwhile") {
            box = new wxDialog(parent, wxID_ANY, "Warning");
            auto *sizer = new wxBoxSizer(wxVERTICAL);
            sizer->Add(new wxStaticText(box, wxID_ANY, "The server is slow to answer."), 0, wxALL, 10);
            box->SetSizer(sizer);
            DialogPlacement::Keep(*box);
            return box;
        }
        return new wxPanel(parent);
    }
    // The idle events the window has in a few turns of the loop.
    int Turns(wxWindow *window)
    {
        int turns = 0;
        const auto count = [&turns](wxIdleEvent &event) {
            ++turns;
            event.Skip();
        };
        window->Bind(wxEVT_IDLE, count);
        for (int turn = 0; turn < 5; ++turn)
            wxTheApp->ProcessIdle();
        window->Unbind(wxEVT_IDLE, count);
        return turns;
    }

    wxDialog *box = nullptr;
};

TEST_P(ProgressWindowIdle, ReachTheWindowsThatNeedThem)
{
    wxWindow *window = Watched();
    gauge->Start(10, "Publishing", "Progress", wxID_CANCEL, true);
    if (box)
        box->Show();
    EXPECT_EQ(Turns(window) > 0, GetParam().turnsWhileUp);
    if (box)
        box->Hide();
    gauge->Finish();
    EXPECT_GT(Turns(window), 0) << "the task has ended";
    EXPECT_EQ(wxIdleEvent::GetMode(), wxIDLE_PROCESS_ALL);
    EXPECT_EQ(wxUpdateUIEvent::GetMode(), wxUPDATE_UI_PROCESS_ALL);
}

INSTANTIATE_TEST_SUITE_P(Windows, ProgressWindowIdle, ::testing::ValuesIn(kIdleCases), NameFromField<&IdleCase::window>());

// A progress window that goes while its task runs gives the idle turns back.
TEST_F(ProgressWindow, GoingMidTaskGivesTheIdleTurnsBack)
{
    gauge->Start(-1, "Saving", "Progress", -1, false);
    ASSERT_EQ(wxIdleEvent::GetMode(), wxIDLE_PROCESS_SPECIFIED);
    delete gauge;
    gauge = nullptr;
    EXPECT_EQ(wxIdleEvent::GetMode(), wxIDLE_PROCESS_ALL);
    EXPECT_EQ(wxUpdateUIEvent::GetMode(), wxUPDATE_UI_PROCESS_ALL);
}

// Each new main message is shown whole and centred in a window that keeps its size: a window that
// changed size at each message showed the main window under it anew each time.
TEST_F(ProgressWindow, KeepsItsSizeAndShowsEachMainMessageWhole)
{
    gauge->Start(10, "Publishing", "Progress", wxID_CANCEL, true);
    ASSERT_TRUE(RunUntil([&] { return gauge->IsShownOnScreen() && LookAt(gauge).textsFit; })) << LookAt(gauge).described;
    const wxSize size = gauge->GetSize();
    for (const char *message : {"Generating server scripts.", "Up", "Generating the pages of every category and product",
                                "Uploading"}) {
        gauge->SetMainMessage(message);
        EXPECT_TRUE(RunUntil([&] {
            const wxRect text = gauge->FindWindow(wxID_STATIC)->GetRect();
            const int middle = gauge->GetClientSize().x / 2;
            return LookAt(gauge).textsFit && std::abs(text.x + text.width / 2 - middle) <= 2;
        })) << message << ": " << LookAt(gauge).described;
        EXPECT_EQ(gauge->GetSize(), size) << message;
    }
    gauge->Finish();
}

TEST_F(ProgressWindow, ListKeepsUpWithAPublicationOfTwentyThousandFiles)
{
    gauge->Start(20000, "Upload", "Progress", wxID_CANCEL, true);
    for (int i = 0; i < 20000; ++i)
        gauge->Step(wxString::Format("Uploaded file: ftp://example.org/shop/pages/p%d.html", i));
    EXPECT_EQ(gauge->MessageCount(), 20000u);
    EXPECT_EQ(gauge->Message(19999), "Uploaded file: ftp://example.org/shop/pages/p19999.html");
    EXPECT_EQ(gauge->Gauge()->GetValue(), 20000);
}
} // namespace

// A task that shows the window without starting it (an import) does not inherit the upload log
// of the publication before it.
TEST_F(ProgressWindow, TheNextTaskStartsWithAnEmptyList)
{
    gauge->Start(3, "Publishing", "Publish", wxID_CANCEL, true);
    for (const char *line : {"Transferring index.html", "Transferring cart.php", "Done"})
        gauge->Step(line);
    auto *list = dynamic_cast<wxListCtrl *>(gauge->FindWindow(10002));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetItemCount(), 3);
    Press(wxID_OK);
    ASSERT_FALSE(gauge->IsShown());

    gauge->Show();
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(gauge->MessageCount(), 0u);
    gauge->Finish();
}
