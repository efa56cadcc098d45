// Every kind of question box under a window manager, as a person meets it: its texts at their full
// size inside the box, the box centred over the window that asks, and Return pressing the button
// that goes on.
#include "support/CaseName.h"
#include "support/DialogLook.h"
#include "support/WindowManager.h"
#include "widgets/DialogUserPrompt.h"
#include "widgets/ShowFlagWarning.h"
#include "widgets/WarningDialog.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>

namespace {
class QuestionBoxes : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_manager = new WindowManager;
        // Large, so that even a wide box can be centred on it within the screen; placed by the
        // window manager.
        s_parent = new wxFrame(nullptr, wxID_ANY, "Wareloom", wxDefaultPosition, wxSize(1000, 700));
        s_parent->Show();
        RunUntil([] { return s_parent->IsShownOnScreen() && s_parent->IsActive(); });
        // The window manager places a new frame in stages, and on a busy machine a late stage can
        // move it after the toolkit has learnt an earlier place, under a box centred meanwhile. So
        // the frame is moved to a place of the test's own: the window manager takes that request
        // after every stage of its own placement, and the frame stays there.
        s_parent->Move(kParentPlace);
        // The toolkit learns the frame's place from an event that can come late on a busy
        // machine; a box centred before it would be centred on the old place. The client area's
        // origin is asked of the display itself: it lies just inside the frame at its place.
        ASSERT_TRUE(RunUntil([] {
            const wxPoint inside = s_parent->ClientToScreen(wxPoint(0, 0)) - kParentPlace;
            return s_parent->GetScreenPosition() == kParentPlace && inside.x >= 0 && inside.x <= 40 &&
                   inside.y >= 0 && inside.y <= 80;
        })) << "the frame's place never reached the toolkit";
        wxTheApp->Yield(true);
    }
    static void TearDownTestSuite()
    {
        s_parent->Destroy();
        wxTheApp->Yield(true);
        s_parent = nullptr;
        delete s_manager;
        s_manager = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_manager->Running()); }

    static inline WindowManager *s_manager = nullptr;
    static inline wxFrame *s_parent = nullptr;
    // Within the screen with its frame, and off its centre, so that a box centred on the screen
    // instead of on its parent is told apart.
    static inline const wxPoint kParentPlace{260, 100};
};

const wxString kLong = "The stock levels of your shop could not be read before publishing. If you go on, the "
                       "quantities shown in your shop may not match what you have in stock.";

struct BoxCase
{
    const char *name;
    std::function<void(wxWindow *parent)> ask;
};

void Ask(wxWindow *parent, UserPrompt::Buttons buttons, const wxString &text)
{
    DialogUserPrompt(parent).Ask("Warning", text, buttons);
}

const BoxCase kBoxes[] = {
    {"Notice", [](wxWindow *p) { Ask(p, UserPrompt::OkOnly, "Failed while trying to load"); }},
    {"YesNo", [](wxWindow *p) { Ask(p, UserPrompt::YesNo, "Do you want to delete this product?"); }},
    {"YesNoCancel", [](wxWindow *p) { Ask(p, UserPrompt::YesNoCancel, kLong); }},
    {"OkCancel", [](wxWindow *p) { Ask(p, UserPrompt::OkCancel, "Line one\n\nLine three of a longer notice"); }},
    // A notice that ends with a long line of its own, as a failed request's cause.
    {"LongUnbrokenLine", [](wxWindow *p) { Ask(p, UserPrompt::OkCancel, kLong + "\n\n" + kLong + " " + kLong + " " + kLong); }},
    {"WithLink",
     [](wxWindow *p) {
         DialogUserPrompt(p).AskWithLink("Warning", "The PDF viewer is not installed.", "Get it here",
                                         "https://example.org/", UserPrompt::OkOnly);
     }},
    {"WithHeadline",
     [](wxWindow *p) {
         DialogUserPrompt(p).AskWithHeadline("Theme", "This theme cannot be used", kLong, UserPrompt::OkCancel);
     }},
    // The save question: a box of a set size, three buttons and "Don't show this message again".
    {"SaveQuestion",
     [](wxWindow *p) {
         WarningDialog box(p, wxID_ANY, "Warning", wxSize(500, 300));
         box.SetMessage("Do you want to save the current project?");
         box.ShowDontShowAgain(true);
         box.SetYesNo(true);
         box.ShowCancelButton(true);
         box.ShowModal();
     }},
    {"WrappedMessage",
     [](wxWindow *p) {
         WarningDialog box(p, wxID_ANY, "Error");
         box.SetYesNo(false);
         box.SetMessage(kLong + "\n\n" + kLong, 450);
         box.ShowModal();
     }},
    {"PublishWarning", [](wxWindow *p) { PublishWarning(p, "Publish Warning", wxSize(400, 300)).ShowModal(); }},
    {"PreviewWarning", [](wxWindow *p) { PreviewWarningDlg(p, "Preview Warning", wxSize(400, 300)).ShowModal(); }},
    {"PriceWarning", [](wxWindow *p) { PriceWarning(p, "Price Warning").ShowModal(); }},
    {"HostingWarning", [](wxWindow *p) { OtherHostingWarning(p, "Hosting Warning").ShowModal(); }},
};

class QuestionBoxLook : public QuestionBoxes, public ::testing::WithParamInterface<BoxCase>
{
};
}

// Shown several times each: the box once came up before its text had its size, at the screen's
// corner, in some showings only.
TEST_P(QuestionBoxLook, ShowsItsTextsWholeCentredOnItsParent)
{
    for (int showing = 0; showing < 3; ++showing) {
        DialogLooks looks;
        GetParam().ask(s_parent);
        ASSERT_EQ(looks.seen.size(), 1u);
        const DialogLook &look = looks.seen.front();
        EXPECT_TRUE(look.textsFit) << "showing " << showing << ": " << look.described;
        EXPECT_TRUE(look.centred) << "showing " << showing << ": " << look.described;
        EXPECT_TRUE(look.onScreen) << "showing " << showing << ": " << look.described;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, QuestionBoxLook, ::testing::ValuesIn(kBoxes), NameFromField<&BoxCase::name>());

namespace {
struct GoOnCase
{
    const char *name;
    std::function<std::unique_ptr<wxDialog>(wxWindow *parent)> make;
};

const GoOnCase kGoOn[] = {
    {"Publish", [](wxWindow *p) { return std::make_unique<PublishWarning>(p, "Publish Warning", wxSize(400, 300)); }},
    {"Preview",
     [](wxWindow *p) { return std::make_unique<PreviewWarningDlg>(p, "Preview Warning", wxSize(400, 300)); }},
};

class GoOnWithReturn : public QuestionBoxes, public ::testing::WithParamInterface<GoOnCase>
{
};
}

// Return typed on the keyboard, as it reaches the box the window manager gave the focus to.
TEST_P(GoOnWithReturn, PressesOk)
{
    std::unique_ptr<wxDialog> dialog = GetParam().make(s_parent);
    bool typed = false;
    dialog->CallAfter([&] {
        RunUntil([&] { return dialog->IsShownOnScreen() && dialog->IsActive(); });
        wxUIActionSimulator().Char(WXK_RETURN);
        typed = true;
        RunUntil([&] { return !dialog->IsModal(); });
        if (dialog->IsModal())
            dialog->EndModal(-1);
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_TRUE(typed);
}

INSTANTIATE_TEST_SUITE_P(Warnings, GoOnWithReturn, ::testing::ValuesIn(kGoOn), NameFromField<&GoOnCase::name>());
