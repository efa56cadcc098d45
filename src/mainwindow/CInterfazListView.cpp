// The list view in the window: made over the "Product List" page, and the window services that
// forward to it. Each service answers as for a missing view when the view does not exist.
#include "mainwindow/CInterfaz.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/ResultCodes.h"
#include "foundation/ShopSettingsRecord.h"
#include "foundation/TraceLog.h"
#include "mainwindow/DeferredProductDetail.h"
#include "mainwindow/MainMenuRows.h"
#include "views/CCategoriesCollection.h"
#include "views/CProductDetail.h"
#include "views/CategoryListCanvas.h"
#include "views/ItemsGrid.h"
#include "views/ListWindowCalls.h"
#include "widgets/CWLMGaugeDlg.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

namespace {
// Gives false in every case, so a service can trace the missing list and fail within one
// conditional expression. Services that answer with a result code wrap it as NoList() ? WL_OK :
// WL_FAILED, which therefore comes out as WL_FAILED.
bool NoList()
{
    WL_TRACE_WRITE(TS_VERBOSE, "The list view does not exist.");
    return false;
}
}

bool CInterfaz::InitItemListPanel()
{
    WL_TRACE_ENTRY();
    m_pCategoriesCollection = new CCategoriesCollection;
    if (!m_pCategoriesCollection->Init(m_frame.itemListPage)) {
        WL_TRACE_RETURN(0, "Can't create the categories collection");
        return false;
    }
    // Bound only after Init has succeeded, so a failed start leaves no size handler on the page
    // and OnItemListSize does not run from this binding while Init is at work.
    m_frame.itemListPage->Bind(wxEVT_SIZE, &CInterfaz::OnItemListSize, this);
    WL_TRACE_RETURN(1, "");
    return true;
}

void CInterfaz::OnItemListSize(wxSizeEvent &event)
{
    // Lets the event go on to wxWidgets' own handling, which the scrolled page needs to adjust its
    // scrollbars; it is skipped even when no relayout follows.
    event.Skip();
    const CCore *core = CCore::GetInstance();
    // A resize while products are being placed or a warning is open is passed on but lays nothing
    // out again here. The pointer is tested because the event can outlive or precede a usable
    // list.
    if (m_pCategoriesCollection && !core->m_bPlacingProducts && !core->m_bWarningOpen)
        m_pCategoriesCollection->RelayoutChangedRows();
}

CategoryViewServices *CInterfaz::GetCategoriesCollection()
{
    return m_pCategoriesCollection;
}

// Translates between two conventions: the int flag becomes a bool, any non-zero value counting as
// true, and the list's bool answer becomes WL_OK or WL_FAILED.
int CInterfaz::OnLoadProduct(int categoryId, int productId, const ProductRecord &record, int flag, int position,
                             const std::vector<int> &followingIds)
{
    if (!m_pCategoriesCollection)
        return NoList() ? WL_OK : WL_FAILED;
    return m_pCategoriesCollection->OnLoadProduct(categoryId, productId, record, flag != 0, position, followingIds)
               ? WL_OK
               : WL_FAILED;
}

bool CInterfaz::SetSKUProduct(int categoryId, int productId, const wxString &sku)
{
    return m_pCategoriesCollection ? m_pCategoriesCollection->SetSKUProduct(categoryId, productId, sku) : NoList();
}

bool CInterfaz::AddCopyProduct(int categoryId, const ProductRecord &record)
{
    // The list works on a local copy, so whatever it changes in the record does not reach the
    // caller's.
    ProductRecord copy = record;
    return m_pCategoriesCollection ? m_pCategoriesCollection->AddCopyProduct(categoryId, copy) : NoList();
}

bool CInterfaz::AddDefaultCategory()
{
    // Tested before the name is asked for, so without a list the categories manager is not called
    // at all.
    if (!m_pCategoriesCollection)
        return NoList();
    wxString name;
    CCategoriesManager::GetInstance()->GetNextDefaultName(name);
    return m_pCategoriesCollection->AddCategory(name, false);
}

void CInterfaz::ResetListScrolling()
{
    if (m_frame.itemListPage)
        m_frame.itemListPage->Scroll(0, 0);
}

// The position is in scroll units, not pixels, and is what ScrollListTo takes back: a position of
// 5 lies 5 times CategoryListCanvas::kScrollUnit pixels down once SetUpInterfaceForLoad has set
// the rate. Without a page the answer is 0. GetViewStart fills both axes; the horizontal one is
// dropped, and ScrollListTo goes back to column 0.
int CInterfaz::GetListScrollPosition()
{
    int x = 0, y = 0;
    if (m_frame.itemListPage)
        m_frame.itemListPage->GetViewStart(&x, &y);
    return y;
}

void CInterfaz::ScrollListTo(int position)
{
    if (m_frame.itemListPage)
        m_frame.itemListPage->Scroll(0, position);
}

// A loaded store: every tile placed from the model's order, each pane sized once, the arrows set.
int CInterfaz::SetUpInterfaceForLoad()
{
    WL_TRACE_ENTRY();
    // Unlike the other services with a result code, a missing list is traced here but still
    // answered with WL_OK, so a load does not fail for want of a view.
    if (!m_pCategoriesCollection) {
        NoList();
        WL_TRACE_RETURN(WL_OK, "");
        return WL_OK;
    }
    StepSetUp(wxGetTranslation("Setting up the interface..."));
    m_pCategoriesCollection->CalculateProductsPositionsByOrder();
    m_pCategoriesCollection->SetUpMaincategoriesArrows();
    std::vector<int> mains;
    // The call above deals with the main categories' arrows; the subcategories' arrows are set
    // separately, one call for each main category.
    CCategoriesManager::GetInstance()->GetMainCategories(mains);
    for (int id : mains)
        m_pCategoriesCollection->SetUpSubcategoriesArrows(id);
    // When the project gives no symbol, SetCurrency is not called and the views keep the one they
    // had.
    wxString currency;
    if (ProjectManager::GetInstance()->GetCurrencySymbol(currency) == WL_OK)
        SetCurrency(currency);
    StepSetUp(wxGetTranslation("Loading Items Grid"));
    RefreshItemsGrid();
    ShowGridColumnReport();
    SetUpInterface();
    // Both pages get the same unit on both axes. The positions handed to Scroll are counted in
    // this unit, so changing it changes what a remembered list position means.
    m_frame.itemListPage->SetScrollRate(CategoryListCanvas::kScrollUnit, CategoryListCanvas::kScrollUnit);
    m_frame.detailsPage->SetScrollRate(CategoryListCanvas::kScrollUnit, CategoryListCanvas::kScrollUnit);
    FocusItemList();
    SetUpArrows();
    ResetSearchBar();
    WL_TRACE_RETURN(WL_OK, "");
    return WL_OK;
}

// A step between the parts of the set-up. While a task that can be cancelled runs it (a CSV
// import), Cancel may be pressed meanwhile: the task looks at it once the set-up is done.
void CInterfaz::StepSetUp(const wxString &text)
{
    StepGauge(text);
    // The button is non-null only when the dialog exists, so testing it first also guards the use
    // of m_pGaugeDialog in the condition below. A dialog that is hidden, or whose button is hidden
    // or disabled, does not lead to ProgressCancelled.
    const wxButton *cancel = m_pGaugeDialog ? m_pGaugeDialog->CancelButton() : nullptr;
    if (cancel && m_pGaugeDialog->IsShown() && cancel->IsShown() && cancel->IsEnabled())
        ProgressCancelled();
}

// The grid shows the columns of the store's chosen report; a store without one shows them all,
// whatever the store before hid.
void CInterfaz::ShowGridColumnReport()
{
    if (!m_pItemsGrid)
        return;
    ProjectManager *project = ProjectManager::GetInstance();
    ShopSettingsRecord shop;
    // With no project open the record stays as constructed and is looked up like any other.
    if (project->IsInitialized())
        project->GetProject(shop);
    const auto report = shop.gridfieldsets.find(shop.gridfieldset);
    // Only a named report that exists and lists at least one column narrows the grid. A report
    // "Prices" with two columns shows those two; if "Prices" is unknown or its list is empty, the
    // other branch runs with nothing to hide, so the grid is not left without columns.
    if (!shop.gridfieldset.empty() && report != shop.gridfieldsets.end() && !report->second.empty())
        m_pItemsGrid->ShowOnlyColumns(report->second);
    else
        m_pItemsGrid->HideColumns({});
}

void CInterfaz::SetCurrency(const wxString &currency)
{
    if (m_pCategoriesCollection)
        m_pCategoriesCollection->SetCurrency(currency);
    // The currency is captured by value, so the setter stays valid even if it runs after the
    // caller's string is gone. The panel is set whether or not the list exists.
    DetailSetting(DeferredProductDetail::Currency, [currency](CProductDetail &panel) { panel.SetCurrency(currency); });
}

bool CInterfaz::SetUploadCategory(int id, bool upload)
{
    return m_pCategoriesCollection ? m_pCategoriesCollection->SetUploadCategory(id, upload) : NoList();
}

int CInterfaz::ModifyProduct(int categoryId, int productId, const ProductRecord &record)
{
    if (!m_pCategoriesCollection)
        return NoList() ? WL_OK : WL_FAILED;
    if (!m_pCategoriesCollection->ModifyProduct(categoryId, productId, record))
        return WL_FAILED;
    // The tile has been changed by now. The detail panel is loaded again only when this product is
    // the single selected one; with several selected, or another one, it is left alone. The result
    // reports the tile only, not what ShowDetails does.
    int c = -1, p = -1;
    if (CProductManager::GetInstance()->GetSingleSelectedProduct(c, p) == WL_OK && c == categoryId && p == productId)
        ShowDetails(categoryId, productId);
    return WL_OK;
}

// Updates the tiles from the records the manager holds now; the caller gives only ids by category.
// It goes straight to the list instead of through ModifyProduct above, so the detail panel is not
// loaded again here.
bool CInterfaz::ModifyProducts(const std::map<int, std::vector<int>> &products)
{
    if (!m_pCategoriesCollection)
        return NoList();
    bool complete = true;
    CProductManager *manager = CProductManager::GetInstance();
    for (const auto &[categoryId, ids] : products)
        for (int id : ids)
            if (const ProductRecord *record = manager->PeekProduct(categoryId, id))
                complete = m_pCategoriesCollection->ModifyProduct(categoryId, id, *record) && complete;
    return complete;
}

bool CInterfaz::MoveProduct(int fromCategoryId, int toCategoryId, const ProductRecord &record, int position,
                            const std::vector<int> &followingIds)
{
    return m_pCategoriesCollection
               ? m_pCategoriesCollection->MoveProduct(fromCategoryId, toCategoryId, record, position, followingIds)
               : NoList();
}

void CInterfaz::CalculateProductsPositions(int categoryId, int firstChanged, const std::vector<int> &changedIds)
{
    if (m_pCategoriesCollection)
        m_pCategoriesCollection->CalculateProductsPositions(categoryId, firstChanged, changedIds);
}

// The tile's picture, or with toList false the detail panel's main one.
bool CInterfaz::SetMainImageProduct(int categoryId, int productId, const wxString &path, const wxImage &image,
                                    bool toList)
{
    // The detail panel's main picture is image number 0. This branch comes before the list is
    // tested, so it does not depend on the list view.
    if (!toList)
        return SetImageProduct(categoryId, productId, 0, path, image);
    return m_pCategoriesCollection ? m_pCategoriesCollection->SetMainImageProduct(categoryId, productId, path, image)
                                   : NoList();
}

// A field in the list and, when it shows that product, the detail panel.
namespace {
// True only when exactly this product, by category and product id together, is the single
// selection. It asks the manager's selection, not the panel, so it does not tell whether the panel
// is on screen.
bool DetailShows(int categoryId, int productId)
{
    int c = -1, p = -1;
    return CProductManager::GetInstance()->GetSingleSelectedProduct(c, p) == WL_OK && c == categoryId &&
           p == productId;
}
}

bool CInterfaz::SetMainHeaderProduct(int categoryId, int productId, const wxString &title)
{
    // The tile is written first and its result kept, so the detail panel is still written when the
    // tile fails. A product not shown there counts as no failure: tile written and panel elsewhere
    // gives true, tile failed and panel written gives false. The secondary header and both prices
    // follow the same pattern.
    const bool listed = SetMainHeaderProductList(categoryId, productId, title);
    return (!DetailShows(categoryId, productId) || SetMainHeaderProductDetail(categoryId, productId, title)) && listed;
}

bool CInterfaz::SetMainHeaderProductList(int categoryId, int productId, const wxString &title)
{
    return m_pCategoriesCollection ? m_pCategoriesCollection->SetMainHeaderProductList(categoryId, productId, title)
                                   : NoList();
}

bool CInterfaz::SetSecondaryHeaderProduct(int categoryId, int productId, const wxString &text)
{
    const bool listed = SetSecondaryHeaderProductList(categoryId, productId, text);
    return (!DetailShows(categoryId, productId) || SetSecondaryHeaderProductDetail(categoryId, productId, text)) &&
           listed;
}

bool CInterfaz::SetSecondaryHeaderProductList(int categoryId, int productId, const wxString &text)
{
    return m_pCategoriesCollection
               ? m_pCategoriesCollection->SetSecondaryHeaderProductList(categoryId, productId, text)
               : NoList();
}

bool CInterfaz::SetPriceProduct(int categoryId, int productId, const wxString &price)
{
    // Both halves get true for the last argument, while callers of SetPriceProductList choose it
    // themselves.
    const bool listed = SetPriceProductList(categoryId, productId, price, true);
    return (!DetailShows(categoryId, productId) || SetPriceProductDetail(categoryId, productId, price, true)) &&
           listed;
}

bool CInterfaz::SetPriceProductList(int categoryId, int productId, const wxString &price, bool entry)
{
    return m_pCategoriesCollection
               ? m_pCategoriesCollection->SetPriceProductList(categoryId, productId, price, entry)
               : NoList();
}

bool CInterfaz::SetYourPriceProduct(int categoryId, int productId, const wxString &price, bool discounted)
{
    const bool listed = SetYourPriceProductList(categoryId, productId, price, discounted);
    return (!DetailShows(categoryId, productId) ||
            SetYourPriceProductDetail(categoryId, productId, price, discounted)) &&
           listed;
}

bool CInterfaz::SetYourPriceProductList(int categoryId, int productId, const wxString &price, bool discounted)
{
    return m_pCategoriesCollection
               ? m_pCategoriesCollection->SetYourPriceProductList(categoryId, productId, price, discounted)
               : NoList();
}

bool CInterfaz::SetStarProduct(int categoryId, int productId, bool star)
{
    return m_pCategoriesCollection ? m_pCategoriesCollection->SetStarProduct(categoryId, productId, star) : NoList();
}

bool CInterfaz::SetUploadProduct(int categoryId, int productId, bool upload)
{
    return m_pCategoriesCollection ? m_pCategoriesCollection->SetUploadProduct(categoryId, productId, upload)
                                   : NoList();
}

bool CInterfaz::EraseProductFromGrid(int categoryId, int productId)
{
    if (!m_pCategoriesCollection)
        return NoList();
    // EraseProducts takes no ids, so the product must first be made the active one in the list and
    // a selected one in the manager. The previous activation is dropped beforehand, and if either
    // step fails nothing is erased.
    m_pCategoriesCollection->UnActivateAllProducts();
    if (!m_pCategoriesCollection->ActivateProduct(productId, categoryId) ||
        CProductManager::GetInstance()->AddSelectedProduct(categoryId, productId) != WL_OK)
        return false;
    return m_pCategoriesCollection->EraseProducts();
}

// The product chosen elsewhere (the products grid): alone in the selection, its category
// highlighted and open, its tile in view, its properties shown.
bool CInterfaz::SetSelectedProduct(int categoryId, int productId)
{
    if (!m_pCategoriesCollection)
        return NoList();
    // Pane and tile are looked up before anything is changed, so an unknown product leaves the
    // present selection and highlight as they are.
    CCategory *pane = m_pCategoriesCollection->FindCategory(categoryId);
    if (!pane || !pane->FindTile(productId))
        return false;
    m_pCategoriesCollection->UnActivateAllProducts();
    // The old highlight is put out before the new one is lit. If both are the same category it
    // goes off and on again; a highlighted id without a pane is passed over.
    int highlighted = -1;
    if (CCategoriesManager::GetInstance()->GetHighLightCategory(highlighted) == WL_OK && highlighted >= 0)
        if (CCategory *lit = m_pCategoriesCollection->FindCategory(highlighted))
            lit->HighLighting(false);
    pane->HighLighting(true);
    pane->Activate(productId);
    CProductManager::GetInstance()->AddSelectedProduct(categoryId, productId);
    // The category is opened before the tile is brought into view, since a tile in a closed pane
    // has no visible place to scroll to.
    m_pCategoriesCollection->CollapseCategory(categoryId, true);
    m_pCategoriesCollection->MakeProductVisible(categoryId, productId);
    // This call and SetUpArrows get no ids, so they come after the list and the manager have taken
    // the new selection.
    CCore::GetInstance()->SetPropertiesTabInfo();
    SetUpArrows();
    ListWindowCalls::FollowSelectedProduct(categoryId, productId);
    // On the Details page (the items notebook's second) the panel shows the product reached.
    if (m_frame.itemsNoteBook->GetSelection() == 1 && CCore::GetInstance()->SetDetails() < 0)
        WL_TRACE_WRITE(TS_ERROR, "Calling to the method CCore::SetProductDetail");
    // A failure to fill the detail panel is only traced; the selection itself has been made, so
    // the answer stays true.
    return true;
}

bool CInterfaz::MoveProductToCategory(int productId, int sourceCategoryId, int targetCategoryId)
{
    if (!m_pCategoriesCollection)
        return NoList();
    ProductRecord record;
    // The record is read under the source category, where the product still is. If it can't be
    // read, the list is not touched.
    if (CProductManager::GetInstance()->GetProduct(sourceCategoryId, productId, record) != WL_OK)
        return false;
    return m_pCategoriesCollection->MoveProductToCategory(productId, sourceCategoryId, targetCategoryId, record);
}

bool CInterfaz::ReArrangeCategories(int categoryId, int direction)
{
    return m_pCategoriesCollection ? m_pCategoriesCollection->ReArrangeCategories(categoryId, direction) : NoList();
}

bool CInterfaz::RelayoutItemList()
{
    // Tests the page and not the collection, because the page itself lays out the panes.
    if (!m_frame.itemListPage)
        return NoList();
    m_frame.itemListPage->RelayoutPanes();
    return true;
}

void CInterfaz::EnableListCommand(ListCommand command, bool enable)
{
    // SetAddCommandsState takes one state each for category, subcategory, deletion and product, in
    // that order. Here 1 enables and 2 disables; the three commands not meant get 0. Disabling
    // AddCategory thus passes 2, 0, 0, 0.
    const int state = enable ? 1 : 2;
    switch (command) {
    case ListCommand::AddProduct:
        SetAddCommandsState(0, 0, 0, state);
        break;
    case ListCommand::AddCategory:
        SetAddCommandsState(state, 0, 0, 0);
        break;
    case ListCommand::AddSubcategory:
        SetAddCommandsState(0, state, 0, 0);
        break;
    case ListCommand::Delete:
        SetAddCommandsState(0, 0, state, 0);
        break;
    case ListCommand::CopyProduct:
        EnableMenuBarItem(enable, MenuId::CopyProduct);
        break;
    case ListCommand::PasteProduct:
        EnableMenuBarItem(enable, MenuId::PasteProduct);
        // Paste is offered in the item popup under an id of its own, so both places have to be
        // switched together.
        EnableItemPopupItem(enable, MenuId::PastePopup);
        break;
    case ListCommand::ProductList:
        EnableMenuBarItem(enable, MenuId::ProductList);
        break;
    case ListCommand::ProductDetail:
        EnableMenuBarItem(enable, MenuId::ProductDetail);
        break;
    case ListCommand::PreviewProduct:
        EnableMenuBarItem(enable, MenuId::PreviewProduct);
        // The separate preview menu may not exist yet; it uses the same id as the menu bar's item.
        if (m_pPreviewMenu)
            EnableMenuItem(m_pPreviewMenu.get(), enable, MenuId::PreviewProduct);
        break;
    }
}
