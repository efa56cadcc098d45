/*
 * Checks custom text fields on a real frame: the hint shown in place of a default value, the work
 * done when the focus leaves, selection by click or key, and the delete command. Tables of cases
 * feed the parameterised tests, which build a field, set its state first and only then send
 * events. Most events come from fixture helpers such as Focus, Mouse and Key; the typing test uses
 * simulated user input and so has to wait for the focus. Displayed text and real value are
 * compared separately, because a field showing its hint still reports its default value to the
 * program.
 */
#include "support/CaseName.h"
#include "support/FieldEvents.h"
#include "support/RunUntil.h"
#include "widgets/CCustomNumericalTextCtrl.h"
#include "widgets/CCustomTextCtrl.h"
#include "widgets/CCustomTextCtrlThreeClick.h"

#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include <memory>

namespace {
// One row follows a single field through its life: created with initial, focused, given value,
// then left. The after fields hold the displayed text, while the real value is expected to be
// initial and later value.
struct Placeholder
{
    const char *what;
    const char *defaultValue;
    const char *hint;
    const char *initial;
    const char *afterFocus; // shown once the field has the focus
    const char *value;      // then SetValue
    const char *afterSet;
    const char *afterBlur;
};

// In the "new shop" row, focusing swaps the hint for "New Shop", yet setting that same default
// again brings the hint back although the field still has the focus. In "exact case", "new shop"
// differs from the default only in its capitals, so it counts as content and stays visible.
const Placeholder kPlaceholders[] = {
    {"empty default value", "", "Search", "", "", "", "Search", "Search"},
    {"typed content on an empty default", "", "Search", "", "", "abc", "abc", "abc"},
    {"new shop", "New Shop", "Your shop's name", "New Shop", "New Shop", "New Shop", "Your shop's name",
     "Your shop's name"},
    {"exact case", "New Shop", "Your shop's name", "New Shop", "New Shop", "new shop", "new shop", "new shop"},
    {"content shown from the start", "New Shop", "Your shop's name", "Wool", "Wool", "New Shop",
     "Your shop's name", "Your shop's name"},
};

class PlaceholderField : public FieldFrame, public ::testing::WithParamInterface<Placeholder>
{
protected:
    // What the field shows, its colour, and what the program reads.
    static void ExpectShown(const CCustomTextCtrlThreeClick &field, const Placeholder &c, const wxString &shown,
                            const wxString &real)
    {
        EXPECT_EQ(field.GetValue(), shown);
        // The text alone decides which state is expected, so a row's content must never equal its
        // hint.
        const bool hint = shown == c.hint;
        EXPECT_EQ(field.IsHintShown(), hint);
        EXPECT_EQ(field.GetForegroundColour(), hint ? CCustomTextCtrlThreeClick::HintColour()
                                                    : CCustomTextCtrlThreeClick::ContentColour());
        EXPECT_EQ(field.GetRealValue(), real);
    }
};
}

TEST_P(PlaceholderField, ShowsTheHintInPlaceOfTheDefaultValueWhileNotEdited)
{
    const Placeholder &c = GetParam();
    CCustomTextCtrlThreeClick field(frame, wxID_ANY, c.initial);
    EXPECT_TRUE(field.SetSpecialText(c.defaultValue, c.hint));
    // Wrapping one side in wxString compares the characters; two plain char pointers would compare
    // addresses.
    const bool initialIsDefault = wxString(c.initial) == c.defaultValue;
    ExpectShown(field, c, initialIsDefault ? c.hint : c.initial, c.initial);
    Focus(&field, true);
    ExpectShown(field, c, c.afterFocus, c.initial);
    field.SetValue(c.value);
    ExpectShown(field, c, c.afterSet, c.value);
    Focus(&field, false);
    ExpectShown(field, c, c.afterBlur, c.value);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaceholderField, ::testing::ValuesIn(kPlaceholders),
                         NameFromField<&Placeholder::what>());

namespace {
struct Arrival
{
    const char *what;
    bool click; // a click in the field, else the focus moved there by the program (Tab, a dialog opening)
};

const Arrival kArrivals[] = {{"click", true}, {"focus", false}};

class TypingOverTheHint : public FieldFrame, public ::testing::WithParamInterface<Arrival>
{
};
}

// A shop name typed into the hinted field replaces the default value instead of following it.
TEST_P(TypingOverTheHint, ReplacesTheDefaultValue)
{
    // Takes the focus first, so that the tested field starts unfocused with its hint showing.
    CCustomTextCtrlThreeClick before(frame, wxID_ANY, "elsewhere", wxSize(200, -1));
    CCustomTextCtrlThreeClick field(frame, wxID_ANY, "New Shop", wxSize(300, -1));
    // Placed below the other field, so that the click lands on this one.
    field.Move(0, 60);
    field.SetSpecialText("New Shop", "Your shop's name");
    frame->Raise();
    before.SetFocus();
    ASSERT_TRUE(RunUntil([&] { return before.HasFocus(); }, 20000));
    ASSERT_TRUE(field.IsHintShown());
    wxUIActionSimulator user;
    if (GetParam().click) {
        // Right of the text, where a click puts the caret after the default value.
        user.MouseMove(field.ClientToScreen(wxPoint(field.GetClientSize().x - 10, field.GetClientSize().y / 2)));
        user.MouseClick();
    } else {
        field.SetFocus();
    }
    // 8 is the length of "New Shop": the whole default must be selected before typing starts,
    // since the first key then replaces it. Typing earlier could add to the text or miss the
    // field.
    ASSERT_TRUE(RunUntil([&] { return field.HasFocus() && SelectionLength(&field) == 8; }, 20000))
        << field.GetValue().ToStdString() << " selected " << SelectionLength(&field);
    user.Text("Hollow Oak Crafts");
    // 17 is the length of "Hollow Oak Crafts". The result of the wait is ignored, because the
    // comparisons below report whatever text arrived.
    RunUntil([&] { return field.GetValue().length() >= 17; }, 20000);
    EXPECT_EQ(field.GetValue(), "Hollow Oak Crafts");
    EXPECT_EQ(field.GetRealValue(), "Hollow Oak Crafts");
}

INSTANTIATE_TEST_SUITE_P(Arrivals, TypingOverTheHint, ::testing::ValuesIn(kArrivals), NameFromField<&Arrival::what>());

namespace {
class ThreeClick : public FieldFrame
{
};

struct Counter
{
    int calls = 0;
    // The callback is a plain function, so the counter comes back through the untyped pointer
    // handed to SetCallbacks last.
    static void Count(void *self) { ++static_cast<Counter *>(self)->calls; }
    static void Change(void *, const wxString &, const FixedDecimal &) {}
};
}

TEST_F(ThreeClick, FocusOutWorkOfDerivedFieldsRunsWithAPlaceholder)
{
    CCustomNumericalTextCtrl number(frame, wxID_ANY, FixedDecimal(0, 3), 99999999, 12);
    Counter numberLeft;
    number.SetCallbacks(&Counter::Change, &Counter::Count, nullptr, &numberLeft);
    number.SetSpecialText("", "Weight");
    Focus(&number, true);
    number.SetValue("007");
    // Leaving the field turns "007" into "7.000", commits it and calls back once; the placeholder
    // must not suppress any of this.
    Focus(&number, false);
    EXPECT_EQ(number.GetRealValue(), "7.000");
    EXPECT_EQ(number.GetCommittedText(), "7.000");
    EXPECT_EQ(numberLeft.calls, 1);

    CCustomTextCtrl text(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, {false, true, true, true});
    Counter textLeft;
    text.SetCallbacks(nullptr, nullptr, &Counter::Count, nullptr, &textLeft);
    text.SetSpecialText("New Shop", "Your shop's name");
    Focus(&text, true);
    text.SetValue("Wool Shop");
    Focus(&text, false);
    EXPECT_EQ(text.GetCommittedText(), "Wool Shop");
    EXPECT_EQ(textLeft.calls, 1);
    // The default is set while the field is unfocused, then a second focus-out is sent. The hint
    // shows, but "New Shop" is what gets committed, and the count rises from 1 to 2.
    text.SetValue("New Shop");
    Focus(&text, false);
    EXPECT_TRUE(text.IsHintShown());
    EXPECT_EQ(text.GetCommittedText(), "New Shop");
    EXPECT_EQ(textLeft.calls, 2);
}

namespace {
struct Press
{
    const char *what;
    int64_t doubleClickAt;
    int64_t pressAfter; // milliseconds after the double click; -1: the double-click time and one more
    bool selectsAll;
};

// The first row goes from 999'800 to 1'000'100 ms, so a comparison of the milliseconds within a
// second would go wrong there.
const Press kPresses[] = {
    {"quick press across a second boundary", 999'800, 300, true},
    {"press within the double-click time", 5'000, 1, true},
    {"press after the double-click time", 999'800, -1, false},
};

class ThirdClick : public FieldFrame, public ::testing::WithParamInterface<Press>
{
};
}

TEST_P(ThirdClick, SelectsEverythingOnlyWithinTheDoubleClickTime)
{
    const Press &c = GetParam();
    CCustomTextCtrlThreeClick field(frame, wxID_ANY, "three words here");
    int64_t now = c.doubleClickAt;
    // Reads now by reference, so adding to it below moves the field's time without any waiting.
    field.SetClock([&now] { return now; });
    field.SetInsertionPoint(2);
    Mouse(&field, wxEVT_LEFT_DCLICK);
    field.SetSelection(0, 5); // the word the native field selects
    const int doubleClick = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
    // The metric can be unavailable and negative, in which case 400 stands in. For -1, a metric of
    // 500 gives a press 501 ms later, and an unavailable one 401 ms.
    now += c.pressAfter >= 0 ? c.pressAfter : (doubleClick > 0 ? doubleClick : 400) + 1;
    const bool taken = Mouse(&field, wxEVT_LEFT_DOWN);
    EXPECT_EQ(taken, c.selectsAll);
    if (c.selectsAll) {
        EXPECT_EQ(SelectionLength(&field), field.GetLastPosition());
    }
    // The next press is an ordinary one again.
    EXPECT_FALSE(Mouse(&field, wxEVT_LEFT_DOWN));
}

INSTANTIATE_TEST_SUITE_P(Cases, ThirdClick, ::testing::ValuesIn(kPresses), NameFromField<&Press::what>());

TEST_F(ThreeClick, ControlASelectsAllAndTheDeleteCommandSparesTheEnd)
{
    CCustomTextCtrlThreeClick field(frame, wxID_ANY, "abc");
    field.SetInsertionPoint(1);
    EXPECT_FALSE(Key(&field, wxEVT_KEY_DOWN, 'A'));
    EXPECT_TRUE(Key(&field, wxEVT_KEY_DOWN, 'A', 'A', wxMOD_CONTROL));
    EXPECT_EQ(SelectionLength(&field), 3);

    wxCommandEvent remove(wxEVT_MENU, CCustomTextCtrlThreeClick::ID_DELETE);
    // With the caret after the last character there is nothing to delete. From position 1 the same
    // command removes the "b", and with a selection it removes just the selected text.
    field.SetInsertionPoint(3);
    field.GetEventHandler()->ProcessEvent(remove);
    EXPECT_EQ(field.GetValue(), "abc");
    field.SetInsertionPoint(1);
    field.GetEventHandler()->ProcessEvent(remove);
    EXPECT_EQ(field.GetValue(), "ac");
    field.SetSelection(0, 2);
    field.GetEventHandler()->ProcessEvent(remove);
    EXPECT_EQ(field.GetValue(), "");
}

TEST_F(ThreeClick, CreateTwiceAndNoPlaceholderFail)
{
    CCustomTextCtrlThreeClick field(frame, wxID_ANY, "x");
    // The constructor has already created the window, so a second Create must be refused.
    EXPECT_FALSE(field.Create(frame, wxID_ANY, "y", wxDefaultPosition, wxDefaultSize, 0, "text"));
    wxString defaultValue = "kept", hint = "kept";
    // No placeholder was set, so the call fails and must leave both output strings as they were.
    EXPECT_FALSE(field.GetSpecialText(defaultValue, hint));
    EXPECT_EQ(defaultValue + hint, "keptkept");
    // Without a shared menu nothing is shown.
    EXPECT_TRUE(field.ShowPopupMenu(0, 0));
}
