// The rich-text editor under the display: its context menu, the changes it registers with the
// program's undo/redo manager, Undo and Redo sent to the main window, the length limit and the
// keypad's decimal key, and its formatting keys against the menu's accelerators.
#include "RichEditorFixture.h"
#include "support/CaseName.h"
#include "support/RunUntil.h"
#include "support/ScriptedPrompt.h"
#include "widgets/ClipboardText.h"
#include "widgets/CustomRichEditorControl.h"
#include "widgets/IdleNarrowing.h"
#include "widgets/MainWindowLink.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/menu.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include <vector>

namespace {
// Stands in for the main window: keeps the ids of the menu commands posted to it.
class CommandRecorder : public wxEvtHandler
{
public:
    CommandRecorder() { Bind(wxEVT_MENU, [this](wxCommandEvent &e) { ids.push_back(e.GetId()); }); }
    std::vector<int> ids;
};

// Closes the colour chooser as Cancel does.
class CancelColour : public wxExpectModalBase<wxColourDialog, CancelColour>
{
protected:
    int OnInvoked(wxColourDialog *) const override { return wxID_CANCEL; }
};

class RichEditor : public RichEditorFixture
{
protected:
    RichEditor() : editor(new CustomRichEditorControl(frame, {}, "", wxDefaultPosition, wxSize(500, 300))) {}

    wxRichTextAttr At(long position)
    {
        wxRichTextAttr attributes;
        editor->GetStyle(position, attributes);
        return attributes;
    }
    void Key(wxEventType type, int code, wxChar unicode)
    {
        wxKeyEvent key(type);
        key.m_keyCode = code;
        key.m_uniChar = unicode;
        key.SetEventObject(editor);
        editor->ProcessWindowEvent(key);
    }

    CustomRichEditorControl *editor;
};
}

TEST_F(RichEditor, ContextMenuHoldsTheEditCommandsWithTheirShortcuts)
{
    const wxMenu *menu = editor->GetContextMenu();
    ASSERT_TRUE(menu);
    std::vector<std::pair<int, wxString>> items;
    for (const wxMenuItem *item : menu->GetMenuItems())
        items.emplace_back(item->GetId(), item->IsSeparator() ? wxString("-") : item->GetItemLabel());
    const std::vector<std::pair<int, wxString>> expected = {
        {1000, "Undo\tCtrl+Z"}, {1001, "Redo\tCtrl+Y"},    {wxID_SEPARATOR, "-"},     {1002, "Cut\tCtrl+X"},
        {1003, "Copy\tCtrl+C"}, {1004, "Paste\tCtrl+V"},   {1005, "Delete\tDel"},     {wxID_SEPARATOR, "-"},
        {1006, "Select All\tCtrl+A"}};
    EXPECT_EQ(items, expected);
    EXPECT_EQ(editor->GetId(), 1501);
    EXPECT_EQ(editor->EnablePopupMenuItem(1002, true), WL_FAILED) << "already enabled";
    EXPECT_EQ(editor->EnablePopupMenuItem(1002, false), WL_OK);
    EXPECT_FALSE(menu->IsEnabled(1002));
}

TEST_F(RichEditor, SizeOrColourOfASelectionIsOneActionWithoutSelectionNone)
{
    editor->WriteText("one two");
    editor->SetSelection(0, 3);
    editor->ChangeFontSize(20);
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_EQ(At(1).GetFontSize(), 20);
    EXPECT_NE(At(5).GetFontSize(), 20);
    EXPECT_EQ(editor->GetStringSelection(), "one") << "the selection stays";

    wxTEST_DIALOG(editor->ApplyTextColour(), CancelColour());
    EXPECT_EQ(UndoCount(), 1u) << "a cancelled colour changes nothing";
    editor->ApplyTextColour(*wxRED);
    EXPECT_EQ(UndoCount(), 2u);
    EXPECT_EQ(At(2).GetTextColour(), *wxRED);

    editor->SelectNone();
    editor->SetInsertionPointEnd();
    editor->ChangeFontSize(30);
    editor->ApplyTextColour(*wxGREEN);
    EXPECT_EQ(UndoCount(), 2u);
    EXPECT_EQ(editor->GetValue(), "one two");
    EXPECT_EQ(editor->GetDefaultStyleEx().GetTextColour(), *wxGREEN) << "what is typed next takes it";
}

TEST_F(RichEditor, UndoReplaysOneStepOfTheEditorsOwnHistory)
{
    editor->WriteText("one two");
    editor->SetSelection(0, 3);
    editor->ChangeFontSize(20);
    ASSERT_EQ(manager->Undo(), WL_OK);
    EXPECT_NE(At(1).GetFontSize(), 20);
    EXPECT_EQ(editor->GetValue(), "one two");
    ASSERT_EQ(manager->Redo(), WL_OK);
    EXPECT_EQ(At(1).GetFontSize(), 20);
}

TEST_F(RichEditor, CtrlZAndCtrlYRunTheMainWindowsUndoAndRedo)
{
    CommandRecorder mainWindow;
    MainWindowLink::Install(nullptr, &mainWindow);
    // As the toolkit dispatches a key: the editor's shortcut table turns it into a menu command.
    for (const int letter : {'Z', 'Y'}) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = letter;
        key.SetControlDown(true);
        const int command = editor->GetAcceleratorTable()->GetCommand(key);
        ASSERT_NE(command, -1) << char(letter);
        wxCommandEvent menu(wxEVT_MENU, command);
        editor->ProcessWindowEvent(menu);
    }
    wxTheApp->ProcessPendingEvents(); // the posted commands reach the main window
    MainWindowLink::Install(nullptr, nullptr);
    EXPECT_EQ(mainWindow.ids, (std::vector<int>{98, 99}));
    EXPECT_EQ(UndoCount(), 0u) << "the editor registers nothing for them";
}

// The limit refuses what would pass it and keeps what is there.
struct LimitCase
{
    const char *name;
    const char *text; // written before, whatever its length
    long selectFrom, selectTo; // -1: the caret at the end
    const char *typed; // typed key by key, or pasted when paste is set
    bool paste;
    const char *result;
    size_t told; // questions asked
};

class RichEditorLimit : public RichEditor, public ::testing::WithParamInterface<LimitCase>
{
};

TEST_P(RichEditorLimit, RefusesWhatPassesItAndKeepsWhatIsThere)
{
    const LimitCase &c = GetParam();
    ScriptedPrompt prompt({UserPrompt::Ok, UserPrompt::Ok});
    editor->maxLength = 5;
    editor->WriteText(c.text);
    Key(wxEVT_KEY_UP, 'A', 'a');
    if (c.selectFrom >= 0)
        editor->SetSelection(c.selectFrom, c.selectTo);
    if (c.paste) {
        ASSERT_TRUE(PutClipboardText(c.typed));
        editor->Paste();
    } else {
        for (const char *k = c.typed; *k; ++k) {
            Key(wxEVT_KEY_DOWN, wxToupper(*k), *k);
            Key(wxEVT_CHAR, *k, *k);
            Key(wxEVT_KEY_UP, wxToupper(*k), *k);
        }
    }
    EXPECT_EQ(editor->GetValue(), c.result);
    EXPECT_EQ(prompt.asked.size(), c.told);
    if (c.told) {
        EXPECT_EQ(prompt.asked[0], "This text can hold at most 5 characters. What you typed or pasted was not added.");
    }
}

const LimitCase kLimitCases[] = {
    {"TypingUpToTheLimit", "abc", -1, -1, "de", false, "abcde", 0},
    {"TypingPastTheLimitIsToldOnce", "abcd", -1, -1, "xyz", false, "abcdx", 1},
    {"TypingInTheMiddleAtTheLimit", "abcde", 2, 2, "x", false, "abcde", 1},
    {"TypingOverASelection", "abcde", 1, 3, "x", false, "axde", 0},
    {"LongerTextStaysWhole", "abcdefgh", -1, -1, "x", false, "abcdefgh", 1},
    {"PastingThatFits", "abc", -1, -1, "de", true, "abcde", 0},
    {"PastingPastTheLimit", "abc", -1, -1, "defg", true, "abc", 1},
    {"PastingOverASelection", "abcde", 0, 3, "xyz", true, "xyzde", 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, RichEditorLimit, ::testing::ValuesIn(kLimitCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(RichEditor, TheKeypadsDecimalKeyTypesNothing)
{
    Key(wxEVT_CHAR, '1', '1');
    Key(wxEVT_CHAR, WXK_NUMPAD_DECIMAL, '.');
    Key(wxEVT_CHAR, '5', '5');
    EXPECT_EQ(editor->GetValue(), "15");
    EXPECT_EQ(UndoCount(), 2u) << "each typed character is one action";
}

namespace {
struct FormattingKey
{
    const char *what;
    int key;
    bool (wxRichTextCtrl::*applied)();
};

const FormattingKey kFormattingKeys[] = {
    {"bold", 'b', &wxRichTextCtrl::IsSelectionBold},
    {"italic", 'i', &wxRichTextCtrl::IsSelectionItalics},
    {"underline", 'u', &wxRichTextCtrl::IsSelectionUnderlined},
};

// The editor in a frame whose menu has commands on the same keys (Publish is Ctrl+B in the main
// window), beside a button.
class FormattingKeys : public RichEditorFixture, public ::testing::WithParamInterface<FormattingKey>
{
protected:
    FormattingKeys()
    {
        auto *menu = new wxMenu;
        menu->Append(19, "Publish\tCtrl+B");
        menu->Append(20, "Other\tCtrl+I");
        menu->Append(21, "More\tCtrl+U");
        auto *bar = new wxMenuBar;
        bar->Append(menu, "File");
        frame->SetMenuBar(bar);
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent &e) { commands.push_back(e.GetId()); });
        editor = new CustomRichEditorControl(frame, {}, "Hollow Oak", wxDefaultPosition, wxSize(500, 200));
        button = new wxButton(frame, wxID_ANY, "Elsewhere", wxPoint(0, 220));
        frame->Show();
        frame->Raise();
    }
    // A real key press with Ctrl, sent to whatever has the focus.
    void PressWithCtrl(wxWindow *focus, int key)
    {
        focus->SetFocus();
        ASSERT_TRUE(RunUntil([&] { return focus->HasFocus(); }, 20000));
        wxUIActionSimulator user;
        user.Char(key, wxMOD_CONTROL);
    }

    CustomRichEditorControl *editor = nullptr;
    wxButton *button = nullptr;
    std::vector<int> commands;
};
}

TEST_P(FormattingKeys, GoToTheFocusedEditorAndElsewhereToTheMenu)
{
    const FormattingKey &c = GetParam();
    editor->SelectAll();
    PressWithCtrl(editor, c.key);
    RunUntil([&] { return (editor->*c.applied)() || !commands.empty(); }, 20000);
    EXPECT_TRUE((editor->*c.applied)());
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(editor->GetValue(), "Hollow Oak");

    PressWithCtrl(button, c.key);
    EXPECT_TRUE(RunUntil([&] { return commands.size() == 1; }, 20000));
}

INSTANTIATE_TEST_SUITE_P(Keys, FormattingKeys, ::testing::ValuesIn(kFormattingKeys),
                         NameFromField<&FormattingKey::what>());

// The toolkit lays the editor's text out from its idle handler: a task's progress window, which
// narrows the idle turns, must not stop it.
TEST_F(RichEditor, HasItsIdleTurnsWhileATaskNarrowsThem)
{
    const IdleNarrowing narrowed;
    int turns = 0;
    editor->Bind(wxEVT_IDLE, [&turns](wxIdleEvent &event) {
        ++turns;
        event.Skip();
    });
    for (int turn = 0; turn < 3; ++turn)
        wxTheApp->ProcessIdle();
    EXPECT_GT(turns, 0);
}
