// A page editor in the real main window: when its content reaches the pages manager, what Tab
// does, and what a page that could not be made still does; and the collection's refusals.
#include "PagesPanelFixture.h"
#include "catalogue/ProjectChangeCounter.h"
#include "widgets/CCustomTimer.h"
#include "widgets/MainWindowLink.h"

#include <wx/uiaction.h>

namespace {
// A new shop with the static page "About Us" (id 4) selected, its editor holding the focus.
class PageEditor : public PagesPanelFixture
{
protected:
    void SetUp() override
    {
        PagesPanelFixture::SetUp();
        ASSERT_EQ(pages->CreateNewShop(), 0);
        ASSERT_EQ(pages->AddStaticPage("About Us", about), 0);
        ASSERT_TRUE(collection->AddStaticPage(about, "About Us", 3));
        ASSERT_TRUE(FocusEditor(3));
    }
    // Types into the focused editor and waits until its text ends with what was typed.
    void Type(const char *text)
    {
        wxUIActionSimulator keys;
        keys.Text(text);
        RunUntil([&] { return EditorAt(3)->GetValue().EndsWith(text); });
    }

    int about = -1;
};
}

TEST_F(PageEditor, TypedTextReachesThePagesManagerWholeWhenTheFocusLeaves)
{
    Type("Hello");
    EXPECT_EQ(EditorAt(3)->GetValue(), "Hello");
    EXPECT_EQ(ContentOf(about), "") << "nothing arrives while the editor has the focus";
    ASSERT_TRUE(FocusList());
    EXPECT_EQ(ContentOf(about), "<span>Hello</span>");
}

// The save command's own case (a store with its file) is PageSave's.
TEST_F(PageEditor, AutoSaveTakesWhatIsTypedBeforeItReads)
{
    Type("Draft two");
    m_window->GetAutoSaveTimer()->Notify();
    EXPECT_EQ(ContentOf(about), "<span>Draft two</span>");
    EXPECT_EQ(wxWindow::FindFocus(), EditorAt(3));
}

TEST_F(PageEditor, AnEmptiedEditorStoresAnEmptyContent)
{
    ASSERT_EQ(pages->SetContentById(about, "<span>Old text</span>"), 0);
    ASSERT_TRUE(collection->SetPageContent(about, "<span>Old text</span>"));
    EditorAt(3)->SelectAll();
    wxUIActionSimulator().Char(WXK_BACK);
    ASSERT_TRUE(RunUntil([&] { return EditorAt(3)->GetValue().empty(); }));
    ASSERT_TRUE(FocusList());
    EXPECT_EQ(ContentOf(about), "");
}

TEST_F(PageEditor, LeavingWithoutTypingLeavesTheProjectUnmodified)
{
    const wxString stored = "<span><span style=\"font-size:12px;\">Hello<br /></span>"
                            "<span style=\"font-size:18px;color:#FF0000;\">big</span></span>";
    ASSERT_TRUE(FocusList());
    ASSERT_EQ(pages->SetContentById(about, stored), 0);
    ASSERT_TRUE(collection->SetPageContent(about, stored));
    ASSERT_TRUE(FocusEditor(3));
    const unsigned long long before = ProjectChangeCounter::Value();
    ASSERT_TRUE(FocusList());
    EXPECT_EQ(ProjectChangeCounter::Value(), before) << ContentOf(about);
}

TEST_F(PageEditor, APushForAPageTheManagerNoLongerKnowsChangesNothing)
{
    ASSERT_EQ(pages->RemovePage(about), 0);
    Type("Lost");
    const auto before = pages->GetPages();
    EXPECT_FALSE(PageAt(3)->StoreContent());
    ASSERT_TRUE(FocusList());
    EXPECT_EQ(pages->GetPages().size(), before.size());
    EXPECT_EQ(EditorAt(3)->GetValue(), "Lost") << "the editor keeps its text";
}

TEST_F(PageEditor, TabChangesNeitherTextNorFocus)
{
    Type("ab");
    wxUIActionSimulator keys;
    keys.Char(WXK_TAB);
    // A key after the Tab shows when the Tab has been handled: it lands beside "ab" only if the
    // Tab neither wrote into the text nor took the focus away.
    Type("c");
    EXPECT_EQ(EditorAt(3)->GetValue(), "abc");
    EXPECT_EQ(wxWindow::FindFocus(), EditorAt(3));
}

TEST_F(PageEditor, CreateTwiceAnswersFalse)
{
    EXPECT_FALSE(PageAt(3)->Create(book, about, toolbarPanel));
    EXPECT_EQ(PageAt(3)->GetPageId(), about);
}

TEST_F(PageEditor, AnEditorWithoutItsPicturesTakesItsPlaceAndAnswersFalse)
{
    // With no skin to take pictures from, the editor cannot be made.
    MainWindowLink::Install(nullptr, m_window.get());
    int id = -1;
    ASSERT_EQ(pages->AddStaticPage("Contact", id), 0);
    EXPECT_TRUE(collection->AddStaticPage(id, "Contact", 3));
    MainWindowLink::Install(m_window.get(), m_window.get());
    EXPECT_EQ(list->GetString(4), "Contact");
    EXPECT_EQ(book->GetPageText(4), "Contact");
    CStaticPage *page = collection->FindPage(id);
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->IsInitialized());
    EXPECT_FALSE(page->SetContent("<span>x</span>"));
    EXPECT_FALSE(page->ShowToolbar(true));
    EXPECT_FALSE(collection->ChangeSkin()) << "the pass stops at it";
    EXPECT_FALSE(collection->ChangeLanguage());
    EXPECT_TRUE(collection->ShowToolbar(3)) << "the other editors are still shown as chosen";
}

TEST_F(PageEditor, RefusesPositionsWithoutAPage)
{
    const int selected = list->GetSelection();
    EXPECT_FALSE(collection->SetSelectedListBoxPage(-1));
    EXPECT_FALSE(collection->SetSelectedNotebookPage(-1));
    EXPECT_FALSE(collection->ShowToolbar(9));
    EXPECT_EQ(list->GetSelection(), selected);
    EXPECT_TRUE(PageAt(3)->GetEditorView()->IsShown()) << "no visibility changed";
    EXPECT_FALSE(collection->SetPageContent(77, "<span>x</span>"));
}

TEST(StaticPagesCollection, AnswersFalseUntilBoundToBothControls)
{
    CStaticPagesCollection collection;
    EXPECT_FALSE(collection.Init(nullptr, nullptr, nullptr));
    EXPECT_FALSE(collection.IsInitialized());
    EXPECT_FALSE(collection.Clear());
    EXPECT_FALSE(collection.AddStaticPage(4, "About", 3));
    EXPECT_FALSE(collection.DelStaticPage(4, 0));
    EXPECT_FALSE(collection.MovePageUp(1));
    EXPECT_FALSE(collection.ChangePageName(0, "x"));
    EXPECT_FALSE(collection.ShowToolbar(0));
    EXPECT_FALSE(collection.ModifyPoPUpMenu(1000, true));
    EXPECT_FALSE(collection.StoreFocusedContent());
}
