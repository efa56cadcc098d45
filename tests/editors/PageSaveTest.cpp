// Saving a store while a page editor still has the focus writes what was typed; opening the store
// again fills the editors from the pages file.
#include "PagesPanelFixture.h"
#include "core/ProjectManager.h"
#include "support/TempDir.h"

#include <wx/uiaction.h>

namespace {
class PageSave : public PagesPanelFixture
{
protected:
    PageSave() { withCore = true; }
};
}

TEST_F(PageSave, TheSaveWritesWhatTheFocusedEditorHolds)
{
    ProjectManager *project = ProjectManager::GetInstance();
    ASSERT_EQ(project->NewProject(true), 0);
    int about = -1;
    ASSERT_EQ(pages->AddStaticPage("About Us", about), 0);
    ASSERT_TRUE(collection->AddStaticPage(about, "About Us", 3));
    TempDir folder;
    const wxString path = folder.File("shop.wlm");
    ASSERT_EQ(project->SaveProject(path), 0);

    ASSERT_TRUE(FocusEditor(3));
    wxUIActionSimulator().Text("Fresh");
    RunUntil([this] { return EditorAt(3)->GetValue() == "Fresh"; }, 2000);
    ASSERT_TRUE(m_window->SaveShop());
    EXPECT_EQ(wxWindow::FindFocus(), EditorAt(3)) << "the save leaves the focus where it was";

    ASSERT_EQ(project->LoadProject(path), 0);
    EXPECT_EQ(ContentOf(about), "<span>Fresh</span>");
    CStaticPage *page = collection->FindPage(about);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetEditorView()->GetEditor()->GetValue(), "Fresh");
    EXPECT_EQ(list->GetCount(), 4u);
}
