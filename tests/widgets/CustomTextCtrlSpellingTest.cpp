// The in-place text field's spelling over a dictionary that the test writes.
#include "spell/SpellChecker.h"
#include "support/FieldEvents.h"
#include "support/TempDir.h"
#include "support/TestDictionary.h"
#include "widgets/CCustomTextCtrl.h"

#include <wx/menu.h>

#include <memory>

namespace {
// The background that marks a misspelt word. White also stands for a character without a
// background of its own, see Background().
const wxColour kYellow(255, 255, 0);
const wxColour kWhite(255, 255, 255);
using Field = CCustomTextCtrl;

// The dictionary and the checker are set up once for the suite, while the edit menu, which all
// fields share, is built and freed around each test so that no spelling submenu carries over.
class TextSpelling : public FieldFrame
{
public:
    static void SetUpTestSuite()
    {
        FieldFrame::SetUpTestSuite();
        s_folder = std::make_unique<TempDir>();
        TestDictionary::Write(*s_folder, "", "en_US", {"the", "shop", "is", "open", "wool", "socks", "sock"});
        SpellFolders folders;
        folders.searchFolders = {s_folder->Path()};
        // Words added by a test go to a file in the temporary folder, not to the personal
        // dictionary of whoever runs the tests.
        folders.personalDictionary = s_folder->File("tester.dic");
        SpellChecker *checker = SpellChecker::GetInstance();
        checker->SetFolders(folders);
        ASSERT_TRUE(checker->Init());
        ASSERT_TRUE(checker->SetLanguage("en_US"));
    }
    static void TearDownTestSuite()
    {
        // The checker goes before the folder that holds its dictionary files.
        delete SpellChecker::GetInstance();
        s_folder.reset();
        FieldFrame::TearDownTestSuite();
    }

protected:
    void SetUp() override
    {
        const CCustomTextCtrlThreeClick::PicturePair none;
        CCustomTextCtrlThreeClick::InitEditMenu(none, none, none, none, none);
    }
    void TearDown() override { CCustomTextCtrlThreeClick::FreeEditMenu(); }

    // Multi-line, so that the native field keeps character styles.
    std::unique_ptr<Field> Make(bool numeric, const wxString &text)
    {
        auto field = std::make_unique<Field>(frame, wxID_ANY, "", wxDefaultPosition, wxSize(400, 60),
                                             wxTE_MULTILINE | wxTE_RICH, Field::Options{numeric, true, true, true});
        field->ChangeValue(text);
        return field;
    }
    static wxColour Background(Field &field, long position)
    {
        wxTextAttr style;
        field.GetStyle(position, style);
        return style.HasBackgroundColour() ? style.GetBackgroundColour() : kWhite;
    }
    static std::vector<int> Ids(const wxMenu *menu)
    {
        // Separators are listed with their own id, so an index here equals the position in the
        // menu.
        std::vector<int> ids;
        for (const wxMenuItem *item : menu->GetMenuItems())
            ids.push_back(item->GetId());
        return ids;
    }
    static void Command(Field &field, int id)
    {
        // Stands in for a click on a menu item: the event goes straight to the field, so no menu
        // has to pop up and wait for input.
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(&field);
        field.ProcessWindowEvent(command);
    }

    static inline std::unique_ptr<TempDir> s_folder;
};
}

TEST_F(TextSpelling, MarksUnknownWordsOnlyWhileSwitchedOn)
{
    auto field = Make(false, "teh shop is opn");
    field->CheckSpelling();
    EXPECT_EQ(Background(*field, 0), kWhite) << "spelling starts off";
    Command(*field, Field::ID_CHECK_SPELLING);
    EXPECT_TRUE(field->IsSpellChecking());
    // "teh" covers positions 0 to 2 and "opn" 12 to 14. The characters checked next are the spaces
    // at 3 and 11 and letters of "shop" and "is", so a mark must end exactly with its word.
    for (long i : {0L, 1L, 2L, 12L, 13L, 14L})
        EXPECT_EQ(Background(*field, i), kYellow) << i;
    for (long i : {3L, 4L, 7L, 9L, 11L})
        EXPECT_EQ(Background(*field, i), kWhite) << i;
    Command(*field, Field::ID_CHECK_SPELLING);
    EXPECT_EQ(Background(*field, 0), kWhite);
}

TEST_F(TextSpelling, ASeparatorMarksTheWordBeforeIt)
{
    auto field = Make(false, "the shop");
    field->SetSpellChecking(true);
    field->AppendText(" woool");
    EXPECT_EQ(Background(*field, 10), kWhite) << "letters alone check nothing";
    field->AppendText(" ");
    // AppendText alone starts no check; the key release of the separator does. "woool" takes
    // positions 9 to 13, so 10 lies inside it, and 1 lies in the correct "the".
    Key(field.get(), wxEVT_KEY_UP, WXK_SPACE, ' ');
    EXPECT_EQ(Background(*field, 10), kYellow);
    EXPECT_EQ(Background(*field, 1), kWhite);
}

TEST_F(TextSpelling, TheSubmenuSitsOnTopWithItsIds)
{
    auto field = Make(false, "the sokcs");
    field->SetInsertionPoint(6);
    ASSERT_TRUE(field->AddSpellMenu());
    wxMenu *menu = CCustomTextCtrlThreeClick::GetEditMenu();
    EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), Field::ID_SPELLING);
    EXPECT_TRUE(menu->FindItemByPosition(1)->IsSeparator());
    // The submenu and its separator take positions 0 and 1 and push the six edit entries to 2 to
    // 7, with Select All last.
    EXPECT_EQ(menu->FindItemByPosition(7)->GetId(), CCustomTextCtrlThreeClick::ID_SELECT_ALL);
    const wxMenu *spelling = menu->FindItemByPosition(0)->GetSubMenu();
    ASSERT_NE(spelling, nullptr);
    const std::vector<int> ids = Ids(spelling);
    ASSERT_GE(ids.size(), 6u);
    EXPECT_EQ(ids.front(), Field::ID_CHECK_SPELLING);
    EXPECT_EQ(ids[2], Field::ID_SUGGESTION);
    EXPECT_EQ(ids[ids.size() - 2], Field::ID_ADD_WORD);
    EXPECT_EQ(ids.back(), Field::ID_IGNORE_WORD);
    EXPECT_EQ(spelling->FindItem(Field::ID_SUGGESTION)->GetItemLabelText(), "socks");
    EXPECT_TRUE(spelling->FindItem(Field::ID_ADD_WORD)->IsEnabled());

    // A second field's menu replaces the first's; a correct word offers nothing to add.
    auto other = Make(false, "wool");
    other->SetInsertionPoint(1);
    ASSERT_TRUE(other->AddSpellMenu());
    // 8 is the submenu, one separator and the six edit entries; a second submenu stacked on the
    // first would give 10. The submenu is fetched again because the earlier one has been replaced.
    EXPECT_EQ(menu->GetMenuItemCount(), 8u);
    spelling = menu->FindItemByPosition(0)->GetSubMenu();
    EXPECT_FALSE(spelling->FindItem(Field::ID_SUGGESTION)->IsEnabled());
    EXPECT_FALSE(spelling->FindItem(Field::ID_ADD_WORD)->IsEnabled());
    EXPECT_FALSE(spelling->FindItem(Field::ID_IGNORE_WORD)->IsEnabled());

    // In numeric mode neither the submenu nor its separator stays.
    auto number = Make(true, "12");
    EXPECT_FALSE(number->AddSpellMenu());
    EXPECT_EQ(menu->GetMenuItemCount(), 6u);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), CCustomTextCtrlThreeClick::ID_CUT);
}

TEST_F(TextSpelling, ASuggestionReplacesTheLastWordWithTheCaretAtTheEnd)
{
    auto field = Make(false, "wool sokcs");
    field->SetInsertionPointEnd();
    ASSERT_TRUE(field->AddSpellMenu());
    // The command carries just an id, so AddSpellMenu() has to run first to find the word and its
    // suggestions. The caret at 10, right behind "sokcs", still counts as on that word, and
    // marking need not be switched on.
    Command(*field, Field::ID_SUGGESTION);
    EXPECT_EQ(field->GetValue(), "wool socks");
}

TEST_F(TextSpelling, IgnoringAndAddingAWordClearItsMark)
{
    auto field = Make(false, "zorp blarg");
    field->SetSpellChecking(true);
    field->CheckSpelling();
    EXPECT_EQ(Background(*field, 0), kYellow);
    field->SetInsertionPoint(1);
    ASSERT_TRUE(field->AddSpellMenu());
    Command(*field, Field::ID_IGNORE_WORD);
    EXPECT_EQ(Background(*field, 0), kWhite);
    // Position 6 lies in "blarg", which spans 5 to 9: ignoring "zorp" must leave the other mark
    // alone.
    EXPECT_EQ(Background(*field, 6), kYellow);
    field->SetSelection(5, 10);
    ASSERT_TRUE(field->AddSpellMenu());
    Command(*field, Field::ID_ADD_WORD);
    EXPECT_EQ(Background(*field, 6), kWhite);
    // The checker is shared by the suite, so "blarg" stays known after this test; a later one
    // can't use it as a misspelling.
    EXPECT_TRUE(SpellChecker::GetInstance()->IsWordCorrect("blarg"));
}
