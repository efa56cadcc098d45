// The pages panel: the list box of the pages and the pages notebook, kept in step with the pages
// manager by the static pages collection, which the window makes once the panel exists.
#include "mainwindow/CInterfaz.h"

#include "catalogue/PagesManager.h"
#include "editors/CStaticPagesCollection.h"
#include "foundation/PageRecord.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceLog.h"
#include "mainwindow/FocusOffHiddenWidgets.h"

#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/wupdlock.h>

// Sets up the collection with its list, note book and panel before any event is bound, since the
// handlers reach the pages through it. If Init fails, nothing is bound and the fields get no
// callbacks.
bool CInterfaz::InitStaticPages()
{
    WL_TRACE_ENTRY();
    m_pStaticPages = new CStaticPagesCollection;
    if (!m_pStaticPages->Init(m_pageSide.pagesList, m_frame.staticPagesNoteBook, m_frame.viewInnerPanel)) {
        WL_TRACE_RETURN(0, "");
        return false;
    }
    m_frame.staticPagesNoteBook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent &event) {
        // The pages added while the window is made are no choice of the user's.
        if (m_bInitializing)
            WL_TRACE_WRITE(TS_MESSAGE, "Initing, avoiding this method...");
        else if (!ChangeStaticPage(event.GetSelection(), false))
            WL_TRACE_WRITE(TS_ERROR, "Calling to ChangeStaticPage");
        event.Skip();
    });
    // wxListBox sends this event for the user's choice and not for a selection set by code, so no
    // check for the starting window is needed as in the note book's handler.
    m_pageSide.pagesList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent &event) {
        if (!ChangeStaticPage(event.GetSelection(), true))
            WL_TRACE_WRITE(TS_ERROR, "Calling to ChangeStaticPage");
        event.Skip();
    });
    InitPageFields();
    WL_TRACE_RETURN(1, "");
    return true;
}

// Makes a page the selected one after a choice in either control. The flag tells which control
// already shows it, so that only the other is moved. The manager goes first: if it refuses,
// neither control is touched.
bool CInterfaz::ChangeStaticPage(int position, bool fromList)
{
    // A list without a selection gives -1, as can happen after a deletion, and is turned away
    // here.
    if (!m_pStaticPages || position < 0)
        return false;
    if (CPagesManager::GetInstance()->SetSelectedPage(position) != WL_OK) {
        WL_TRACE_WRITE(TS_ERROR, "Calling to CPagesManager::SetSelectedPage");
        return false;
    }
    {
        // The inner block ends the freeze before the fields are filled.
        wxWindowUpdateLocker frozen(this);
        if (fromList)
            m_pStaticPages->SetSelectedNotebookPage(position);
        else
            m_pStaticPages->SetSelectedListBoxPage(position);
    }
    // The fields come last because filling them reads the list's selection.
    return FillStaticPageInfo(position);
}

// Selects a page from code by moving both controls and then filling the fields. Unlike
// ChangeStaticPage it does not call the manager's SetSelectedPage. The chain stops at the first
// step that fails, and that step is the one traced.
bool CInterfaz::SetSelectedStaticPage(int position)
{
    if (!m_pStaticPages)
        return false;
    const char *failure = nullptr;
    if (!m_pStaticPages->SetSelectedListBoxPage(position))
        failure = "Calling to CStaticPageCollection::SetSelectedListBoxPage";
    else if (!m_pStaticPages->SetSelectedNotebookPage(position))
        failure = "Calling to CStaticPageCollection::SetSelectedNotebookPage";
    else if (!FillStaticPageInfo(position))
        failure = "Calling to FillStaticPageInfo";
    if (failure)
        WL_TRACE_WRITE(TS_ERROR, failure);
    return !failure;
}

// Adds the page to the controls alone; the pages manager is not told here, whereas OnPageMore
// calls it before the collection.
bool CInterfaz::AddStaticPage(int pageId, const wxString &name, int imageIndex)
{
    // A page added while the products are shown takes the focus into the hidden pages panel.
    if (m_pStaticPages && m_pStaticPages->AddStaticPage(pageId, name, imageIndex)) {
        TakeFocusOffHiddenWidgets(*this);
        return true;
    }
    WL_TRACE_WRITE(TS_ERROR, "Calling to the method AddStaticPage");
    return false;
}

// Takes the page at this position out of the controls, without asking the pages manager to remove
// it.
bool CInterfaz::RemoveStaticPage(int position)
{
    if (m_pStaticPages && m_pStaticPages->DelStaticPage(CPagesManager::kHome, position))
        return true;
    WL_TRACE_WRITE(TS_ERROR, "Calling to the method Remove Static Page");
    return false;
}

bool CInterfaz::OnLoadPage(int pageId, const PageRecord &record, int imageIndex)
{
    if (m_pStaticPages && m_pStaticPages->OnLoadStaticPage(pageId, record, imageIndex)) {
        // As in AddStaticPage, the focus is moved after the page is in place, because loading is
        // what may have taken it.
        TakeFocusOffHiddenWidgets(*this);
        return true;
    }
    WL_TRACE_WRITE(TS_ERROR, "Calling to the method OnLoadStaticPage");
    return false;
}

void CInterfaz::ClearStaticPages()
{
    if (m_pStaticPages)
        m_pStaticPages->Clear();
}

bool CInterfaz::SetPageContent(int pageId, const wxString &content)
{
    return m_pStaticPages && m_pStaticPages->SetPageContent(pageId, content);
}

// With no collection there is nothing to store, and that counts as success. The preview and export
// commands call this first, so that text still being edited is stored before the shop is
// generated.
bool CInterfaz::StoreFocusedPageContent()
{
    return !m_pStaticPages || m_pStaticPages->StoreFocusedContent();
}
