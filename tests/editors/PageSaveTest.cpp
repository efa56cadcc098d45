// Saving a store while a page editor still has the focus writes what was typed; opening the store
// again fills the editors from the pages file; pages never opened are written again unchanged.
#include "PagesPanelFixture.h"
#include "core/ProjectManager.h"
#include "support/TempDir.h"

#include <wx/uiaction.h>

namespace {
class PageSave : public PagesPanelFixture
{
protected:
    PageSave() { withCore = true; }
    // A new store with the page "About Us" added as the page command adds it.
    void SetUp() override
    {
        PagesPanelFixture::SetUp();
        project = ProjectManager::GetInstance();
        ASSERT_EQ(project->NewProject(true), 0);
        ASSERT_EQ(pages->AddStaticPage("About Us", about), 0);
        ASSERT_TRUE(collection->AddStaticPage(about, "About Us", 3));
    }

    ProjectManager *project = nullptr;
    int about = -1;
};
}

TEST_F(PageSave, TheSaveWritesWhatTheFocusedEditorHolds)
{
    TempDir folder;
    const wxString path = folder.File("shop.wlm");
    ASSERT_EQ(project->SaveProject(path), 0);

    ASSERT_TRUE(FocusEditor(3));
    wxUIActionSimulator().Text("Fresh");
    RunUntil([this] { return EditorAt(3)->GetValue() == "Fresh"; });
    ASSERT_TRUE(m_window->SaveShop());
    EXPECT_EQ(wxWindow::FindFocus(), EditorAt(3)) << "the save leaves the focus where it was";

    ASSERT_EQ(project->LoadProject(path), 0);
    EXPECT_EQ(ContentOf(about), "<span>Fresh</span>");
    CStaticPage *page = collection->FindPage(about);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetEditorView()->GetEditor()->GetValue(), "Fresh");
    EXPECT_EQ(list->GetCount(), 4u);
}

TEST_F(PageSave, PagesNeverOpenedAreSavedAgainByteForByte)
{
    const wxString content = "<span><span style=\"font-size:12px;\">Hello<br /></span>"
                             "<span style=\"font-size:18px;color:#FF0000;\">big</span> &amp; plain</span>";
    ASSERT_EQ(pages->SetContentById(about, content), 0);
    TempDir first, second;
    ASSERT_EQ(project->SaveProject(first.File("shop.wlm")), 0);

    m_window->GetSwitchPagesProducts()->Switch(); // the pages out of sight
    ASSERT_EQ(project->LoadProject(first.File("shop.wlm")), 0);
    RunUntil([] { return false; }, 200);
    ASSERT_TRUE(collection->FindPage(about));
    ASSERT_FALSE(collection->FindPage(about)->FindWindow("richEditor")) << "the page was opened";
    ASSERT_EQ(project->SaveProject(second.File("shop.wlm")), 0);
    const std::string before = TempDir::Read(first.File("shop_files/pages.xml"));
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(TempDir::Read(second.File("shop_files/pages.xml")), before);
    EXPECT_EQ(ContentOf(about), content);
}
