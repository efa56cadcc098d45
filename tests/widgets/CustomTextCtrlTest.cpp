/*
 * Checks how the in-place text field filters edits and reports them to its owner. A table of cases
 * sets a valid start text, replaces it and compares the result, the committed text and the change
 * callback. Further tests send Enter, Escape, Tab and focus events and count the callbacks in a
 * Recorder, which the field knows only as an untyped user data pointer. The rest covers setters on
 * a field without a window, the decimal character and the instance counter.
 */
#include "support/CaseName.h"
#include "support/FieldEvents.h"
#include "widgets/CCustomTextCtrl.h"

#include <wx/app.h>

#include <memory>

namespace {
// Counts the field's callbacks. The functions are static and get the object back through the user
// data pointer, which they cast without a check.
struct Recorder
{
    int enters = 0;
    int changes = 0;
    int focusOuts = 0;
    int tabs = 0;
    wxString text;

    static void Enter(void *self) { ++static_cast<Recorder *>(self)->enters; }
    static void Change(void *self, const wxString &text)
    {
        auto *r = static_cast<Recorder *>(self);
        ++r->changes;
        r->text = text;
    }
    static void FocusOut(void *self) { ++static_cast<Recorder *>(self)->focusOuts; }
    static void Tab(void *self) { ++static_cast<Recorder *>(self)->tabs; }
};

// One edit: the field holds "start", is given "typed" as its whole new text and must then hold
// "shown".
struct Edit
{
    const char *what;
    bool numeric;
    int width; // the character limit; 0: none
    const char *start;
    const char *typed;
    const char *shown;
};

const Edit kEdits[] = {
    {"numeric takes two decimals", true, 0, "", "12.34", "12.34"},
    {"numeric refuses a third decimal", true, 0, "12.34", "12.345", "12.34"},
    {"numeric refuses a sign", true, 0, "5", "-5", "5"},
    {"numeric takes the maximum", true, 0, "", "999999.99", "999999.99"},
    {"numeric refuses a seventh integer digit", true, 0, "", "1000000", ""},
    {"a second decimal character restores", true, 0, "1.5", "1.5.", "1.5"},
    {"text takes letters", false, 0, "", "Wool socks", "Wool socks"},
    {"the fiftieth character is taken", false, 50, "", "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww"},
    {"the fifty first character is refused", false, 50, "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwx", "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww"},
    {"a long paste is cut to the limit", false, 50, "",
     "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghij0123456789",
     "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghij"},
};

class TextEdits : public FieldFrame, public ::testing::WithParamInterface<Edit>
{
};
}

TEST_P(TextEdits, AreCheckedAndReportedWithTheLastValidText)
{
    const Edit &c = GetParam();
    CCustomTextCtrl field(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER,
                          {c.numeric, true, true, true});
    Recorder recorder;
    field.SetCallbacks(&Recorder::Enter, &Recorder::Change, &Recorder::FocusOut, &Recorder::Tab, &recorder);
    // The maximum can be set in numeric mode only; in text mode the setter returns false.
    if (c.numeric)
        field.SetMaxValue(999999.99);
    if (c.width) {
        field.SetManageWith();
        field.SetWithInChars(c.width);
    }
    // ChangeValue sends no text event and sets the committed text. SetValue does send one, so the
    // new text passes through the field's checks like typed input, yet it is not committed: that
    // waits until the focus leaves.
    field.ChangeValue(c.start);
    field.SetValue(c.typed);
    EXPECT_EQ(field.GetValue(), c.shown);
    EXPECT_EQ(field.GetCommittedText(), c.start);
    // A refused edit is still reported once, with the restored text: "-5" over "5" gives one
    // change with "5". Only a second decimal character, as in "1.5.", restores the text without a
    // callback.
    const bool secondDecimal = wxString(c.typed).Freq('.') > 1;
    EXPECT_EQ(recorder.changes, secondDecimal ? 0 : 1);
    if (!secondDecimal) {
        EXPECT_EQ(recorder.text, c.shown);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextEdits, ::testing::ValuesIn(kEdits), NameFromField<&Edit::what>());

namespace {
class TextKeys : public FieldFrame
{
protected:
    std::unique_ptr<CCustomTextCtrl> Make(bool numeric)
    {
        auto field = std::make_unique<CCustomTextCtrl>(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                                       wxTE_PROCESS_ENTER,
                                                       CCustomTextCtrl::Options{numeric, true, true, true});
        field->SetCallbacks(&Recorder::Enter, &Recorder::Change, &Recorder::FocusOut, &Recorder::Tab, &recorder);
        return field;
    }
    // Sends the event that the native control would send for the Enter key, with the field's
    // current text.
    static void Enter(wxTextCtrl &field)
    {
        wxCommandEvent enter(wxEVT_TEXT_ENTER, field.GetId());
        enter.SetEventObject(&field);
        enter.SetString(field.GetValue());
        field.GetEventHandler()->ProcessEvent(enter);
    }
    // A fixture member outlives the fields, which are locals of the tests and keep a pointer to
    // it.
    Recorder recorder;
};
}

TEST_F(TextKeys, EnterTrimsAndCallsBackExceptInNumericMode)
{
    auto text = Make(false);
    text->SetValue("  Wool socks ");
    Enter(*text);
    EXPECT_EQ(text->GetValue(), "Wool socks");
    EXPECT_EQ(recorder.enters, 1);

    auto number = Make(true);
    number->SetValue("12.5");
    Enter(*number);
    EXPECT_EQ(number->GetValue(), "12.5");
    // Still the one call from the text field above: the numeric field made none.
    EXPECT_EQ(recorder.enters, 1);
}

TEST_F(TextKeys, EscapeReturnsToTheCommittedTextThenRunsEnter)
{
    auto field = Make(false);
    field->ChangeValue("Socks");
    field->SetValue("Socks and more");
    Focus(field.get(), false);
    EXPECT_EQ(field->GetCommittedText(), "Socks and more");
    EXPECT_EQ(recorder.focusOuts, 1);
    // Losing the focus has committed "Socks and more", so Escape must return to that and neither
    // to this text nor to the first "Socks".
    field->SetValue("Something else");
    EXPECT_TRUE(Char(field.get(), WXK_ESCAPE));
    EXPECT_EQ(field->GetValue(), "Socks and more");
    EXPECT_EQ(recorder.enters, 0);
    // Escape only queues the Enter callback. It runs with the pending events, after the key
    // handler has returned, hence 0 before this line and 1 after it.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(recorder.enters, 1);
    EXPECT_TRUE(Char(field.get(), WXK_TAB));
    EXPECT_EQ(recorder.tabs, 1);
    EXPECT_FALSE(Char(field.get(), 'x'));
}

TEST_F(TextKeys, CallbacksWithoutUserDataAreNeverCalled)
{
    CCustomTextCtrl field(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER,
                          {false, true, true, true});
    // With null user data a Recorder function would write through a null pointer, so the field has
    // to test the pointer before each of its four callbacks.
    field.SetCallbacks(&Recorder::Enter, &Recorder::Change, &Recorder::FocusOut, &Recorder::Tab, nullptr);
    field.SetValue("x");
    Enter(field);
    Focus(&field, false);
    Char(&field, WXK_TAB);
    EXPECT_EQ(recorder.enters + recorder.changes + recorder.focusOuts + recorder.tabs, 0);
}

TEST_F(TextKeys, SettersFailOnAnUncreatedFieldAndTheMaximumOnlyInNumericMode)
{
    // The default constructor creates no native window. Each setter must then report failure, and
    // the getter must leave its output at 7.
    CCustomTextCtrl uncreated;
    int chars = 7;
    EXPECT_FALSE(uncreated.SetCallbacks(nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(uncreated.SetMaxValue(5));
    EXPECT_FALSE(uncreated.SetManageWith());
    EXPECT_FALSE(uncreated.SetWithInChars(5));
    EXPECT_FALSE(uncreated.GetWithInChars(chars));
    EXPECT_FALSE(uncreated.SetDecimalCharacter(','));
    EXPECT_EQ(chars, 7);

    auto text = Make(false);
    EXPECT_FALSE(text->SetMaxValue(5));
    EXPECT_TRUE(text->GetWithInChars(chars));
    EXPECT_EQ(chars, 0); // a default size estimates nothing
    // Make() passes no alignment flag, so the right alignment comes from numeric mode itself.
    EXPECT_TRUE(Make(true)->HasFlag(wxTE_RIGHT));
}

TEST_F(TextKeys, TheDecimalCharacterIsTheFieldsOwn)
{
    auto field = Make(true);
    field->SetDecimalCharacter(',');
    field->SetValue("3,25");
    EXPECT_EQ(field->GetValue(), "3,25");
    // Once the comma is the decimal character, a point is a foreign character, and the last valid
    // text returns.
    field->SetValue("3,25.");
    EXPECT_EQ(field->GetValue(), "3,25");
}

TEST(TextFieldCount, CountsTheInPlaceFieldsAndNeverGoesBelowZero)
{
    for (int i = 0; i < 5; ++i)
        CCustomTextCtrl::IncreaseInstanceCounter();
    EXPECT_EQ(CCustomTextCtrl::GetInstanceCounter(), 5);
    // The sixth decrease finds the counter at 0 and must leave it there. The counter is static, so
    // the 5 above also needs earlier tests to have left it at 0.
    for (int i = 0; i < 6; ++i)
        CCustomTextCtrl::DecreaseInstanceCounter();
    EXPECT_EQ(CCustomTextCtrl::GetInstanceCounter(), 0);
}
