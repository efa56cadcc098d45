/*
 * Checks how the numeric field filters what is typed, what it reports through its callbacks, and
 * which text it shows once the focus is lost. Each row of kTyped commits a start value, sets a
 * text, compares the shown text and the value, and then takes the focus away to see the normal
 * form. The decimal character comes from the shared CLanguageManager, so the fixture sets it
 * before each case and deletes the instance afterwards. The tests after the table cover single
 * keys, fields that were never created, and real key presses.
 */
#include "foundation/LanguageManager.h"
#include "support/CaseName.h"
#include "support/FieldEvents.h"
#include "support/RunUntil.h"
#include "widgets/CCustomNumericalTextCtrl.h"

#include <wx/uiaction.h>

#include <memory>
#include <tuple>

namespace {
struct Typed
{
    const char *what;
    int decimals;
    // Compared with the value in its smallest unit. With four decimals 99999999 stands for
    // 9999.9999, so that is taken, while 10000 would be 100000000 and is refused.
    int64_t maximum;
    // The decimal character counts too: "0000001.2345" has 12 characters and is taken, and one
    // more zero makes it too long.
    int maxLength;
    int64_t start; // committed with SetNumericalValue
    const char *typed;
    const char *shown;
    int64_t mantissa;
    // Input that is refused gives a call as well, with the text that is left. Only the second
    // decimal character gives none, as there the former text comes back.
    int calls; // change callbacks
    long caret; // checked when not -1
    // Leading zeros are gone and the fraction is filled up to the number of decimals, so "007"
    // with three decimals becomes "7.000".
    const char *normal; // after the focus is lost
};

// Texts are written with "."; each case runs with "." and with "," as the decimal character.
const Typed kTyped[] = {
    {"two decimals take two", 2, 99999999, 12, 0, "12.34", "12.34", 1234, 1, -1, "12.34"},
    {"two decimals refuse a third", 2, 99999999, 12, 1234, "12.345", "12.34", 1234, 1, -1, "12.34"},
    {"four decimals take the fourth", 4, 99999999, 12, 0, "1.2345", "1.2345", 12345, 1, -1, "1.2345"},
    {"four decimals refuse the fifth", 4, 99999999, 12, 12345, "1.23456", "1.2345", 12345, 1, -1, "1.2345"},
    {"a minus sign is refused", 2, 99999999, 12, 500, "-5.00", "5.00", 500, 1, -1, "5.00"},
    {"a plus sign is refused", 2, 99999999, 12, 500, "5.00+", "5.00", 500, 1, -1, "5.00"},
    {"a letter is refused", 2, 99999999, 12, 500, "5a", "5.00", 500, 1, -1, "5.00"},
    {"the maximum itself is taken", 4, 99999999, 12, 0, "9999.9999", "9999.9999", 99999999, 1, -1, "9999.9999"},
    {"above the maximum is refused", 4, 99999999, 12, 0, "10000", "0.0000", 0, 1, -1, "0.0000"},
    {"the maximum length is taken", 4, 99999999, 12, 0, "0000001.2345", "0000001.2345", 12345, 1, -1,
     "1.2345"},
    {"one character more is refused", 4, 99999999, 12, 0, "00000001.2345", "0.0000", 0, 1, -1, "0.0000"},
    {"a second decimal character restores", 2, 99999999, 12, 150, "1.5.0", "1.50", 150, 0, 2, "1.50"},
    {"a short fraction is padded", 2, 99999999, 12, 0, "12.5", "12.5", 1250, 1, -1, "12.50"},
    {"leading zeros are dropped on leaving", 3, 99999999, 12, 0, "007", "007", 7000, 1, -1, "7.000"},
    {"an empty field becomes zero on leaving", 3, 99999999, 12, 1000, "", "", 0, 1, -1, "0.000"},
    {"zero decimals keep the decimal character", 0, 99999999, 12, 0, "42", "42", 42, 1, -1, "42."},
};

wxString WithDecimal(const char *text, wxUniChar decimal)
{
    wxString written(text);
    // Replaces every point, so "1.5.0" becomes "1,5,0" and still has two decimal characters.
    written.Replace(".", wxString(decimal));
    return written;
}

// Receives the field's callbacks. They are plain static functions, so the object to write to
// travels as the user data pointer and is cast back in each of them.
struct Recorder
{
    int changes = 0;
    int focusOuts = 0;
    int tabs = 0;
    wxString text;
    FixedDecimal value;

    static void Change(void *self, const wxString &text, const FixedDecimal &value)
    {
        auto *r = static_cast<Recorder *>(self);
        ++r->changes;
        r->text = text;
        r->value = value;
    }
    static void FocusOut(void *self) { ++static_cast<Recorder *>(self)->focusOuts; }
    static void Tab(void *self) { ++static_cast<Recorder *>(self)->tabs; }
};

class NumericField : public FieldFrame, public ::testing::WithParamInterface<std::tuple<Typed, char>>
{
protected:
    void SetUp() override { CLanguageManager::GetInstance()->SetDecimalCharacter(std::get<1>(GetParam())); }
    // Dropping the instance keeps a comma set here from reaching later tests.
    void TearDown() override { CLanguageManager::DeleteInstance(); }
};

// Each row runs twice, so the decimal character is added as a word to keep the test names apart; a
// "." or "," itself is not allowed in such a name.
std::string TypedName(const ::testing::TestParamInfo<std::tuple<Typed, char>> &info)
{
    return CaseName(std::get<0>(info.param).what) + (std::get<1>(info.param) == '.' ? "Point" : "Comma");
}
}

TEST_P(NumericField, TypingIsCheckedAndLeavingWritesTheNormalForm)
{
    const Typed &c = std::get<0>(GetParam());
    const wxUniChar decimal = std::get<1>(GetParam());
    auto field = std::make_unique<CCustomNumericalTextCtrl>(frame, wxID_ANY, FixedDecimal(0, c.decimals), c.maximum,
                                                            c.maxLength);
    Recorder recorder;
    field->SetCallbacks(&Recorder::Change, &Recorder::FocusOut, &Recorder::Tab, &recorder);
    // Committing a value makes no change call: the row "1.5.0" has the callbacks set by now and
    // still expects a count of 0.
    field->SetNumericalValue(FixedDecimal(c.start, c.decimals));

    // Unlike ChangeValue, SetValue sends a text event, as typing does.
    field->SetValue(WithDecimal(c.typed, decimal));
    EXPECT_EQ(field->GetValue(), WithDecimal(c.shown, decimal));
    EXPECT_EQ(field->GetNumericalValue(), FixedDecimal(c.mantissa, c.decimals));
    EXPECT_EQ(recorder.changes, c.calls);
    if (c.calls) {
        EXPECT_EQ(recorder.text, WithDecimal(c.shown, decimal));
    }
    if (c.caret >= 0) {
        EXPECT_EQ(field->GetInsertionPoint(), c.caret);
    }

    Focus(field.get(), false);
    EXPECT_EQ(field->GetValue(), WithDecimal(c.normal, decimal));
    // Leaving the field also commits: the normal form is now the text that Escape would return to.
    EXPECT_EQ(field->GetCommittedText(), WithDecimal(c.normal, decimal));
    EXPECT_EQ(recorder.focusOuts, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumericField, ::testing::Combine(::testing::ValuesIn(kTyped),
                                                                 ::testing::Values('.', ',')),
                         TypedName);

class NumericKeys : public FieldFrame
{
};

TEST_F(NumericKeys, EscapeReturnsToTheCommittedTextAndTabCallsBack)
{
    CCustomNumericalTextCtrl field(frame, wxID_ANY, FixedDecimal(0, 2), 99999999, 12);
    Recorder recorder;
    field.SetCallbacks(&Recorder::Change, &Recorder::FocusOut, &Recorder::Tab, &recorder);
    field.SetNumericalValue(FixedDecimal(1250, 2));
    field.SetValue("99.99");
    // The typed value counts at once, in hundredths, although it is not yet committed.
    EXPECT_EQ(field.GetNumericalValue().GetValue(), 9999);

    // Goes back to 12.50, the value last committed with SetNumericalValue, and not to the typed
    // 99.99.
    EXPECT_TRUE(Char(&field, WXK_ESCAPE));
    EXPECT_EQ(field.GetValue(), "12.50");
    EXPECT_EQ(field.GetNumericalValue(), FixedDecimal(1250, 2));
    EXPECT_TRUE(Char(&field, WXK_TAB));
    EXPECT_EQ(recorder.tabs, 1);
    // Escape and Tab are handled by the field itself, an ordinary digit is not.
    EXPECT_FALSE(Char(&field, '7'));
}

TEST_F(NumericKeys, CallbacksNeedUserDataAndAnUncreatedFieldRefusesEverything)
{
    CCustomNumericalTextCtrl field(frame, wxID_ANY, FixedDecimal(0, 2), 99999999, 12);
    Recorder recorder;
    // The call succeeds without user data, but the callbacks then stay silent, as the two counts
    // below show.
    EXPECT_TRUE(field.SetCallbacks(&Recorder::Change, &Recorder::FocusOut, &Recorder::Tab, nullptr));
    field.SetValue("1");
    Focus(&field, false);
    EXPECT_EQ(recorder.changes + recorder.focusOuts, 0);

    // Built with the default constructor and never created, so each setter answers false.
    CCustomNumericalTextCtrl uncreated;
    EXPECT_FALSE(uncreated.SetCallbacks(nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(uncreated.SetNumericalValue(FixedDecimal(1, 2)));
    EXPECT_FALSE(uncreated.SetDecimalNumbers(3));
    EXPECT_FALSE(uncreated.SetMaxValue(5));
    // The constructor with arguments has already created this field, and a further Create is
    // refused.
    EXPECT_FALSE(field.Create(frame, wxID_ANY, FixedDecimal(0, 2), 1, 1));
}

TEST_F(NumericKeys, SettingTheDecimalsRescalesNothing)
{
    CCustomNumericalTextCtrl field(frame, wxID_ANY, FixedDecimal(1250, 2), 99999999, 12);
    EXPECT_EQ(field.GetValue(), "12.50");
    field.SetDecimalNumbers(3);
    EXPECT_EQ(field.GetValue(), "12.50");
    // The digits 1250 are kept and only their scale changes, so the value goes from 12.50 to 1.250
    // while the shown text stays.
    EXPECT_EQ(field.GetNumericalValue(), FixedDecimal(1250, 3));
    EXPECT_TRUE(field.HasFlag(wxTE_RIGHT));
}

TEST_F(NumericKeys, RealKeysAreCheckedAsTheyAreTyped)
{
    CCustomNumericalTextCtrl field(frame, wxID_ANY, FixedDecimal(0, 2), 99999999, 12);
    // Empties the field without a text event, so the keys below are not added to the start value's
    // text.
    field.ChangeValue("");
    frame->Raise();
    field.SetFocus();
    // Simulated keys go to whichever window has the focus, so typing must not begin earlier.
    ASSERT_TRUE(RunUntil([&] { return field.HasFocus(); }));
    wxUIActionSimulator keys;
    // The minus sign is refused, and so is the 5 as a third decimal. That leaves "12.34" with the
    // caret behind its fifth character.
    keys.Text("1-2.345");
    RunUntil([&] { return field.GetValue() == "12.34"; });
    EXPECT_EQ(field.GetValue(), "12.34");
    EXPECT_EQ(field.GetInsertionPoint(), 5);
    EXPECT_EQ(field.GetNumericalValue(), FixedDecimal(1234, 2));
}
