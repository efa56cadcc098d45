// The items note book's pages filled with their views (the product detail panel, the items grid
// and the category list), and the window services that forward to the items grid.
#include "mainwindow/CInterfaz.h"

#include "foundation/TraceLog.h"
#include "mainwindow/DeferredProductDetail.h"
#include "views/CProductDetail.h"
#include "views/ItemsGrid.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <algorithm>
#include <iterator>

bool CInterfaz::InitItemsPanels()
{
    WL_TRACE_ENTRY();
    if (!InitItemDetailPanel()) {
        WL_TRACE_WRITE(TS_ERROR, "Init item detail panel.");
        WL_TRACE_RETURN(0, "");
        return false;
    }
    if (!InitItemGridPanel()) {
        WL_TRACE_WRITE(TS_ERROR, "Init item grid panel.");
        WL_TRACE_RETURN(0, "");
        return false;
    }
    if (!InitItemListPanel()) {
        WL_TRACE_WRITE(TS_ERROR, "Init item list panel.");
        WL_TRACE_RETURN(0, "");
        return false;
    }
    WL_TRACE_RETURN(1, "");
    return true;
}

bool CInterfaz::InitItemDetailPanel()
{
    WL_TRACE_ENTRY();
    m_frame.detailsPage->SetScrollbars(15, 15, 0, 0, 0, 0);
    m_pDetailSizer = new wxBoxSizer(wxVERTICAL);
    m_frame.detailsPage->SetSizer(m_pDetailSizer);
    if (!CreateItemDetail()) {
        WL_TRACE_WRITE(TS_ERROR, "Can't create the item detail object");
        WL_TRACE_RETURN(0, "");
        return false;
    }
    m_frame.detailsPage->Bind(wxEVT_SIZE, &CInterfaz::OnItemDetailSize, this);
    WL_TRACE_RETURN(1, "");
    return true;
}

// The disabled forms of these pairs are reported under their older names.
wxString CInterfaz::MissingDetailPictureText(const wxString &name)
{
    static const wxString shortened[] = {"ArrowUndo_disabled.png", "ArrowRedo_disabled.png", "page_copy_disabled.png",
                                         "page_paste_disabled.png", "Rubber_disabled.png"};
    wxString shown = name;
    if (std::find(std::begin(shortened), std::end(shortened), name) != std::end(shortened))
        shown.Replace("_disabled", "_disable");
    return "Error loading image " + shown + ".";
}

// The pictures are read now, so that a missing one stops the start as before; the panel itself
// is made when first needed.
bool CInterfaz::CreateItemDetail()
{
    WL_TRACE_ENTRY();
    const char *const panelNames[] = {"NoImageLarge.png", "NoImageSmall.png", "Trash.png", "TrashOver.png"};
    wxBitmap panelPictures[4];
    RichEditorPictures::SkinPictures editorPictures;
    auto fetch = [this](const wxString &name, wxBitmap &picture) {
        if (GetSkinBitmap(name, picture))
            return true;
        m_sLastError = MissingDetailPictureText(name);
        return false;
    };
    bool fetched = true;
    for (size_t i = 0; fetched && i < std::size(panelNames); ++i)
        fetched = fetch(panelNames[i], panelPictures[i]);
    for (size_t i = 0; fetched && i < editorPictures.size(); ++i)
        fetched = fetch(RichEditorPictures::SkinNames()[i], editorPictures[i]);
    if (!fetched) {
        WL_TRACE_RETURN(0, m_sLastError);
        return false;
    }
    m_pDeferredDetail = std::make_unique<DeferredProductDetail>(DeferredProductDetail::Pictures{
        panelPictures[0], panelPictures[1], panelPictures[2], panelPictures[3],
        RichEditorPictures::FromSkin(editorPictures)});
    WL_TRACE_RETURN(1, "");
    return true;
}

CProductDetail *CInterfaz::MakeProductDetail()
{
    if (m_pProductsDetail || !m_pDeferredDetail)
        return m_pProductsDetail;
    const std::unique_ptr<DeferredProductDetail> deferred = std::move(m_pDeferredDetail);
    const DeferredProductDetail::Pictures &p = deferred->GetPictures();
    m_pProductsDetail = new CProductDetail(m_frame.detailsPage, p.large, p.small, p.bin, p.binOver, p.editor);
    m_pDetailSizer->Add(m_pProductsDetail, 0, wxEXPAND);
    // The page has its size already: the panel is laid out as the page's size event lays it out.
    m_frame.detailsPage->SendSizeEvent();
    deferred->Replay(*m_pProductsDetail);
    return m_pProductsDetail;
}

CProductDetail *CInterfaz::GetProductDetail()
{
    return MakeProductDetail();
}

bool CInterfaz::InitItemGridPanel()
{
    WL_TRACE_ENTRY();
    m_pGridSizer = new wxBoxSizer(wxVERTICAL);
    m_frame.gridPage->SetSizer(m_pGridSizer);
    if (!CreateGridPanel()) {
        WL_TRACE_WRITE(TS_ERROR, "Create the grid panel");
        WL_TRACE_RETURN(0, "");
        return false;
    }
    WL_TRACE_RETURN(1, "");
    return true;
}

bool CInterfaz::CreateGridPanel()
{
    WL_TRACE_ENTRY();
    m_pItemsGrid = new ItemsGrid(m_frame.gridPage, "panel");
    m_pGridSizer->Add(m_pItemsGrid, 1, wxEXPAND);
    // Without its menu pictures the grid still works; its menu shows none.
    SetSkinItemsGrid();
    WL_TRACE_RETURN(1, "");
    return true;
}

// The page's sizer lays the panel out as well: the event goes on.
void CInterfaz::OnItemDetailSize(wxSizeEvent &event)
{
    event.Skip();
    if (m_pProductsDetail)
        m_pProductsDetail->ResizeItemDetail(event.GetSize());
}

void CInterfaz::RefreshItemsGrid()
{
    if (m_pItemsGrid)
        m_pItemsGrid->RefreshGrid();
}
