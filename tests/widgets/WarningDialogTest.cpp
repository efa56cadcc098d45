/*
 * Checks a message box with up to three buttons, and the prompt that turns its raw results into
 * answers a caller can use. The box is run modally while a callback sends keys or clicks; the run
 * gives back the box's answer, or kStillOpen if nothing closed it. Prompt tests instead intercept
 * the modal call and supply the raw answer themselves, so no user input is needed. The remaining
 * tests look at the box's default state, colours, wrapping and link handling.
 */
#include "ModalRun.h"
#include "support/ExpectWarning.h"
#include "support/RecordingLauncher.h"
#include "widgets/DialogUserPrompt.h"
#include "widgets/WarningDialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/hyperlink.h>
#include <wx/panel.h>

#include <functional>

namespace {
enum class Box { Ok, OkCancel, YesNo, YesNoCancel };
// Box: the "Don't show this message again" box, which is none of the buttons.
enum class Focus { Yes, No, Cancel, Box };

// The "don't show" box is made visible in each layout, so that it can take the focus in the key
// cases.
void Fill(WarningDialog &dlg, Box box)
{
    dlg.SetYesNo(box == Box::YesNo || box == Box::YesNoCancel);
    dlg.ShowCancelButton(box == Box::OkCancel || box == Box::YesNoCancel);
    dlg.SetMessage("Proceed?");
    dlg.ShowDontShowAgain(true);
}

// The Yes control doubles as the OK button, so Focus::Yes also stands for OK in the boxes without
// a Yes/No pair.
wxWindow *Control(WarningDialog &dlg, Focus f)
{
    switch (f) {
    case Focus::Yes: return dlg.yesButton;
    case Focus::No: return dlg.noButton;
    case Focus::Cancel: return dlg.cancelButton;
    default: return dlg.dontShowBox;
    }
}

// ProcessEvent runs the handlers before it returns, so the effect of the key can be checked at
// once, without the event loop.
void SendKey(wxWindow *target, int key, bool control)
{
    wxKeyEvent ev(wxEVT_KEY_DOWN);
    ev.m_keyCode = key;
    ev.SetControlDown(control);
    ev.SetEventObject(target);
    target->GetEventHandler()->ProcessEvent(ev);
}

// Runs the box; `focused` receives the focus as it was before the box closed.
int RunModal(WarningDialog &dlg, const std::function<void()> &act, wxWindow **focused)
{
    return RunModal(static_cast<wxDialog &>(dlg), [&] {
        act();
        *focused = wxWindow::FindFocus();
    });
}

// For a case that closes the box, focusAfter is not checked; it counts just when answer is
// kStillOpen.
struct KeyCase
{
    const char *name;
    Box box;
    Focus from;
    int key;
    bool control;
    int answer;
    Focus focusAfter; // where the focus is when the box stays open
};

class WarningDialogKeys : public ::testing::TestWithParam<KeyCase>
{
};
}

TEST_P(WarningDialogKeys, AnswerOrMoveTheFocus)
{
    const KeyCase &c = GetParam();
    WarningDialog dlg(nullptr, wxID_ANY, "Warning");
    Fill(dlg, c.box);
    wxWindow *focused = nullptr;
    const int answer = RunModal(
        dlg,
        [&] {
            Control(dlg, c.from)->SetFocus();
            // A failed ASSERT leaves this lambda, not the whole test: the key is then not sent,
            // and the checks after the run still execute.
            ASSERT_EQ(wxWindow::FindFocus(), Control(dlg, c.from));
            // The box does not take Enter itself: the key reaches the dialog's handler.
            SendKey(c.from == Focus::Box ? &dlg : Control(dlg, c.from), c.key, c.control);
        },
        &focused);
    EXPECT_EQ(answer, c.answer);
    if (c.answer == kStillOpen) {
        EXPECT_EQ(focused, Control(dlg, c.focusAfter));
    }
}

// Letter keys and Escape answer even when the matching button is hidden: N in an OK box gives
// wxNO. Control disables them. Tab goes round the visible buttons, so from Cancel in an OK/Cancel
// box it returns to OK, while the arrow keys stop at the first and last button.
INSTANTIATE_TEST_SUITE_P(
    Keys, WarningDialogKeys,
    ::testing::Values(
        KeyCase{"EscapeCancelsAnOkBox", Box::Ok, Focus::Yes, WXK_ESCAPE, false, wxCANCEL, Focus::Yes},
        KeyCase{"NAnswersNoInAnOkBox", Box::Ok, Focus::Yes, 'N', false, wxNO, Focus::Yes},
        KeyCase{"LowerYAnswersYes", Box::YesNo, Focus::No, 'y', false, wxYES, Focus::No},
        KeyCase{"ControlYDoesNothing", Box::YesNo, Focus::Yes, 'Y', true, kStillOpen, Focus::Yes},
        KeyCase{"ControlEscapeDoesNothing", Box::Ok, Focus::Yes, WXK_ESCAPE, true, kStillOpen, Focus::Yes},
        KeyCase{"EnterAnswersTheFocusedNo", Box::YesNoCancel, Focus::No, WXK_RETURN, false, wxNO, Focus::No},
        KeyCase{"EnterAnswersTheFocusedOk", Box::Ok, Focus::Yes, WXK_RETURN, false, wxYES, Focus::Yes},
        KeyCase{"EnterWithNoButtonFocusedDoesNothing", Box::Ok, Focus::Box, WXK_RETURN, false, kStillOpen, Focus::Box},
        KeyCase{"TabFromOkSkipsTheHiddenNo", Box::OkCancel, Focus::Yes, WXK_TAB, false, kStillOpen, Focus::Cancel},
        KeyCase{"TabFromCancelGoesBackToOk", Box::OkCancel, Focus::Cancel, WXK_TAB, false, kStillOpen, Focus::Yes},
        KeyCase{"RightFromOkGoesToCancel", Box::OkCancel, Focus::Yes, WXK_RIGHT, false, kStillOpen, Focus::Cancel},
        KeyCase{"RightFromTheLastStays", Box::YesNo, Focus::No, WXK_RIGHT, false, kStillOpen, Focus::No},
        KeyCase{"TabFromNoWrapsToYes", Box::YesNo, Focus::No, WXK_TAB, false, kStillOpen, Focus::Yes},
        KeyCase{"LeftFromCancelGoesToNo", Box::YesNoCancel, Focus::Cancel, WXK_LEFT, false, kStillOpen, Focus::No},
        KeyCase{"LeftFromYesStays", Box::YesNoCancel, Focus::Yes, WXK_LEFT, false, kStillOpen, Focus::Yes}),
    [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

TEST(WarningDialog, AnUnfilledBoxIsAnOkBoxWithItsButtonFocused)
{
    WarningDialog dlg(nullptr, wxID_ANY, "Warning");
    EXPECT_EQ(dlg.yesButton->GetLabel(), "OK");
    EXPECT_FALSE(dlg.noButton->IsShown());
    EXPECT_FALSE(dlg.cancelButton->IsShown());
    EXPECT_FALSE(dlg.dontShowBox->IsShown());
    wxWindow *focused = nullptr;
    // An action that does nothing shows the initial focus, and shows that the box does not close
    // by itself.
    EXPECT_EQ(RunModal(dlg, [] {}, &focused), kStillOpen);
    EXPECT_EQ(focused, dlg.yesButton);
}

// The answers are the wx style flags wxYES (2), wxNO (8) and wxCANCEL (16), not the window ids of
// the buttons. A caller comparing with wxID_YES would never match.
TEST(WarningDialog, ButtonsAnswerTwoEightAndSixteen)
{
    for (auto [id, answer] : {std::pair{int(WarningDialog::ID_YES), wxYES}, {WarningDialog::ID_NO, wxNO},
                              {WarningDialog::ID_CANCEL, wxCANCEL}}) {
        WarningDialog dlg(nullptr, wxID_ANY, "Warning");
        Fill(dlg, Box::YesNoCancel);
        wxWindow *button = dlg.FindWindow(id);
        EXPECT_EQ(RunModal(dlg, [&] { Click(button); }), answer);
    }
}

TEST(WarningDialog, WhiteBackgroundLeavesTheButtonStripItsColour)
{
    WarningDialog dlg(nullptr, wxID_ANY, "Help");
    // The colour is taken before the change, since the strip is expected to keep the value the
    // dialog had at first.
    const wxColour before = dlg.GetBackgroundColour();
    dlg.SetBackgroundColour(*wxWHITE);
    EXPECT_EQ(dlg.GetBackgroundColour(), *wxWHITE);
    EXPECT_EQ(dlg.buttonStrip->GetBackgroundColour(), before);
}

// Eighty times five characters make a 400-character line. The limit of 560 allows ten pixels over
// the requested wrap width of 550, and the greater height shows that the text was broken into
// lines rather than cut.
TEST(WarningDialog, WrapWidthBreaksLongMessages)
{
    wxString text;
    for (int i = 0; i < 80; ++i)
        text += " word";
    WarningDialog wide(nullptr, wxID_ANY, "Help"), wrapped(nullptr, wxID_ANY, "Help");
    wide.SetMessage(text);
    wrapped.SetMessage(text, 550);
    EXPECT_GT(wide.message->GetBestSize().GetWidth(), 560);
    EXPECT_LE(wrapped.message->GetBestSize().GetWidth(), 560);
    EXPECT_GT(wrapped.message->GetBestSize().GetHeight(), wide.message->GetBestSize().GetHeight());
}

namespace {
struct PromptCase
{
    const char *name;
    UserPrompt::Buttons buttons;
    int raw;
    UserPrompt::Answer answer;
};

// Pairs a raw result of the box with the answer the prompt must give for that set of buttons.
class PromptAnswers : public ::testing::TestWithParam<PromptCase>
{
};

// Checks which buttons the prompt's box shows, then answers it.
class ExpectButtons : public wxExpectModalBase<WarningDialog, ExpectButtons>
{
public:
    ExpectButtons(wxString first, bool no, bool cancel, int raw) : m_first(first), m_no(no), m_cancel(cancel), m_raw(raw)
    {
    }

protected:
    // Called in place of showing the dialog; the value returned becomes the result of ShowModal.
    // The buttons' own shown flags can be read even though the dialog is not on screen.
    int OnInvoked(WarningDialog *dlg) const override
    {
        EXPECT_EQ(dlg->yesButton->GetLabel(), m_first);
        EXPECT_EQ(dlg->noButton->IsShown(), m_no);
        EXPECT_EQ(dlg->cancelButton->IsShown(), m_cancel);
        return m_raw;
    }

private:
    wxString m_first;
    bool m_no, m_cancel;
    int m_raw;
};
}

TEST_P(PromptAnswers, RawAnswerBecomesAnOfferedAnswer)
{
    const PromptCase &c = GetParam();
    DialogUserPrompt prompt;
    UserPrompt::Answer answer{};
    wxTEST_DIALOG(answer = prompt.Ask("Warning", "Delete the category?", c.buttons),
                  ExpectWarning("Warning", "Delete the category?", c.raw));
    EXPECT_EQ(answer, c.answer);
}

// Keys can produce a raw answer that has no button in the box, so the prompt maps it to one it
// offered. An OK box turns wxNO and wxCANCEL into Ok, a Yes/No box turns wxCANCEL into No, and an
// OK/Cancel box turns wxNO into Cancel.
INSTANTIATE_TEST_SUITE_P(
    Prompt, PromptAnswers,
    ::testing::Values(PromptCase{"OkBoxOk", UserPrompt::OkOnly, wxYES, UserPrompt::Ok},
                      PromptCase{"OkBoxNKeyIsOk", UserPrompt::OkOnly, wxNO, UserPrompt::Ok},
                      PromptCase{"OkBoxEscapeIsOk", UserPrompt::OkOnly, wxCANCEL, UserPrompt::Ok},
                      PromptCase{"YesNoYes", UserPrompt::YesNo, wxYES, UserPrompt::Yes},
                      PromptCase{"YesNoNo", UserPrompt::YesNo, wxNO, UserPrompt::No},
                      PromptCase{"YesNoEscapeIsNo", UserPrompt::YesNo, wxCANCEL, UserPrompt::No},
                      PromptCase{"YesNoCancelCancel", UserPrompt::YesNoCancel, wxCANCEL, UserPrompt::Cancel},
                      PromptCase{"YesNoCancelNo", UserPrompt::YesNoCancel, wxNO, UserPrompt::No},
                      PromptCase{"OkCancelOk", UserPrompt::OkCancel, wxYES, UserPrompt::Ok},
                      PromptCase{"OkCancelNKeyIsCancel", UserPrompt::OkCancel, wxNO, UserPrompt::Cancel}),
    [](const ::testing::TestParamInfo<PromptCase> &info) { return std::string(info.param.name); });

TEST(DialogUserPrompt, EachQuestionShowsItsButtons)
{
    DialogUserPrompt prompt;
    struct Set
    {
        UserPrompt::Buttons buttons;
        const char *first;
        bool no, cancel;
    };
    // The raw answer wxYES belongs to the first button, which is visible in each of the four sets,
    // whether it reads "OK" or "Yes".
    for (const Set &s : {Set{UserPrompt::OkOnly, "OK", false, false}, Set{UserPrompt::YesNo, "Yes", true, false},
                         Set{UserPrompt::YesNoCancel, "Yes", true, true}, Set{UserPrompt::OkCancel, "OK", false, true}})
        wxTEST_DIALOG(prompt.Ask("Warning", "?", s.buttons), ExpectButtons(s.first, s.no, s.cancel, wxYES));
}

TEST(WarningDialogLink, OpensWebAddressesThroughTheLauncherOnly)
{
    RecordingLauncher launcher;
    WarningDialog dlg(nullptr, wxID_ANY, "Help");
    // Both addresses go through the link's event handler, but a single launch is recorded: the
    // file address must not reach the launcher.
    for (const char *url : {"https://help.example.com/taxes.html", "file:///etc/passwd"}) {
        wxHyperlinkEvent click(dlg.hyperlink, dlg.hyperlink->GetId(), url);
        dlg.hyperlink->ProcessWindowEvent(click);
    }
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0].back(), "https://help.example.com/taxes.html");
}
