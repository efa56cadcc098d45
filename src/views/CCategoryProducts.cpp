// A category pane's product tiles made and removed. A tile stands for a product the model holds:
// it is added once the model took the product and removed once the model let it go.
#include "views/CCategory.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "core/ProjectManager.h"
#include "foundation/ResultCodes.h"
#include "foundation/ShopSettingsRecord.h"
#include "foundation/TraceReturn.h"
#include "settings/ConfigWLM.h"
#include "views/CProduct.h"
#include "views/CategoryListCanvas.h"
#include "views/ListLimits.h"
#include "views/ListWindowCalls.h"

namespace {
CProductManager *Products()
{
    return CProductManager::GetInstance();
}

// A blank product's record as the shop's settings and the category's shared option lists give it.
void NewProductDefaults(int categoryId, ProductRecord &record)
{
    // If the shop's settings can't be read, the record keeps the weight unit, tax and charges it
    // came with; the shared option lists are still applied.
    ShopSettingsRecord shop;
    ProjectManager *project = ProjectManager::GetInstance();
    if (project->GetProject(shop) == WL_OK) {
        record.weightunits = shop.weightunit;
        record.tax = project->GetDefaultCategoryName();
        // The shop's shipping and handling charges are copied only into a record that asks for the
        // defaults, so a record with the flag off keeps its own amounts.
        if (record.defaultshipping) {
            record.shipping = shop.defaultshipprod;
            record.handling = shop.defaulthandprod;
        }
    }
    CProductManager::OptionLists shared;
    Products()->GetSharedOptionList(categoryId, shared);
    size_t k = 0;
    for (const auto &list : shared) {
        // Only the first kOptionSlots lists get a slot. With three slots and five shared lists,
        // the keys of the first three go into slots 0 to 2, while all five still reach
        // record.options below.
        if (k < size_t(ProductRecord::kOptionSlots))
            record.optionslots[k] = list.first;
        ++k;
    }
    record.options = shared;
    // Shared lists switch the flag on, but an empty set never switches it off for a record that
    // already had it.
    record.forceoptions = record.forceoptions || !shared.empty();
}
}

// Builds a tile in one of two ways: from a full record for a product the model already holds, or
// from just id and SKU for a blank one. The pane owns the tile and m_tiles keeps a plain pointer
// to it, so the two must be changed together, here and in the removals.
CProduct *CCategory::MakeTile(int productId, const wxPoint &position, const ProductRecord *record, const wxString &sku)
{
    auto tile = std::make_unique<CProduct>();
    const auto &tiles = m_pane->GetTiles();
    if (record)
        tile->Create(m_canvas, m_categoryId, position, *wxWHITE, this, OnProductFilled, OnProductClick, *record,
                     tiles.empty() ? nullptr : tiles.back().get());
    else
        tile->Create(m_canvas, sku, productId, m_categoryId, position, *wxWHITE, this, OnProductFilled,
                     OnProductClick);
    CProduct *made = m_pane->AddTile(std::move(tile));
    m_tiles[productId] = made;
    m_placed.clear();
    return made;
}

void CCategory::RemoveTile(int productId)
{
    // The map entry goes before the pane destroys the tile, so that no lookup by id can answer a
    // dangling pointer. The last search's placing is dropped too, since it may still name this
    // product.
    m_tiles.erase(productId);
    m_placed.clear();
    m_pane->RemoveTile(productId);
}

bool CCategory::AddProduct(int &newProductId)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategory::AddProduct -> The Object is not initialized");
    CProductManager *products = Products();
    // The id is written to the caller's variable here, before the later steps that may still fail.
    // A caller therefore needs the result, or a FindTile on the id, to know that the product
    // exists.
    if (products->GetNextFreeId(newProductId) != WL_OK)
        WL_RETURN(false, "Calling to the method CProductManager::GetNextFreeId");
    ProductRecord record;
    if (products->GetNextFreeSKU(record.sku) != WL_OK)
        WL_RETURN(false, "Calling to the method CProductManager::GetNextFreeSKU");
    record.id = newProductId;
    NewProductDefaults(m_categoryId, record);
    if (!AddTile(record.sku, newProductId, record, true, -1, nullptr))
        WL_RETURN(false, "CCategory::AddProduct ->Calling to the method AddProduct");
    ListWindowCalls::SetUpArrows();
    WL_RETURN(true, "");
}

// The tile's defaults and the detail panel's complete the record; the model takes it before the
// tile is shown, so a refusal leaves nothing behind.
bool CCategory::AddTile(const wxString &sku, int productId, ProductRecord &record, bool fitHeight, int index,
                        const std::vector<int> *order)
{
    // A second tile under the same id would overwrite the pointer in m_tiles while the first
    // stayed in the pane, so a known id is refused before anything is changed.
    if (productId < 0 || FindTile(productId))
        return false;
    if (!ListLimits::MayAddProduct())
        return false;
    // Counted before the model takes the product, so the number is also the grid index behind the
    // last shown tile. With 7 shown, the new tile goes to index 7 and the pane is fitted for 8.
    const int shown = ShownCount();
    // This tile is never given to the pane. It exists only so that GetProduct can read a blank
    // tile's values into the record, which is why it gets no callbacks.
    CProduct defaults;
    defaults.Create(m_canvas, sku, productId, m_categoryId, wxPoint(), *wxWHITE, nullptr, nullptr, nullptr);
    // GetProduct writes into the same record, so what NewProductDefaults chose is saved first and
    // put back afterwards. A default added there needs a line in this list as well, or the blank
    // tile's value may replace it.
    const ProductRecord chosen = record;
    defaults.GetProduct(record);
    record.weightunits = chosen.weightunits;
    record.tax = chosen.tax;
    record.shipping = chosen.shipping;
    record.handling = chosen.handling;
    record.options = chosen.options;
    record.optionslots = chosen.optionslots;
    record.forceoptions = chosen.forceoptions;
    // The detail panel comes last and works on the record as merged so far, so what it sets is
    // what the model receives.
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->GetDefaultDetailsInfo(record);
    if (Products()->AddProduct(m_categoryId, productId, record) != WL_OK)
        return false;
    MakeTile(productId, GetTilePosition(index == -1 ? shown : index), nullptr, sku);
    // A tile put among others takes a place that is already in use, so the tiles from that index
    // on are placed again by the given order. A tile added at the end moves nothing.
    if (index != -1 && order)
        CalculateProductsPositions(index, *order);
    if (fitHeight)
        FitPaneHeightPlacing(shown + 1);
    return true;
}

bool CCategory::AddProduct(const ProductRecord &record)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategory::AddProduct -> The Object is not initialized");
    if (record.id < 0 || FindTile(record.id))
        WL_RETURN(false, "CCategory::AddProduct -> Bad Params");
    // Unlike in AddTile, the model already holds the product when the shown ones are counted, so
    // the count includes it. With 5 counted its grid index is 4, and the pane is fitted for 5, not
    // 6. The test for a negative index keeps a count of 0 at the first place.
    const int shown = ShownCount();
    MakeTile(record.id, GetTilePosition(shown - 1 < 0 ? 0 : shown - 1), &record, record.sku);
    FitPaneHeight(shown);
    WL_RETURN(true, "");
}

bool CCategory::OnLoadProduct(int productId, const ProductRecord &record, bool fitHeight, int index,
                              const std::vector<int> *order)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategory::OnLoadProduct -> The Object is not initialized");
    if (productId < 0 || FindTile(productId))
        WL_RETURN(false, "CCategory::OnLoadProduct -> Bad Params");
    // The place at the end comes from the number of tiles made so far, before this one is added:
    // the first loaded product gets index 0, the second index 1. The height below uses the same
    // count after the tile was added.
    const int position = index == -1 ? int(m_tiles.size()) : index;
    MakeTile(productId, GetTilePosition(position), &record, record.sku);
    if (index != -1 && order)
        CalculateProductsPositions(index, *order);
    if (fitHeight)
        FitPaneHeightPlacing(int(m_tiles.size()));
    WL_RETURN(true, "");
}

bool CCategory::AddCopyProduct(ProductRecord &copy)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategory::AddCopyProduct -> The Object is not initialized");
    // Tested on the record as it was handed in, before AddProductCopy gives it a new id and SKU. A
    // category may hold one blank product, so a second is refused before the model is touched.
    const bool blank = CProductManager::IsPlaceholder(copy);
    if (blank) {
        if (ListWindowCalls::HoldsBlank(m_categoryId))
            WL_RETURN(false, "CCategory::AddCopyProduct -> The category has a blank product");
    }
    if (!ListLimits::MayAddProduct())
        WL_RETURN(false, "CCategory::AddCopyProduct -> The store holds as many products as it may");
    if (Products()->AddProductCopy(m_categoryId, copy) != WL_OK)
        WL_RETURN(false, "CCategory::AddCopyProduct -> Calling to the method CProductManager::AddProductCopy");
    // The category has its blank product now, so the command that would add another is switched
    // off. OnProductFilled switches it on again once a blank is filled, if autogeneration is off.
    if (blank)
        ListWindowCalls::Switch(MainWindowServices::ListCommand::AddProduct, false);
    // The model took the copy above, so it is part of this count and its own index is one less.
    const int shown = ShownCount();
    MakeTile(copy.id, GetTilePosition(shown - 1 < 0 ? 0 : shown - 1), &copy, copy.sku);
    FitPaneHeightPlacing(shown);
    ListWindowCalls::SetUpArrows();
    WL_RETURN(true, "");
}

bool CCategory::CreateFirstProduct()
{
    if (!m_tiles.empty()) {
        WL_TRACE_WRITE(TS_VERBOSE, "CCategorie::CreateFirstProduct -> The first empty category exists now");
        return false;
    }
    int id = -1;
    // AddProduct needs a variable for the new id, but nothing here uses it; the answer true says
    // that the category had no tiles when asked.
    AddProduct(id);
    return true;
}

bool CCategory::CreateNewShop()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategory::CreateNewShop -> The Object is not initialized");
    if (!m_tiles.empty())
        WL_RETURN(false, "CCategory::CreateNewShop -> The first empty category exists now");
    int id = -1;
    AddProduct(id);
    // Looked up by id because AddProduct may have been refused after setting it; without a tile
    // there is nothing to prepare.
    if (CProduct *tile = FindTile(id))
        tile->CreateNewShop();
    WL_RETURN(true, "");
}

bool CCategory::DelProduct(int productId)
{
    WL_TRACE_ENTRY();
    if (!m_initialized || !FindTile(productId))
        WL_RETURN(false, "CCategorie::DelProduct -> Bad Params");
    int position = 0;
    std::vector<int> following;
    // The model answers where the product stood and which products come after it, which can't be
    // asked once it is gone. If it refuses, the tile stays and still matches the model.
    if (Products()->DelProduct(m_categoryId, productId, position, following) != WL_OK)
        WL_RETURN(false, "CCategory::DelProduct -> CProductManager::DelProduct");
    RemoveTile(productId);
    // With the product at index 3 removed, the ones behind it move up to 3, 4 and so on; the tiles
    // before it keep their places.
    CalculateProductsPositions(position, following);
    FitPaneHeightPlacing(ShownCount());
    ListWindowCalls::SetUpArrows();
    WL_RETURN(true, "");
}

bool CCategory::DelProduct(int productId, int position, const std::vector<int> &following)
{
    WL_TRACE_ENTRY();
    if (!m_initialized || !FindTile(productId))
        WL_RETURN(false, "CCategorie::DelProduct -> Bad Params");
    // No call to the model here: the caller passes the place and the products behind it, as the
    // model has already let this one go.
    RemoveTile(productId);
    CalculateProductsPositions(position, following);
    FitPaneHeight(ShownCount());
    WL_RETURN(true, "");
}

// The model deletes them one by one; the tiles left are laid out once at the end.
bool CCategory::DelAllSelectedProducts()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategory::DelAllSelectedProducts -> The Object is not initialized");
    CProductManager *products = Products();
    std::vector<int> selected;
    if (products->GetSelectedProducts(m_categoryId, selected) != WL_OK)
        WL_RETURN(false, "CCategory::DelAllSelectedProducts -> Calling to the method GetSelectedProducts");
    std::vector<int> shownSelected, deleted;
    // Only selected products with a tile in this pane are handed on for deletion.
    for (int id : selected)
        if (FindTile(id))
            shownSelected.push_back(id);
    products->DelProducts(m_categoryId, shownSelected, deleted);
    // The model reports which ones it really deleted, and only those lose their tiles; a product
    // it kept stays in the map and in the pane. The pointers leave the map before RemoveTiles
    // destroys the tiles.
    for (int id : deleted)
        m_tiles.erase(id);
    m_placed.clear();
    m_pane->RemoveTiles(deleted);
    std::vector<int> ids;
    // The deleted products may have stood anywhere in the grid, so the whole order is read again
    // and placed from index 0.
    products->GetProductsOrder(m_categoryId, ids);
    CalculateProductsPositions(0, ids);
    FitPaneHeightPlacing(ShownCount());
    ListWindowCalls::SetUpArrows();
    WL_RETURN(true, "");
}

bool CCategory::ModifyProduct(int productId, const ProductRecord &record)
{
    WL_TRACE_ENTRY();
    CProduct *tile = FindTile(productId);
    if (!m_initialized || !tile)
        WL_RETURN(false, "CCategory::ModifyProduct -> Bad Params");
    // Only the tile takes the record; the model is not called from here.
    if (!tile->ModifyProduct(record))
        WL_RETURN(false, "Fail CProduct::ModifyProduct");
    WL_RETURN(true, "");
}

void CCategory::ApplyPasteRule(int categoryId)
{
    int copied = -1;
    bool blank = false;
    if (Products()->GetTheCopiedProduct(copied, blank) != WL_OK)
        return;
    int blanks = 0;
    // The blanks are counted only when the copied product is itself blank. For a filled one the
    // count stays 0, so Paste Product is switched on whatever the category holds.
    if (blank)
        Products()->GetEmptyProductSize(categoryId, blanks);
    ListWindowCalls::Switch(MainWindowServices::ListCommand::PasteProduct, blanks == 0);
}

void CCategory::OnLabelSet(void *category)
{
    auto *self = static_cast<CCategory *>(category);
    // Without autogeneration a new label has no further effect here. With it, an empty category
    // gets its first product before the list view is told.
    if (!ConfigWLM::GetInstance()->IsAutogenerationEnabled())
        return;
    self->CreateFirstProduct();
    if (self->m_callbacks.setLabel && self->m_listView)
        self->m_callbacks.setLabel(self->m_listView);
    ListWindowCalls::Switch(MainWindowServices::ListCommand::AddProduct, false);
    ListWindowCalls::Switch(MainWindowServices::ListCommand::AddCategory, false);
}

void CCategory::OnProductFilled(void *category)
{
    auto *self = static_cast<CCategory *>(category);
    const bool autogeneration = ConfigWLM::GetInstance()->IsAutogenerationEnabled();
    if (!autogeneration)
        ListWindowCalls::Switch(MainWindowServices::ListCommand::AddProduct, true);
    int highlighted = -1;
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    // The paste rule belongs to the highlighted category, which need not be the one whose product
    // was filled; this category stands in when none is highlighted.
    if (categories->GetHighLightCategory(highlighted) != WL_OK || highlighted < 0)
        highlighted = self->m_categoryId;
    ApplyPasteRule(highlighted);
    // Autogeneration keeps a blank product ready: as soon as one is filled the next is added, so
    // the AddProduct command isn't switched on in this mode.
    if (autogeneration) {
        int id = -1;
        self->AddProduct(id);
        ListWindowCalls::Switch(MainWindowServices::ListCommand::Delete, true);
        ListWindowCalls::Switch(MainWindowServices::ListCommand::CopyProduct, true);
    }
}
