// The products and pages views, the three pages of the items note book (list, detail, grid) and
// what each change of view or page does to the panes, the properties note book and the commands.
#include "mainwindow/CInterfaz.h"
#include "mainwindow/MainMenuRows.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "core/Core.h"
#include "foundation/ProductRecord.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceLog.h"
#include "mainwindow/FocusOffHiddenWidgets.h"
#include "mainwindow/MainWindowIds.h"
#include "views/CategoryListCanvas.h"
#include "views/ItemsGrid.h"
#include "views/ItemsGridTable.h"
#include "widgets/CControlSwitch.h"
#include "widgets/CCustomNoteBook.h"
#include "widgets/NoSashSplitterWindow.h"

#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {
enum : int
{
    ListPage = 0,
    DetailPage = 1,
    GridPage = 2,
};

// A window made one pixel larger and back lays its sizer out again.
void Relayout(wxWindow *window)
{
    const wxSize size = window->GetSize();
    window->SetSize(size + wxSize(1, 1));
    window->SetSize(size);
}

// The width a pane needs: the larger of its client width and what its layout asks for.
int NeededWidth(wxWindow *pane)
{
    pane->Layout();
    return std::max(pane->GetClientSize().x, pane->GetVirtualSize().x);
}

int BorderWidth(wxWindow *window)
{
    return window->GetSize().x - window->GetClientSize().x;
}
}

void CInterfaz::BindViewCommands()
{
    Bind(wxEVT_MENU, &CInterfaz::OnSwapViewMenu, this, MenuId::SwitchView);
    Bind(wxEVT_MENU, &CInterfaz::OnMinimalMenu, this, MenuId::ProductList);
    Bind(wxEVT_MENU, &CInterfaz::OnDetailMenu, this, MenuId::ProductDetail);
    Bind(wxEVT_MENU, &CInterfaz::OnBasicInfo, this, MenuId::BasicInfo);
    Bind(wxEVT_MENU, &CInterfaz::OnMoreOptions, this, MenuId::MoreOptions);
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CInterfaz::OnMainNotebookPageChanged, this, MainWindowId::ItemsNoteBook);
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &CInterfaz::OnItemsPageReplayed, this, MainWindowId::ItemsNoteBook);
}

bool CInterfaz::ShowSelectedView()
{
    WL_TRACE_ENTRY();
    MainFrameControls &f = m_frame;
    bool pages = false;
    m_pSwitchPagesProducts->IsEnable(pages);
    f.mainSizer->Show(f.productsSplitter, !pages);
    f.mainSizer->Show(f.pagesSplitter, pages);
    f.productsSplitter->Show(!pages);
    f.pagesSplitter->Show(pages);
    f.searchBar->Show(!pages);
    f.viewPanel->Show(pages);
    if (pages) {
        Relayout(f.viewInnerPanel);
        f.viewPanel->Layout();
        Relayout(f.viewPanel);
        Relayout(f.searchBar);
        SetAddCommandsState(2, 0, 2, 2);
        for (int id : {int(MenuId::CopyProduct), int(MenuId::PasteProduct), int(MenuId::ProductList),
                       int(MenuId::ProductDetail), int(MenuId::BasicInfo), int(MenuId::MoreOptions),
                       int(MenuId::FirstProduct), int(MenuId::PreviousProduct), int(MenuId::NextProduct),
                       int(MenuId::LastProduct)})
            EnableMenuBarItem(false, id);
    } else {
        Relayout(f.viewPanel);
        Relayout(f.searchBar);
        SetUpInterfaceForChangePage();
    }
    WL_TRACE_RETURN(1, "");
    return true;
}

void CInterfaz::OnSwitchPagesProducts(void *window)
{
    auto *self = static_cast<CInterfaz *>(window);
    self->ShowSelectedView();
    self->Freeze();
    self->m_frame.mainSizer->Layout();
    self->Thaw();
}

void CInterfaz::ShowMainTabs()
{
    WL_TRACE_ENTRY();
    ShowSelectedView();
    m_frame.itemsNoteBook->SetSelection(ListPage);
    m_frame.propertiesNoteBook->SetSelection(0);
    if (m_frame.pagePropertiesNoteBook->GetPageCount() > 0)
        m_frame.pagePropertiesNoteBook->SetSelection(0);
    // The notebooks of the view not shown hand their page the focus as well.
    TakeFocusOffHiddenWidgets(*this);
    WL_TRACE_RETURN(0, "");
}

bool CInterfaz::AdjustDetailLayout()
{
    MainFrameControls &f = m_frame;
    f.itemListPage->SetMinSize(wxSize(760, 530));
    f.productsSplitter->SetMinimumPaneSize(10);
    f.pagesSplitter->SetMinimumPaneSize(10);
    int width = 0;
    for (wxWindow *pane : {static_cast<wxWindow *>(m_properties.basicInfo), static_cast<wxWindow *>(m_properties.moreOptions),
                           static_cast<wxWindow *>(m_pageSide.basicInfo), static_cast<wxWindow *>(m_pageSide.moreOptions)})
        width = std::max(width, NeededWidth(pane));
    // A page not yet made is laid out when made, in turn with what else it was given: a layout
    // places everything anew, so it is the last one that counts.
    if (!m_moreOptionsMade)
        OnMoreOptionsPage(kMoreOptionsLayout, kMoreOptionsLayout, [this] { m_properties.moreOptions->Layout(); });
    f.productsSplitter->SetMinimumPaneSize(width + 2 * BorderWidth(f.propertiesNoteBook));
    f.pagesSplitter->SetMinimumPaneSize(width + 2 * BorderWidth(f.pagePropertiesNoteBook));
    Relayout(this);
    m_minSize = wxSize(width + 760, 775);
    SetMinSize(m_minSize);
    return true;
}

void CInterfaz::OnSwapViewMenu(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    m_pSwitchPagesProducts->Switch();
    WL_TRACE_RETURN(0, "");
}

void CInterfaz::OnMinimalMenu(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    m_frame.itemsNoteBook->SetSelection(ListPage);
    WL_TRACE_RETURN(0, "");
}

void CInterfaz::OnDetailMenu(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    if (CanShowDetails())
        m_frame.itemsNoteBook->SetSelection(DetailPage);
    WL_TRACE_RETURN(0, "");
}

void CInterfaz::OnBasicInfo(wxCommandEvent &)
{
    m_frame.propertiesNoteBook->SetSelection(0);
}

void CInterfaz::OnMoreOptions(wxCommandEvent &)
{
    m_frame.propertiesNoteBook->SetSelection(1);
}

bool CInterfaz::CanShowDetails()
{
    int categoryId = -1, productId = -1;
    if (CProductManager::GetInstance()->GetSingleSelectedProduct(categoryId, productId) == WL_OK)
        return true;
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    return categories->GetTheSelectedCategory(categoryId) == WL_OK ||
           (categories->GetHighLightCategory(categoryId) == WL_OK && categoryId >= 0);
}

// The item the pages show: the single selected product (status 0), else the single selected
// category, else the highlighted one (status -1); false without any.
bool CInterfaz::FindCurrentItem(int &status, int &categoryId, int &productId)
{
    productId = -1;
    if (CProductManager::GetInstance()->GetSingleSelectedProduct(categoryId, productId) == WL_OK) {
        status = 0;
        return true;
    }
    status = -1;
    productId = -1;
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    // An uninitialised manager answers that nothing is selected.
    if (categories->GetTheSelectedCategory(categoryId) == WL_OK)
        return true;
    return categories->GetHighLightCategory(categoryId) == WL_OK && categoryId >= 0;
}

void CInterfaz::OnMainNotebookPageChanged(wxBookCtrlEvent &event)
{
    // A note book inside one of the pages reports its own changes here too.
    if (event.GetEventObject() != m_frame.itemsNoteBook) {
        event.Skip();
        return;
    }
    const int page = event.GetSelection();
    const int old = event.GetOldSelection();
    m_itemsPage = page;
    // The detail panel is made when its page first shows.
    if (page == DetailPage)
        MakeProductDetail();
    int categoryId = -1, productId = -1;
    if (old == GridPage && m_pItemsGrid && m_pItemsGrid->IsSelection() &&
        m_pItemsGrid->GetFirstSelectedProduct(categoryId, productId))
        ShowProductInList(categoryId, productId);
    int status = -1;
    const bool found = FindCurrentItem(status, categoryId, productId);
    // The grid page's own steps run whatever is selected: they take the properties note book out
    // and put it back, which nothing else would.
    switch (page) {
    case ListPage:
        if (found)
            PageChangedToList(status, categoryId, productId);
        if (!m_bInitializing && old == GridPage)
            PageLeftGrid();
        break;
    case DetailPage:
        if (CanShowDetails() && found)
            PageChangedToDetails(status);
        else
            event.Skip();
        if (old == GridPage)
            PageLeftGrid();
        break;
    case GridPage:
        if (!m_bInitializing)
            PageChangedToGrid();
        break;
    default:
        break;
    }
}

// Undo and Redo select a page of the note book without the toolkit's notice and tell with a notice
// that names no page: the window lays itself out for the page as for the user's own change.
void CInterfaz::OnItemsPageReplayed(wxBookCtrlEvent &event)
{
    event.Skip();
    if (event.GetSelection() != wxNOT_FOUND || m_itemsPage == m_frame.itemsNoteBook->GetSelection())
        return;
    wxBookCtrlEvent changed(wxEVT_NOTEBOOK_PAGE_CHANGED, MainWindowId::ItemsNoteBook,
                            m_frame.itemsNoteBook->GetSelection(), m_itemsPage);
    changed.SetEventObject(m_frame.itemsNoteBook);
    OnMainNotebookPageChanged(changed);
}

// Puts the two product panes back in front of " SEO" when a category had taken them out.
void CInterfaz::RestorePropertiesPanes()
{
    CCustomNoteBook *book = m_frame.propertiesNoteBook;
    if (book->GetPageCount() != 1)
        return;
    book->InsertPage(0, m_properties.basicInfo, wxGetTranslation("Basic Info"), false, 0);
    book->InsertPage(1, m_properties.moreOptions, wxGetTranslation("More Options"), false, 1);
}

void CInterfaz::PageChangedToList(int status, int categoryId, int productId)
{
    if (!m_bInitializing) {
        RestorePropertiesPanes();
        ProductRecord record;
        if (status >= 0 && CProductManager::GetInstance()->GetProduct(categoryId, productId, record) == WL_OK)
            SetProductProperties(record, false, false);
        else
            m_frame.propertiesNoteBook->SetSelection(0);
    }
    m_frame.itemListPage->FocusList();
    EnableMenuBarItem(false, MenuId::ProductList);
    EnableMenuBarItem(true, MenuId::ProductDetail);
}

void CInterfaz::PageChangedToDetails(int status)
{
    WL_TRACE_ENTRY();
    if (CCore::GetInstance()->SetDetails() < 0) {
        WL_TRACE_WRITE(TS_ERROR, "Calling to the method CCore::SetDetails");
        WL_TRACE_RETURN(0, "");
        return;
    }
    CCustomNoteBook *book = m_frame.propertiesNoteBook;
    if (status >= 0) {
        RestorePropertiesPanes();
    } else if (book->GetPageCount() > 1) {
        // A category has no product fields: only " SEO" stays.
        book->RemovePage(0);
        book->RemovePage(0);
        m_properties.basicInfo->Hide();
        m_properties.moreOptions->Hide();
        Refresh();
    }
    EnableMenuBarItem(true, MenuId::ProductList);
    EnableMenuBarItem(false, MenuId::ProductDetail);
    WL_TRACE_RETURN(0, "");
}

void CInterfaz::PageChangedToGrid()
{
    MainFrameControls &f = m_frame;
    if (f.productsSplitter->IsSplit())
        f.productsSplitter->Unsplit(f.propertiesNoteBook);
    f.propertiesNoteBook->Hide();
    f.navigationSizer->ShowItems(false);
    f.columnsSizer->ShowItems(true);
    f.navigationSizer->Layout();
    f.columnsSizer->Layout();
    Relayout(f.searchBar);
    SetAddCommandsState(1, 0, 1, 1);
    if (GetMenuBar())
        for (int id : {int(MenuId::CopyProduct), int(MenuId::PasteProduct)})
            EnableMenuBarItem(false, id);
    if (!m_pItemsGrid)
        return;
    m_pItemsGrid->RefreshGrid();
    int categoryId = -1, productId = -1;
    if (CProductManager::GetInstance()->GetSingleSelectedProduct(categoryId, productId) != WL_OK)
        return;
    const int row = m_pItemsGrid->GetItemsTable()->FindProductRow(categoryId, productId);
    if (row >= 0) {
        m_pItemsGrid->SetGridCursor(row, 0);
        m_pItemsGrid->MakeCellVisible(row, 0);
    }
}

void CInterfaz::PageLeftGrid()
{
    MainFrameControls &f = m_frame;
    if (!f.productsSplitter->IsSplit()) {
        f.propertiesNoteBook->Show();
        f.productsSplitter->SplitVertically(f.itemsNoteBook, f.propertiesNoteBook, -255);
    }
    f.navigationSizer->ShowItems(true);
    f.columnsSizer->ShowItems(false);
    f.navigationSizer->Layout();
    f.columnsSizer->Layout();
    Relayout(f.searchBar);
}
