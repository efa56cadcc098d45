// Spell marks and menus of the rich-text editor over Debian's en_US dictionary.
#include "RichEditorFixture.h"
#include "widgets/CRichTextHtmlConverter.h"
#include "widgets/CustomRichEditorControl.h"

#include <wx/menu.h>

namespace {
const wxColour kYellow(255, 255, 0);
const wxColour kWhite(255, 255, 255);

class RichEditorSpelling : public RichEditorFixture
{
protected:
    RichEditorSpelling() : editor(new CustomRichEditorControl(frame, {}, "", wxDefaultPosition, wxSize(500, 300))) {}

    // Reads the style in force at one character. A position without a background of its own counts
    // as white, so a mark that was removed and one that was never set compare alike.
    wxColour Background(long position)
    {
        wxRichTextAttr attributes;
        editor->GetStyle(position, attributes);
        return attributes.HasBackgroundColour() ? attributes.GetBackgroundColour() : kWhite;
    }
    // Flattens a menu into plain strings in menu order, with "-" for a separator. GetItemLabelText
    // drops mnemonics and accelerators, so the expected labels can be written without them.
    std::vector<wxString> Labels(const wxMenu *menu)
    {
        std::vector<wxString> labels;
        for (const wxMenuItem *item : menu->GetMenuItems())
            labels.push_back(item->IsSeparator() ? wxString("-") : item->GetItemLabelText());
        return labels;
    }
    // Sends the menu command straight to the editor, as if the item had been picked. No menu has
    // to be open, and the handler has finished when this returns, so the effect can be checked on
    // the next line.
    void Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(editor);
        editor->ProcessWindowEvent(command);
    }

    CustomRichEditorControl *editor;
};
}

TEST_F(RichEditorSpelling, MarksOnlyTheLettersOfAMisspeltWordAndClearsWhenSwitchedOff)
{
    editor->WriteText("teh shop is open");
    editor->SetSpellChecking(true);
    editor->CheckSpelling();
    // "teh" holds positions 0 to 2. The whole text is 16 characters long, so the second loop runs
    // from the blank at 3 to the last letter at 15.
    for (long i = 0; i < 3; ++i)
        EXPECT_EQ(Background(i), kYellow) << i;
    for (long i = 3; i < 16; ++i)
        EXPECT_EQ(Background(i), kWhite) << i;

    editor->SetSpellChecking(false);
    // The text is not changed in between, so the marks from the first check must go away through
    // these two calls alone.
    editor->CheckSpelling();
    for (long i = 0; i < 16; ++i)
        EXPECT_EQ(Background(i), kWhite) << i;
}

TEST_F(RichEditorSpelling, ASeparatorKeyChecksTheWordsAroundTheCaret)
{
    editor->SetSpellChecking(true);
    editor->WriteText("the shopp");
    // "shopp" holds positions 4 to 8, so 6 lies inside it, 9 is the blank written next and 1 lies
    // inside "the".
    EXPECT_EQ(Background(6), kWhite) << "letters alone check nothing";
    editor->WriteText(" ");
    // WriteText puts the blank into the text without any key event, so the release that normally
    // follows typing is built by hand. Both the key code and the character are filled in, since a
    // handler may look at either.
    wxKeyEvent release(wxEVT_KEY_UP);
    release.m_keyCode = WXK_SPACE;
    release.m_uniChar = ' ';
    editor->ProcessWindowEvent(release);
    EXPECT_EQ(Background(6), kYellow);
    EXPECT_EQ(Background(9), kWhite) << "the blank after it";
    EXPECT_EQ(Background(1), kWhite);
}

// The mark is a background colour in the editor's own text attributes, so a save that wrote every
// attribute would put it in the HTML. The expected string has no inner span and no style at all.
TEST_F(RichEditorSpelling, MarksAreNotStored)
{
    editor->WriteText("teh shop");
    editor->SetSpellChecking(true);
    editor->CheckSpelling();
    EXPECT_EQ(CRichTextHtmlConverter::GetInstance()->SaveHtml(editor), "<span>teh shop</span>");
}

TEST_F(RichEditorSpelling, TheSubmenuOffersAtMostFiveSuggestionsForAMisspeltWord)
{
    // Spell checking is still off here, which is why the first label is "Check Spelling"; with it
    // on, the menu starts with "Done".
    editor->WriteText("I like teh");
    ASSERT_EQ(editor->AppendSpellMenu(), WL_OK);
    const wxMenuItem *spelling = editor->GetContextMenu()->FindItem(CustomRichEditorControl::ID_SPELLING);
    ASSERT_TRUE(spelling && spelling->GetSubMenu());
    EXPECT_EQ(editor->GetContextMenu()->GetMenuItems().GetFirst()->GetData(), spelling);
    const std::vector<wxString> labels = Labels(spelling->GetSubMenu());
    // Five fixed entries and at least one suggestion make six. This has to stop the test before
    // the subtraction below, because an unsigned size smaller than 5 would wrap round to a huge
    // number.
    ASSERT_GE(labels.size(), 6u);
    EXPECT_EQ(labels[0], "Check Spelling");
    const size_t suggestions = labels.size() - 5; // toggle, two separators, Add Word, Ignore Word
    EXPECT_GE(suggestions, 1u);
    EXPECT_LE(suggestions, 5u);
    EXPECT_TRUE(spelling->GetSubMenu()->IsEnabled(CustomRichEditorControl::ID_ADD_WORD));
    EXPECT_TRUE(spelling->GetSubMenu()->IsEnabled(CustomRichEditorControl::ID_IGNORE_WORD));

    ASSERT_EQ(editor->AppendSpellMenu(), WL_OK) << "built again, not twice";
    size_t spellingItems = 0;
    // The comparison adds 0 or 1 for each entry, so a second call that appended another submenu
    // would give 2. The total of 11 below counts separators too.
    for (const wxMenuItem *item : editor->GetContextMenu()->GetMenuItems())
        spellingItems += item->GetId() == CustomRichEditorControl::ID_SPELLING;
    EXPECT_EQ(spellingItems, 1u);
    EXPECT_EQ(editor->GetContextMenu()->GetMenuItemCount(), 11u);
}

TEST_F(RichEditorSpelling, ACorrectWordDisablesAddAndIgnore)
{
    editor->WriteText("the");
    editor->SetSpellChecking(true);
    ASSERT_EQ(editor->FillSpellMenu(), WL_OK);
    const wxMenu *menu = editor->GetSpellMenu();
    // A correct word has no suggestions, yet the menu keeps its shape: a disabled line takes their
    // place, and the two word commands stay visible but cannot be picked.
    EXPECT_EQ(Labels(menu), (std::vector<wxString>{"Done", "-", "No Spelling Suggestions", "-", "Add Word", "Ignore Word"}));
    EXPECT_FALSE(menu->IsEnabled(CustomRichEditorControl::ID_SPELL_ADD_WORD));
    EXPECT_FALSE(menu->IsEnabled(CustomRichEditorControl::ID_SPELL_IGNORE_WORD));
    EXPECT_FALSE(menu->IsEnabled(CustomRichEditorControl::ID_SPELL_SUGGESTION));
}

TEST_F(RichEditorSpelling, ASuggestionReplacesTheLastWordOfTheText)
{
    // WriteText leaves the caret behind "teh", which makes it the word the menu is filled for.
    editor->WriteText("I like teh");
    editor->SetSpellChecking(true);
    ASSERT_EQ(editor->FillSpellMenu(), WL_OK);
    const wxMenuItem *first = editor->GetSpellMenu()->FindItem(CustomRichEditorControl::ID_SPELL_SUGGESTION);
    ASSERT_TRUE(first && first->IsEnabled());
    // The replacement is read from the menu instead of being written here, because the dictionary
    // decides which suggestion comes first. It must be copied before the command runs, as the
    // command may rebuild the menu.
    const wxString replacement = first->GetItemLabelText();
    Command(CustomRichEditorControl::ID_SPELL_SUGGESTION);
    EXPECT_EQ(editor->GetValue(), "I like " + replacement);
    EXPECT_EQ(UndoCount(), 1u);
}

TEST_F(RichEditorSpelling, IgnoreWordClearsTheMarkOfTheWordBeforeTheCaret)
{
    editor->WriteText("my zorblax");
    editor->SetSpellChecking(true);
    editor->CheckSpelling();
    // "my zorblax" has the made-up word at positions 3 to 9, so 4 is its second letter.
    EXPECT_EQ(Background(4), kYellow);
    ASSERT_EQ(editor->FillSpellMenu(), WL_OK);
    Command(CustomRichEditorControl::ID_SPELL_IGNORE_WORD);
    EXPECT_EQ(Background(4), kWhite);
    // Asked in capitals and through the shared checker, not the editor: ignoring "zorblax" must
    // hold for other letter cases as well.
    EXPECT_TRUE(SpellChecker::GetInstance()->IsWordCorrect("ZORBLAX"));
}

TEST_F(RichEditorSpelling, TheToggleItemFlipsSpellChecking)
{
    editor->WriteText("teh");
    // Unlike the tests that call SetSpellChecking, this one never calls CheckSpelling. The command
    // itself has to mark the text when it switches on and clear it when it switches off.
    Command(CustomRichEditorControl::ID_TOGGLE_SPELLING);
    EXPECT_TRUE(editor->IsSpellChecking());
    EXPECT_EQ(Background(0), kYellow);
    Command(CustomRichEditorControl::ID_TOGGLE_SPELLING);
    EXPECT_FALSE(editor->IsSpellChecking());
    EXPECT_EQ(Background(0), kWhite);
}
