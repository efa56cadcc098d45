// The pages panel: the list box of the pages and the pages notebook, kept in step with the pages
// manager by the static pages collection, which the window makes once the panel exists.
#include "mainwindow/CInterfaz.h"

#include "catalogue/PagesManager.h"
#include "editors/CStaticPagesCollection.h"
#include "foundation/PageRecord.h"
#include "foundation/TraceLog.h"

#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>

bool CInterfaz::InitStaticPages()
{
    WL_TRACE_ENTRY();
    m_pStaticPages = new CStaticPagesCollection;
    if (!m_pStaticPages->Init(m_pageSide.pagesList, m_frame.staticPagesNoteBook, m_frame.viewInnerPanel)) {
        WL_TRACE_RETURN(0, "");
        return false;
    }
    m_frame.staticPagesNoteBook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent &event) {
        ChangeStaticPage(event.GetSelection(), false);
        event.Skip();
    });
    m_pageSide.pagesList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent &event) {
        ChangeStaticPage(event.GetSelection(), true);
        event.Skip();
    });
    WL_TRACE_RETURN(1, "");
    return true;
}

void CInterfaz::ChangeStaticPage(int position, bool fromList)
{
    if (!m_pStaticPages || position < 0)
        return;
    CPagesManager::GetInstance()->SetSelectedPage(position);
    if (fromList)
        m_pStaticPages->SetSelectedNotebookPage(position);
    else
        m_pStaticPages->SetSelectedListBoxPage(position);
    // The page's own fields (name, meta texts, title) come with the page commands.
    m_pStaticPages->ShowToolbar(position);
}

bool CInterfaz::SetSelectedStaticPage(int position)
{
    if (!m_pStaticPages)
        return false;
    const bool selected =
        m_pStaticPages->SetSelectedListBoxPage(position) && m_pStaticPages->SetSelectedNotebookPage(position);
    return m_pStaticPages->ShowToolbar(position) && selected;
}

bool CInterfaz::AddStaticPage(int pageId, const wxString &name, int imageIndex)
{
    if (m_pStaticPages && m_pStaticPages->AddStaticPage(pageId, name, imageIndex))
        return true;
    WL_TRACE_WRITE(TS_ERROR, "Calling to the method AddStaticPage");
    return false;
}

bool CInterfaz::RemoveStaticPage(int position)
{
    if (m_pStaticPages && m_pStaticPages->DelStaticPage(CPagesManager::kHome, position))
        return true;
    WL_TRACE_WRITE(TS_ERROR, "Calling to the method Remove Static Page");
    return false;
}

bool CInterfaz::OnLoadPage(int pageId, const PageRecord &record, int imageIndex)
{
    if (m_pStaticPages && m_pStaticPages->OnLoadStaticPage(pageId, record, imageIndex))
        return true;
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

bool CInterfaz::StoreFocusedPageContent()
{
    return !m_pStaticPages || m_pStaticPages->StoreFocusedContent();
}
