/*
 * Checks a text control that shows one star for each character while GetPassword gives back what
 * was typed. A table of key cases fills the field, sets the caret or selection, sends the keys and
 * compares password, stars and selection, since a wrong position in one text would damage the
 * other. Separate tests cover the clipboard, the switch between plain and masked text, and a
 * change made through the base class. The last two simulate real keys, so the field must have the
 * focus before typing starts.
 */
#include "support/CaseName.h"
#include "support/FieldEvents.h"
#include "support/RunUntil.h"
#include "settings/ui/vtPasswordCtrl.h"

#include <wx/clipbrd.h>
#include <wx/uiaction.h>

#include <memory>
#include <vector>

namespace {
struct Press
{
    int code;
    int modifiers;
};

struct KeyCase
{
    const char *what;
    const char *start;
    long from, to; // caret (from == to) or selection before the keys
    std::vector<Press> keys;
    const char *password;
    long selectedFrom, selectedTo; // afterwards; equal: the caret
};

// The shift cases start at caret 5: two steps left keep the anchor there and move the other end to
// 3, and GetSelection gives the lower end first, so 3, 5. A plain left then collapses the
// selection to its left edge, 3, rather than stepping on to 2. The control key case starts with
// both letters selected, so a cut or a typed c would change the text.
const KeyCase kKeys[] = {
    {"typing", "", 0, 0, {{'a', 0}, {'b', 0}, {'c', 0}}, "abc", 3, 3},
    {"blanks are kept", "a", 1, 1, {{' ', 0}, {' ', 0}}, "a  ", 3, 3},
    {"backspace at the start", "abc", 0, 0, {{WXK_BACK, 0}}, "abc", 0, 0},
    {"backspace in the middle", "abc", 2, 2, {{WXK_BACK, 0}}, "ac", 1, 1},
    {"backspace removes a selection", "abcd", 1, 3, {{WXK_BACK, 0}}, "ad", 1, 1},
    {"delete at the end", "abc", 3, 3, {{WXK_DELETE, 0}}, "abc", 3, 3},
    {"delete at the start", "abc", 0, 0, {{WXK_DELETE, 0}}, "bc", 0, 0},
    {"a selection replaced", "abcdef", 1, 3, {{'x', 0}}, "axdef", 2, 2},
    {"shift left twice", "abcdef", 5, 5, {{WXK_LEFT, wxMOD_SHIFT}, {WXK_LEFT, wxMOD_SHIFT}}, "abcdef", 3, 5},
    {"left after a shift selection", "abcdef", 5, 5,
     {{WXK_LEFT, wxMOD_SHIFT}, {WXK_LEFT, wxMOD_SHIFT}, {WXK_LEFT, 0}}, "abcdef", 3, 3},
    {"home and end", "abc", 1, 1, {{WXK_END, 0}, {'x', 0}, {WXK_HOME, 0}, {'y', 0}}, "yabcx", 1, 1},
    {"control keys insert nothing", "ab", 0, 2,
     {{WXK_CONTROL_C, wxMOD_CONTROL}, {WXK_CONTROL_X, wxMOD_CONTROL}, {WXK_CONTROL_Z, wxMOD_CONTROL},
      {'c', wxMOD_CONTROL}},
     "ab", 0, 2},
    {"control a selects everything", "abc", 1, 1, {{WXK_CONTROL_A, wxMOD_CONTROL}}, "abc", 0, 3},
};

class PasswordField : public FieldFrame
{
protected:
    void SetUp() override { field = std::make_unique<vtPasswordCtrl>(frame, wxID_ANY); }
    static void SetClipboard(const wxString &text)
    {
        ASSERT_TRUE(wxTheClipboard->Open());
        // The clipboard takes ownership of the data object, so it is not deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
    // Gives an empty string when the clipboard cannot be opened, so a comparison with known text
    // fails rather than passes.
    static wxString Clipboard()
    {
        wxTextDataObject data;
        if (wxTheClipboard->Open()) {
            wxTheClipboard->GetData(data);
            wxTheClipboard->Close();
        }
        return data.GetText();
    }
    std::unique_ptr<vtPasswordCtrl> field;
};

class PasswordKeys : public PasswordField, public ::testing::WithParamInterface<KeyCase>
{
};
}

TEST_P(PasswordKeys, KeepThePasswordAndTheStarsInStep)
{
    const KeyCase &c = GetParam();
    int changes = 0;
    field->Bind(wxEVT_TEXT, [&changes](wxCommandEvent &) { ++changes; });
    field->SetValue(c.start);
    field->SetSelection(c.from, c.to);
    for (const Press &press : c.keys)
        Char(field.get(), press.code, press.modifiers);
    EXPECT_EQ(field->GetPassword(), c.password);
    EXPECT_EQ(field->GetValue(), wxString('*', wxString(c.password).length()));
    long from = 0, to = 0;
    field->GetSelection(&from, &to);
    EXPECT_EQ(from, c.selectedFrom);
    EXPECT_EQ(to, c.selectedTo);
    EXPECT_EQ(changes, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PasswordKeys, ::testing::ValuesIn(kKeys), NameFromField<&KeyCase::what>());

TEST_F(PasswordField, PasteGoesIntoThePasswordAndCopyOrCutPutNothingOnTheClipboard)
{
    SetClipboard("wxyz");
    field->SetValue("abc");
    field->SetInsertionPoint(1);
    Char(field.get(), WXK_CONTROL_V, wxMOD_CONTROL);
    EXPECT_EQ(field->GetPassword(), "awxyzbc");
    EXPECT_EQ(field->GetValue(), "*******");
    // Four characters pasted at 1 give a + wxyz + bc, with the caret at 1 + 4 = 5.
    EXPECT_EQ(field->GetInsertionPoint(), 5);

    SetClipboard("before");
    // Selects the whole text; without a selection CanCopy and CanCut would be false for any text
    // control.
    field->SetSelection(-1, -1);
    EXPECT_FALSE(field->CanCopy());
    EXPECT_FALSE(field->CanCut());
    field->Copy();
    field->Cut();
    Char(field.get(), WXK_CONTROL_C, wxMOD_CONTROL);
    Char(field.get(), WXK_CONTROL_X, wxMOD_CONTROL);
    EXPECT_EQ(Clipboard(), "before");
    EXPECT_EQ(field->GetPassword(), "awxyzbc");
}

TEST_F(PasswordField, SwitchingBetweenPlainAndMaskedKeepsWhatWasTyped)
{
    int changes = 0;
    field->Bind(wxEVT_TEXT, [&changes](wxCommandEvent &) { ++changes; });
    field->SetValue("secret");
    EXPECT_EQ(field->GetValue(), "******");
    field->ShowPassword(true);
    EXPECT_EQ(field->GetValue(), "secret");
    EXPECT_EQ(changes, 0);
    field->ShowPassword(true);
    field->AppendText("s ");
    EXPECT_EQ(field->GetPassword(), "secrets ");
    field->ShowPassword(false);
    EXPECT_EQ(field->GetValue(), "********");
    EXPECT_EQ(field->GetPassword(), "secrets ");
    // Masking a field that is already masked must not read its text again, or the eight stars
    // would become the password.
    field->ShowPassword(false);
    EXPECT_EQ(field->GetPassword(), "secrets ");
}

TEST_F(PasswordField, ANativeChangeWhileMaskedIsUndoneAndGoesNoFurther)
{
    field->SetValue("pw");
    wxString seen = "none";
    frame->Bind(wxEVT_TEXT, [&seen](wxCommandEvent &event) { seen = event.GetString(); });
    // The qualified call goes past the control's own SetValue and changes the native text
    // directly. A text event normally travels up to the frame, so seen staying at none shows that
    // it was stopped.
    field->wxTextCtrl::SetValue("dropped");
    EXPECT_EQ(seen, "none");
    EXPECT_EQ(field->GetValue(), "**");
    EXPECT_EQ(field->GetPassword(), "pw");
}

TEST_F(PasswordField, RealKeysReachThePasswordAndOnlyStarsReachTheScreen)
{
    frame->Raise();
    field->SetFocus();
    ASSERT_TRUE(RunUntil([&] { return field->HasFocus(); }));
    wxUIActionSimulator keys;
    keys.Text("ab c");
    // The backspace must find all four characters: it takes the c, which leaves ab and a blank
    // before the d.
    RunUntil([&] { return field->GetPassword().length() == 4; });
    keys.Char(WXK_BACK);
    keys.Char('c', wxMOD_CONTROL);
    // A key after them shows when they have been handled: Ctrl+C types nothing.
    keys.Text("d");
    RunUntil([&] { return field->GetPassword().EndsWith("d"); });
    EXPECT_EQ(field->GetPassword(), "ab d");
    EXPECT_EQ(field->GetValue(), "****");
}

TEST_F(PasswordField, RealKeysTypedOverASelectionReplaceIt)
{
    frame->Raise();
    field->SetFocus();
    ASSERT_TRUE(RunUntil([&] { return field->HasFocus(); }));
    wxUIActionSimulator keys;
    keys.Text("abc");
    RunUntil([&] { return field->GetPassword().length() == 3; });
    // Only if the select-all is handled before the x does the password become x; otherwise it
    // would be abcx.
    keys.Char('a', wxMOD_CONTROL);
    keys.Text("x");
    RunUntil([&] { return field->GetPassword() == "x"; });
    EXPECT_EQ(field->GetPassword(), "x");
    EXPECT_EQ(field->GetValue(), "*");
}
