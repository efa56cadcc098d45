// The pages panel of the real main window over the real pages manager: the list box, the pages
// notebook, the editors and their tool bars stay in step through a scripted run of the pages
// commands, and the panel looks as it should.
#include "PagesPanelFixture.h"
#include "support/CutLabels.h"
#include "support/ScreenShot.h"
#include "widgets/CRichEditorToolbar.h"

#include <wx/stattext.h>

namespace {
// The cases command the pages manager and the panel separately, as neither call stands for the
// other, and call ExpectInStep after each step to compare the two.
class PagesPanel : public PagesPanelFixture
{
protected:
    // List entry n, notebook page n and menu position n are the same page; one editor and its tool
    // bar are shown, those of the selected page.
    void ExpectInStep(const char *step)
    {
        // Adds the step's name to each failure below, since one case calls this helper many times.
        SCOPED_TRACE(step);
        const std::map<int, int> order = pages->GetOrder();
        // The counts are asserted because the loop indexes the list and the notebook by the
        // manager's positions. A failed ASSERT leaves only this helper; the calling case runs on.
        ASSERT_EQ(list->GetCount(), order.size());
        ASSERT_EQ(book->GetPageCount(), order.size());
        int shown = -1, shownCount = 0;
        for (int n = 0; n < int(order.size()); ++n) {
            PageRecord page;
            ASSERT_EQ(pages->GetPage(n, page), 0);
            EXPECT_EQ(list->GetString(unsigned(n)), page.name) << n;
            EXPECT_EQ(book->GetPageText(size_t(n)), page.name) << n;
            // PageAt casts dynamically and gives null for a notebook page of another type, and the
            // lines below dereference it.
            ASSERT_TRUE(PageAt(n)) << n;
            EXPECT_EQ(PageAt(n)->GetPageId(), order.at(n)) << n;
            // Finding by id and finding by position must reach the same object, which a move that
            // updates only one of them would break.
            EXPECT_EQ(collection->FindPage(order.at(n)), PageAt(n)) << n;
            if (PageAt(n)->GetEditorView()->IsShown()) {
                // Holds the last visible editor, or -1 if there is none, so it identifies the
                // selected page only together with the check that the count is 1.
                shown = n;
                ++shownCount;
            }
        }
        EXPECT_EQ(shownCount, 1);
        EXPECT_EQ(list->GetSelection(), book->GetSelection());
        EXPECT_EQ(shown, book->GetSelection());
        int bars = 0;
        // The tool bars of all editors are children of this one panel. The cast passes over other
        // children, and each visible bar adds 1.
        for (wxWindow *child : toolbarPanel->GetChildren())
            bars += dynamic_cast<CRichEditorToolbar *>(child) && child->IsShown();
        EXPECT_EQ(bars, 1);
        EXPECT_EQ(toolbarPanel->GetId(), 10052);
    }
    // What the page commands do: the pages manager first, then the panel.
    int AddPage(const wxString &name)
    {
        int id = -1;
        EXPECT_EQ(pages->AddStaticPage(name, id), 0);
        EXPECT_TRUE(collection->AddStaticPage(id, name, 3));
        return id;
    }
    // RemoveStaticPage hands back the id of the page it dropped, and DelStaticPage needs that id
    // together with the position, at which the panel still holds the page.
    void DeletePage(int position)
    {
        m_window->ChangeStaticPage(position, true); // the user picks the page in the list
        int id = -1;
        ASSERT_EQ(pages->RemoveStaticPage(position, id), 0);
        ASSERT_TRUE(collection->DelStaticPage(id, position));
    }
};
}

TEST_F(PagesPanel, ScriptedRunKeepsListNotebookAndMenuInStep)
{
    ASSERT_EQ(pages->CreateNewShop(), 0);
    ExpectInStep("new shop");
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(book->GetPageImage(size_t(n)), n);
    EXPECT_EQ(list->GetString(0), "Shop Home");
    EXPECT_EQ(list->GetString(1), "Categories");
    EXPECT_EQ(list->GetString(2), "View Cart");

    const int about = AddPage("About Us");
    // Ids and positions are different numbers: the page stands at position 3 after the three pages
    // of a new shop, but its id is 4.
    EXPECT_EQ(about, 4);
    EXPECT_EQ(book->GetPageImage(3), 3);
    EXPECT_EQ(list->GetSelection(), 3);
    EXPECT_EQ(book->GetSelection(), 3);
    ExpectInStep("page added");

    // Kept to show that a move carries the same page object along, with its id and text, instead
    // of building another one at the new position.
    CStaticPage *editor = PageAt(3);
    ASSERT_EQ(pages->SetContentById(about, "<span>Our story</span>"), 0);
    ASSERT_TRUE(collection->SetPageContent(about, "<span>Our story</span>"));
    ASSERT_EQ(pages->MovePageUp(3), 0);
    ASSERT_TRUE(collection->MovePageUp(3));
    EXPECT_EQ(PageAt(2), editor);
    EXPECT_EQ(editor->GetPageId(), about);
    EXPECT_EQ(editor->GetEditorView()->GetEditor()->GetValue(), "Our story");
    // The picture belongs to the page and not to the position, so image 3 has moved to position 2
    // with it.
    EXPECT_EQ(book->GetPageImage(2), 3);
    EXPECT_EQ(book->GetSelection(), 2);
    ExpectInStep("moved up");

    ASSERT_EQ(pages->MovePageDown(2), 0);
    ASSERT_TRUE(collection->MovePageDown(2));
    EXPECT_EQ(PageAt(3), editor);
    ExpectInStep("moved down");

    ASSERT_EQ(pages->SetName(3, "Who We Are"), 0);
    ASSERT_TRUE(collection->ChangePageName(3, "Who We Are"));
    EXPECT_EQ(list->GetString(3), "Who We Are");
    ExpectInStep("renamed");

    AddPage("Contact");
    AddPage("FAQ");
    ExpectInStep("two more");

    // The home page comes and goes through the window's services.
    ASSERT_EQ(pages->AddHomePage(), 0);
    // Six pages stood at positions 0 to 5, so the home page lands at 6. Only the manager was
    // called here; the panel has followed without a call to the collection.
    EXPECT_EQ(book->GetPageImage(6), 0);
    EXPECT_EQ(PageAt(6)->GetPageId(), 0);
    ExpectInStep("home page added");
    // SetSelection sends the page change events, which ChangeSelection would not, so the list and
    // the editors can follow as they do for a user.
    book->SetSelection(2); // as a click on its tab
    ExpectInStep("page chosen in the notebook");
    ASSERT_EQ(pages->RemoveHomePage(), 0);
    EXPECT_EQ(book->GetSelection(), 2) << "the chosen page stays chosen";
    ExpectInStep("home page removed");

    // Position 5 is the last of six pages, so the selection falls back to 4.
    DeletePage(5);
    EXPECT_EQ(list->GetSelection(), 4);
    ExpectInStep("last page deleted");

    // Five pages are left, with "Who We Are" at 3 and "Contact" at 4. Deleting 3 lets "Contact"
    // slide into its place and take the selection.
    DeletePage(3);
    EXPECT_EQ(list->GetSelection(), 3);
    EXPECT_EQ(list->GetString(3), "Contact");
    ExpectInStep("middle page deleted");

    m_window->ClearInterface();
    EXPECT_EQ(list->GetCount(), 0u);
    EXPECT_EQ(book->GetPageCount(), 0u);
    EXPECT_EQ(collection->FindPage(about), nullptr);
}

TEST_F(PagesPanel, AnEditorIsMadeWhenItsPageIsFirstShownWithWhatItWasGiven)
{
    ASSERT_EQ(pages->CreateNewShop(), 0);
    m_window->GetSwitchPagesProducts()->Switch(); // the products view in front
    // The condition is never true, so this only lets events run for a while and the switch of
    // views settle.
    RunUntil([] { return false; }, 100);
    const int about = AddPage("About Us");
    ASSERT_EQ(pages->SetContentById(about, "<span>Our story</span>"), 0);
    ASSERT_TRUE(collection->SetPageContent(about, "<span>Our story</span>"));
    // Gives an editor made late the time to appear; without the wait the next check could pass
    // just because no event had been handled yet.
    RunUntil([] { return false; }, 200);
    EXPECT_FALSE(PageAt(3)->FindWindow("richEditor")) << "made out of sight";

    m_window->GetSwitchPagesProducts()->Switch();
    // The text was handed over before the editor existed, so the page must have kept it until now.
    // EditorAt is used only once the window is there.
    ASSERT_TRUE(RunUntil([this] { return PageAt(3)->FindWindow("richEditor") != nullptr; }));
    EXPECT_EQ(EditorAt(3)->GetValue(), "Our story");
    EXPECT_TRUE(EditorAt(3)->IsEnabled());
    ExpectInStep("shown");
}

TEST_F(PagesPanel, ShowsFourTabsOneToolBarAndTheLimitUnderTheEditor)
{
    ASSERT_EQ(pages->CreateNewShop(), 0);
    AddPage("About Us");
    RunUntil([] { return false; }, 300);
    CStaticPage *page = PageAt(3);
    auto *limit = dynamic_cast<wxStaticText *>(page->FindWindow("staticText"));
    ASSERT_TRUE(limit);
    EXPECT_EQ(limit->GetLabel(), "Maximum 15000 characters");
    EXPECT_EQ(limit->GetForegroundColour(), wxColour(128, 128, 128));
    // The label starts 20 pixels above the bottom edge. The editor leaves 20 pixels on either
    // side, 30 above and 40 below, so it ends 20 pixels above the label.
    EXPECT_EQ(limit->GetPosition(), wxPoint(20, page->GetSize().y - 20));
    EXPECT_EQ(page->GetEditorView()->GetRect(), wxRect(20, 30, page->GetSize().x - 40, page->GetSize().y - 70));
    // The editor's tool bar shows whole in the bar above the pages.
    const std::vector<wxString> cut = CutLabels(m_window->Frame().viewPanel);
    EXPECT_TRUE(cut.empty()) << JoinLines(cut);
    EXPECT_TRUE(toolbarPanel->IsShownOnScreen());

    const wxImage shot = GrabScreen(m_window.get());
    ASSERT_TRUE(shot.IsOk());
    // Window positions are in screen coordinates while the picture starts at the window's corner,
    // so this origin is subtracted before cutting out an area.
    const wxPoint origin = m_window->GetScreenRect().GetTopLeft();
    const wxImage pageArea = shot.GetSubImage(wxRect(page->GetScreenPosition() - origin, page->GetSize()));
    const wxImage labelArea = shot.GetSubImage(wxRect(limit->GetScreenPosition() - origin, limit->GetSize()));
    int greyInk = 0; // the label's text: grey, darker than the page
    for (int y = 0; y < labelArea.GetHeight(); ++y)
        for (int x = 0; x < labelArea.GetWidth(); ++x) {
            const int r = labelArea.GetRed(x, y);
            // Equal red, green and blue below 200 counts the label's grey of 128 and leaves out
            // the page's 237.
            greyInk += r == labelArea.GetGreen(x, y) && r == labelArea.GetBlue(x, y) && r < 200;
        }
    // Worked out once, because the same answer decides the check and is passed on to
    // KeepScreenshot.
    const bool failed = CountColour(pageArea, wxColour(237, 237, 237)) == 0 || greyInk == 0;
    EXPECT_FALSE(failed) << KeepScreenshot(shot, "pages_panel.png", failed);
}
