/*
 * Drives a list box, a notebook and a map from page id to editor, so that one position means the
 * same page in both controls. Calls that change pages answer false until Init has bound the
 * controls, and trace their result through Fail or Done. Loading and adding meet in AppendPage,
 * the two moves in MovePage, and changes meant for all editors in ForEachPage. The notebook owns
 * the editors and the map only points at them, so an entry leaves the map before its window is
 * destroyed.
 */
#include "editors/CStaticPagesCollection.h"

#include "catalogue/PagesManager.h"
#include "editors/CStaticPage.h"
#include "foundation/PageRecord.h"
#include "foundation/TraceLog.h"
#include "widgets/CRichEditorView.h"

#include <wx/listbox.h>
#include <wx/notebook.h>

#include <algorithm>

namespace {
bool Fail(const char *message)
{
    WL_TRACE_WRITE(TS_ERROR, message);
    WL_TRACE_RETURN(0, message);
    return false;
}

bool Done()
{
    WL_TRACE_RETURN(1, "");
    return true;
}

const char kNotInitialized[] = "The Object is not initialized";
}

// Clear works on the list box and the notebook, so both must still exist when an initialised
// collection is destroyed.
CStaticPagesCollection::~CStaticPagesCollection()
{
    if (m_initialized) {
        Clear();
        m_initialized = false;
    }
}

bool CStaticPagesCollection::Init(wxListBox *listBox, wxNotebook *notebook, wxWindow *toolbarHost)
{
    WL_TRACE_ENTRY();
    // The old controls are emptied before the pointers change. The flag drops before the checks,
    // so an Init refused for a null control leaves the collection uninitialised rather than bound
    // to the old ones.
    if (m_initialized) {
        Clear();
        m_initialized = false;
    }
    if (!listBox)
        return Fail("The list box can't be NULL");
    if (!notebook)
        return Fail("The note book can't be NULL");
    m_listBox = listBox;
    m_notebook = notebook;
    m_toolbarHost = toolbarHost;
    m_initialized = true;
    return Done();
}

bool CStaticPagesCollection::Clear()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        return Fail(kNotInitialized);
    // Deleting pages changes the notebook's page, whose handlers must no longer find the editors.
    m_pages.clear();
    m_listBox->Clear();
    // DeleteAllPages destroys the page windows, so no separate delete is needed. The collection
    // stays initialised and can take new pages.
    m_notebook->DeleteAllPages();
    return Done();
}

CStaticPage *CStaticPagesCollection::AppendPage(int pageId, const wxString &name, int imageIndex, bool select)
{
    // A page whose editor could not be made still takes its place, empty.
    auto *page = new CStaticPage(m_notebook, pageId, m_toolbarHost);
    m_pages[pageId] = page;
    m_listBox->Append(name);
    // Selecting raises the notebook's page change, which finds the map and the list entry in place.
    m_notebook->AddPage(page, name, select, imageIndex);
    return page;
}

// The page joins both controls before its content is set, so a refused content answers false yet
// leaves the page in place.
bool CStaticPagesCollection::OnLoadStaticPage(int pageId, const PageRecord &record, int imageIndex)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        return Fail(kNotInitialized);
    if (!AppendPage(pageId, record.name, imageIndex, false)->SetContent(record.content))
        return Fail("Calling to CStaticPage::SetContent");
    return Done();
}

bool CStaticPagesCollection::AddStaticPage(int pageId, const wxString &name, int imageIndex)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        return Fail(kNotInitialized);
    AppendPage(pageId, name, imageIndex, true);
    m_listBox->SetSelection(int(m_listBox->GetCount()) - 1);
    return Done();
}

bool CStaticPagesCollection::DelStaticPage(int pageId, int position)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        return Fail(kNotInitialized);
    if (position < 0 || position >= int(m_listBox->GetCount()) || position >= int(m_notebook->GetPageCount()))
        return Fail("Bad params");
    m_listBox->Delete(unsigned(position));
    // Erased before the deletion for the same reason as in Clear: a page change raised by
    // DeletePage must not find the editor about to go.
    m_pages.erase(pageId);
    m_notebook->DeletePage(size_t(position));
    // The notebook keeps its page in front, or shows the next (else the new last) one when that was
    // the deleted page; the list follows it, so that removing the home page while another page is
    // chosen leaves both on that page.
    const int count = int(m_listBox->GetCount());
    const int shown = m_notebook->GetSelection();
    // With no page left there is nothing to select. Without a notebook selection the old place is
    // used, capped at the last entry: deleting position 2 of 3 leaves a count of 2, and min(2, 1)
    // selects 1.
    if (count > 0)
        m_listBox->SetSelection(shown != wxNOT_FOUND ? shown : std::min(position, count - 1));
    return Done();
}

// Takes the page out and puts it back, so "to" is its final place, counted after the removal:
// moving 0 to 1 in A, B, C leaves B, C and then gives B, A, C.
bool CStaticPagesCollection::MovePage(int from, int to)
{
    const wxString name = m_listBox->GetString(unsigned(from));
    m_listBox->Delete(unsigned(from));
    m_listBox->Insert(name, unsigned(to));
    m_listBox->SetSelection(to);
    wxWindow *page = m_notebook->GetPage(size_t(from));
    const int image = m_notebook->GetPageImage(size_t(from));
    // RemovePage only detaches the window, where DeletePage would destroy it, so the pointer in
    // the map stays valid. The image index is read beforehand because it goes with the tab.
    m_notebook->RemovePage(size_t(from));
    m_notebook->InsertPage(size_t(to), page, name, true, image);
    return Done();
}

bool CStaticPagesCollection::MovePageUp(int position)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        return Fail(kNotInitialized);
    return MovePage(position, position - 1);
}

bool CStaticPagesCollection::MovePageDown(int position)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        return Fail(kNotInitialized);
    return MovePage(position, position + 1);
}

bool CStaticPagesCollection::SetSelectedListBoxPage(int position)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        return Fail(kNotInitialized);
    if (position < 0 || position >= int(m_listBox->GetCount()))
        return Fail("Bad params");
    m_listBox->SetSelection(position);
    return Done();
}

bool CStaticPagesCollection::SetSelectedNotebookPage(int position)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        return Fail(kNotInitialized);
    if (position < 0 || position >= int(m_notebook->GetPageCount()))
        return Fail("Bad params");
    m_notebook->ChangeSelection(size_t(position));
    return Done();
}

bool CStaticPagesCollection::ChangePageName(int position, const wxString &name)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        return Fail(kNotInitialized);
    if (position < 0 || position >= int(m_listBox->GetCount()) || position >= int(m_notebook->GetPageCount()))
        return Fail("Bad params");
    m_listBox->SetString(unsigned(position), name);
    m_notebook->SetPageText(size_t(position), name);
    return Done();
}

bool CStaticPagesCollection::SetPageContent(int pageId, const wxString &content)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        return Fail(kNotInitialized);
    CStaticPage *page = FindPage(pageId);
    if (!page)
        return Fail("Couldn't find the static page for adding the content.");
    if (!page->SetContent(content))
        return Fail("Calling to CStaticPage::SetContent");
    return Done();
}

bool CStaticPagesCollection::ShowToolbar(int position)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        return Fail(kNotInitialized);
    int pageId = -1;
    // The position is turned into an id by the pages manager's order, not the notebook's, so after
    // a move the manager must already hold the new order when this runs.
    CPagesManager::GetInstance()->GetPageIdByOrder(position, pageId);
    CStaticPage *shown = FindPage(pageId);
    if (!shown)
        return Fail("Couldn't find the static page to show");
    // Hiding starts only once the page is found, so a failed lookup leaves the present editor on
    // show.
    for (const auto &entry : m_pages)
        entry.second->ShowToolbar(false);
    shown->ShowToolbar(true);
    if (m_toolbarHost)
        CRichEditorView::LayOutToolbarHost(m_toolbarHost);
    return Done();
}

template <class Operation>
bool CStaticPagesCollection::ForEachPage(Operation operation, const char *failure)
{
    // Editors before the failing one keep the change; with no pages the pass succeeds.
    for (const auto &entry : m_pages)
        if (!operation(*entry.second))
            return Fail(failure);
    return Done();
}

bool CStaticPagesCollection::ModifyPoPUpMenu(int menuItemId, bool enable)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        return Fail(kNotInitialized);
    return ForEachPage([&](CStaticPage &page) { return page.ModifyPoPUpMenu(menuItemId, enable); },
                       "Calling to CStaticPage::ModifyPoPUpMenu");
}

bool CStaticPagesCollection::ChangeSkin()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        return Fail(kNotInitialized);
    return ForEachPage([](CStaticPage &page) { return page.ChangeSkin(); }, "Calling to CStaticPage::ChangeSkin");
}

bool CStaticPagesCollection::ChangeLanguage()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        return Fail(kNotInitialized);
    return ForEachPage([](CStaticPage &page) { return page.ChangeLanguage(); },
                       "Calling to CStaticPage::ChangeLanguage");
}

bool CStaticPagesCollection::StoreFocusedContent()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        return Fail(kNotInitialized);
    // Only the focused editor can hold typed text not yet stored, as the others stored theirs on
    // losing the focus.
    for (const auto &entry : m_pages)
        if (entry.second->HasEditorFocus() && !entry.second->StoreContent())
            return Fail("Calling to CStaticPage::StoreContent");
    return Done();
}

CStaticPage *CStaticPagesCollection::FindPage(int pageId) const
{
    const auto found = m_pages.find(pageId);
    return found == m_pages.end() ? nullptr : found->second;
}
