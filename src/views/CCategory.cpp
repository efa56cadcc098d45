// A category pane's life, layout, search and display setters; the product tiles' making and
// removal are in CCategoryProducts.cpp.
#include "views/CCategory.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "core/Core.h"
#include "foundation/Money.h"
#include "foundation/TraceReturn.h"
#include "views/CProduct.h"
#include "views/CategoryListCanvas.h"
#include "views/CategoryTileGrid.h"

#include <wx/toplevel.h>

#include <unordered_set>

namespace {
CProductManager *Products()
{
    return CProductManager::GetInstance();
}

// A title, description or price typed elsewhere (properties, grid, detail panel) fills the
// product as typing on the tile does: a blank product that stayed blank would not be saved.
bool Filled(CProduct &tile)
{
    tile.UpdateFillState();
    // The constant true lets the setters below chain this after their own call with &&, so that it
    // runs only when the text or price was accepted.
    return true;
}
}

// The canvas must still exist at this point, because DestroyContents asks it for the pane to
// remove.
CCategory::~CCategory()
{
    if (m_initialized)
        DestroyContents();
}

bool CCategory::Init(CategoryListCanvas *canvas, int categoryId, int parentId, const wxString &label,
                     const Callbacks &callbacks, void *listView, int index)
{
    WL_TRACE_ENTRY();
    // A second Init starts afresh: the old pane and its tiles go before the new parameters are
    // checked, so a failure below leaves the category empty.
    if (m_initialized)
        DestroyContents();
    if (!canvas)
        WL_RETURN(false, "CCategorie::Init -> The parent can't be NULL");
    // A parent id of -1 means a main category. For any other id the parent's pane must be on the
    // canvas already, so parents have to be initialised before their subcategories.
    CCollapsable *parentPane = parentId == -1 ? nullptr : canvas->FindPane(parentId);
    if (parentId != -1 && !parentPane)
        WL_RETURN(false, "CCategorie::Init -> Bad Params");
    auto pane = std::make_unique<CCollapsable>();
    // The pane receives this object's address for its callbacks, so the category must stay at the
    // same address while the pane lives. The fields are filled only after Create succeeds.
    if (!pane->Create(canvas, categoryId, parentId, label, this, OnLabelSet, OnHeaderClick, callbacks.drop,
                      callbacks.whiteSpaceClick, callbacks.itemMenu, listView, CategoryTileGrid::kOneRowHeight))
        WL_RETURN(false, "CCategorie::Init -> Calling to the method CCollapsable::Create");
    m_canvas = canvas;
    m_categoryId = categoryId;
    m_parentId = parentId;
    m_callbacks = callbacks;
    m_listView = listView;
    m_tiles.clear();
    m_placed.clear();
    // Ownership passes to the parent's pane or to the canvas. m_pane is only a borrowed pointer,
    // valid until TakePane's result is destroyed.
    m_pane = parentPane ? parentPane->InsertSubCategoryPane(std::move(pane), index)
                        : canvas->InsertPane(std::move(pane), index);
    m_initialized = true;
    WL_RETURN(true, "");
}

// Looks the pane up by the current m_parentId and m_categoryId, so it must run before either
// changes. The caller becomes the owner, and m_pane is not reset here.
std::unique_ptr<CCollapsable> CCategory::TakePane()
{
    CCollapsable *parentPane = m_parentId == -1 ? nullptr : m_canvas->FindPane(m_parentId);
    return parentPane ? parentPane->TakeSubCategoryPane(m_categoryId) : m_canvas->TakePane(m_categoryId);
}

// The pane owns the tiles.
bool CCategory::DestroyContents()
{
    // No pane means the contents are already gone or were never made, which counts as success.
    if (!m_pane)
        return true;
    // The map holds plain pointers into the pane, so it is emptied before the pane and its tiles
    // are destroyed.
    m_tiles.clear();
    m_placed.clear();
    // The returned owner is dropped at once, and that destroys the pane.
    TakePane();
    m_pane = nullptr;
    m_initialized = false;
    return true;
}

CProduct *CCategory::FindTile(int productId) const
{
    const auto found = m_tiles.find(productId);
    return found == m_tiles.end() ? nullptr : found->second;
}

// ----- Layout.

int CCategory::WindowWidth() const
{
    // The width comes from the top-level window and not from the list, so a scrollbar appearing in
    // the list does not alter the tiles per row. The canvas itself serves only when there is no
    // such window.
    const wxWindow *top = wxGetTopLevelParent(m_canvas);
    return (top ? top : m_canvas)->GetClientSize().x;
}

// On failure tilesPerRow is left untouched; callers set it to 1 beforehand and so lay out a single
// column.
bool CCategory::GetWithInProducts(int &tilesPerRow) const
{
    if (!m_initialized)
        return false;
    tilesPerRow = CategoryTileGrid::TilesPerRow(WindowWidth(), IsMain());
    return true;
}

wxPoint CCategory::GetTilePosition(int index) const
{
    int n = 1;
    GetWithInProducts(n);
    return CategoryTileGrid::TilePosition(index, n, IsMain());
}

bool CCategory::FitPaneHeight(int shown)
{
    if (!m_initialized)
        return false;
    int n = 1;
    GetWithInProducts(n);
    // With nothing shown the pane keeps the height it has, and the call still succeeds.
    if (shown > 0)
        m_pane->SetInternalHeight(CategoryTileGrid::InnerHeight(shown, n));
    return true;
}

void CCategory::FitPaneHeightPlacing(int shown)
{
    CCore *core = CCore::GetInstance();
    // Read once and used for both steps, so the flag is lowered exactly when it was raised, even
    // if the core's state changes in between.
    const bool guard = core->IsInitialized();
    if (guard)
        core->m_bPlacingProducts = true;
    FitPaneHeight(shown);
    if (guard)
        core->m_bPlacingProducts = false;
}

int CCategory::ShownCount() const
{
    // Stays 0 when the manager has no answer, which FitPaneHeight takes as leaving the height
    // alone.
    int shown = 0;
    Products()->GetShowedProductAmount(m_categoryId, shown);
    return shown;
}

bool CCategory::CalculateProductsPositions(int startIndex, const std::vector<int> &order)
{
    if (!m_initialized)
        return false;
    int n = 1;
    GetWithInProducts(n);
    int index = startIndex;
    for (int id : order) {
        CProduct *tile = FindTile(id);
        bool shown = false;
        // A missing or hidden tile is passed over without using up a cell. From start index 2 with
        // ids 5, 8 and 9, where 8 is hidden, tile 5 goes to cell 2 and tile 9 to cell 3.
        if (!tile || !IsShown(id, shown) || !shown)
            continue;
        tile->SetPosition(CategoryTileGrid::TilePosition(index++, n, IsMain()));
    }
    // The canvas is told once, after the whole run of tiles, and not for each one.
    m_canvas->TileMoved();
    return true;
}

bool CCategory::SetPosition(int productId, const wxPoint &point)
{
    if (!m_initialized)
        return false;
    CProduct *tile = FindTile(productId);
    if (!tile) {
        WL_TRACE_WRITE(TS_ERROR, "CCategorie::SetPosition -> Bad Params");
        return false;
    }
    m_canvas->TileMoved();
    return tile->SetPosition(point);
}

bool CCategory::ReArrangeProducts(int x, int y, int productId)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategory::ReArrangeProducts -> The Object is not initialized");
    int n = 1;
    GetWithInProducts(n);
    int first = 0;
    std::vector<int> changed;
    // The manager turns the drop point into a new order, using the tiles per row and the grid's
    // geometry. It hands back the first cell affected and the ids from there on, so tiles before
    // that cell are not touched. A negative result means failure.
    if (Products()->ReArrangeProducts(wxPoint(x, y), m_categoryId, productId, n, first, changed,
                                      CategoryTileGrid::DropGeometry()) < 0)
        WL_RETURN(false, "CCategory::ReArrangeProducts -> Calling to the method CProductManager::ReArrangeProducts");
    CalculateProductsPositions(first, changed);
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->SetUpArrows();
    WL_RETURN(true, "");
}

// The return value says whether the tile could be asked, and the answer itself is in shown.
// Callers must test both, since shown is not written on failure.
bool CCategory::IsShown(int productId, bool &shown) const
{
    if (!m_initialized)
        return false;
    const CProduct *tile = FindTile(productId);
    if (!tile) {
        WL_TRACE_WRITE(TS_ERROR, "CCategorie::IsShown -> Bad Params");
        return false;
    }
    shown = tile->IsShown();
    return true;
}

// The tile's place in the list's own coordinates, wherever its pane stands.
bool CCategory::MakeProductVisible(int productId)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategory::MakeProductVisible -> The Object is not initialized");
    CProduct *tile = FindTile(productId);
    if (!tile)
        WL_RETURN(false, "CCategory::MakeProductVisible -> Bad Params");
    // Scroll counts in scroll units, so the pixel position is divided. The remainder is dropped,
    // which leaves the view starting at the tile's top or slightly above it, never below.
    m_canvas->Scroll(0, tile->GetRect().y / CategoryListCanvas::kScrollUnit);
    m_canvas->FocusList();
    WL_RETURN(true, "");
}

// ----- Search.

bool CCategory::FilterProducts(const std::vector<std::pair<int, bool>> &results)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategory::FilterProducts -> The Object is not initialized");
    int hidden = 0;
    const int shown = PlaceSearchResults(results, hidden);
    Products()->SetShowedProductAmount(m_categoryId, shown);
    FitPaneHeight(shown);
    // The pane closes only when it has tiles and the search hid them all. With three tiles, three
    // hidden give 0 (closed) and two hidden give 1 (open); an empty category has hidden at 0 and
    // stays open.
    m_pane->Collapse(hidden == int(m_tiles.size()) && hidden > 0 ? 0 : 1, false);
    WL_RETURN(true, "");
}

bool CCategory::ShowAllProducts(const std::vector<int> &order)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategory::ShowAllProducts -> The Object is not initialized");
    // Showing everything is handled as a search that found every product, so selected products
    // hidden by an earlier search return to the selection by the same path.
    std::vector<std::pair<int, bool>> all;
    all.reserve(order.size());
    for (int id : order)
        all.emplace_back(id, true);
    int hidden = 0;
    PlaceSearchResults(all, hidden);
    // The amount comes from the tiles that exist and not from the order, which may name products
    // without a tile.
    Products()->SetShowedProductAmount(m_categoryId, int(m_tiles.size()));
    FitPaneHeight(int(m_tiles.size()));
    m_pane->Collapse(1, false);
    WL_RETURN(true, "");
}

// One pass over the products: the shown tiles closed up from the first cell, the hidden ones left
// where they stand, and the view repainted once rather than tile by tile. A tile the last search
// hid too is not read again, nor marked again in the model: only those placed anew, those hidden
// now and the selected products cost anything. A selected product the search hides leaves the
// selection (the model's as well as the tile's look, so that no command acts on a product the
// user cannot see) until a later search shows it again.
int CCategory::PlaceSearchResults(const std::vector<std::pair<int, bool>> &results, int &hidden)
{
    CProductManager *products = Products();
    MainWindowServices *window = CatalogueHost::MainWindow();
    int hiddenSelected = 0;
    // Read once for the whole pass: at 0 the lookup for each found tile further down is skipped.
    products->GetNumHiddedSelectedProducts(hiddenSelected);
    std::vector<int> selectedIds;
    products->GetSelectedProducts(m_categoryId, selectedIds);
    // A set, because membership is tested for the products one by one and a search through the
    // list each time would be slow in a large category.
    const std::unordered_set<int> selected(selectedIds.begin(), selectedIds.end());
    int tilesPerRow = 1;
    GetWithInProducts(tilesPerRow);
    const bool main = IsMain();
    // placed becomes the memory for the next search, one entry per result in the same order. marks
    // holds only the products whose state must be sent to the model.
    std::vector<std::pair<int, bool>> placed, marks;
    placed.reserve(results.size());
    int shown = 0;
    hidden = 0;
    for (size_t i = 0; i < results.size(); ++i) {
        const auto &[id, found] = results[i];
        // The memory is compared by position, so the shortcut works while the products keep their
        // order. If the last pass hid 4 at index 0 and 4 is again not found there, it is skipped;
        // if another id now stands at index 0, that product is handled in full.
        const bool stillHidden = !found && i < m_placed.size() && m_placed[i].first == id && !m_placed[i].second;
        // A selected product is not skipped even if it was hidden before, since it still has to
        // leave the selection.
        if (stillHidden && !selected.count(id)) {
            ++hidden;
            placed.emplace_back(id, false);
            continue;
        }
        marks.emplace_back(id, found);
        CProduct *tile = FindTile(id);
        // A product without a tile is looked up again next time.
        placed.emplace_back(id, !tile || found);
        if (!tile)
            continue;
        if (found) {
            // The cell number advances only for found tiles, so found, hidden, found fills cells 0
            // and 1 with no gap.
            tile->SetPlace(CategoryTileGrid::TilePosition(shown++, tilesPerRow, main), true);
            bool wasHiddenSelected = false;
            if (hiddenSelected > 0)
                products->IsHiddenHiddedSelectedProduct(m_categoryId, id, wasHiddenSelected);
            // The search that shows the product again restores it to the selection, on the tile
            // and in the model alike.
            if (wasHiddenSelected) {
                tile->Activate(true);
                products->AddSelectedProduct(m_categoryId, id);
                if (window)
                    window->EnableListCommand(MainWindowServices::ListCommand::Delete, true);
            }
            continue;
        }
        ++hidden;
        int status = -1;
        // The tile's look and the model's selection are asked separately, and either one is enough
        // to take the product out of the selection.
        const bool active = tile->GetStatus(status) && status == CProduct::Active;
        if (active || selected.count(id)) {
            if (active)
                tile->UnActivate();
            // The product moves from the selection to the list of hidden selected ones, which is
            // what lets a later search bring it back.
            products->EraseSelectedProduct(m_categoryId, id);
            products->AddHiddedSelectedProduct(m_categoryId, id);
            if (window)
                window->EnableListCommand(MainWindowServices::ListCommand::Delete, false);
        }
        // The position is passed back unchanged, so only the visibility changes.
        tile->SetPlace(tile->GetPosition(), false);
    }
    products->SetShow(m_categoryId, marks);
    // Replaced only after the loop, which compares each result with the previous contents.
    m_placed = std::move(placed);
    m_canvas->Refresh();
    return shown;
}

// ----- Tile display.

namespace {
// The shared body of the tile setters: it refuses an uninitialised category or a missing tile
// before the setter runs, and name tells the trace which method failed. FindTile is evaluated
// before these checks, and gives null when there are no tiles.
template <typename Setter>
bool OnTile(bool initialized, CProduct *tile, const char *name, Setter setter)
{
    WL_TRACE_ENTRY();
    if (!initialized)
        WL_RETURN(false, wxString("CCategory::") + name + " -> The Object is not initialized");
    if (!tile)
        WL_RETURN(false, wxString("CCategory::") + name + " -> Bad Params");
    if (!setter(*tile))
        WL_RETURN(false, wxString("CCategory::") + name + " -> Calling to the tile");
    WL_RETURN(true, "");
}
}

bool CCategory::SetSKUProduct(int productId, const wxString &sku)
{
    // The || true drops the tile's own answer, so false means only that the category or the tile
    // is missing. The other setters written this way follow the same rule.
    return OnTile(m_initialized, FindTile(productId), "SetSKUProduct", [&](CProduct &t) { return t.SetSKU(sku) || true; });
}

bool CCategory::SetMainImageProduct(int productId, const wxString &path, const wxImage &image)
{
    return OnTile(m_initialized, FindTile(productId), "SetMainImageProduct",
                  [&](CProduct &t) { return t.SetOriginalImage(image, path) || true; });
}

bool CCategory::SetStarProduct(int productId, bool star)
{
    return OnTile(m_initialized, FindTile(productId), "SetStarProduct", [&](CProduct &t) { return t.SetStar(star); });
}

bool CCategory::SetUploadProduct(int productId, bool upload)
{
    return OnTile(m_initialized, FindTile(productId), "SetUploadProduct",
                  [&](CProduct &t) { return t.SetUpload(upload); });
}

bool CCategory::SetMainHeaderProductList(int productId, const wxString &title)
{
    // Here the tile's refusal is reported, and it also keeps Filled from running.
    return OnTile(m_initialized, FindTile(productId), "SetMainHeaderProductList",
                  [&](CProduct &t) { return t.SetMainHeader(title, false) && Filled(t); });
}

bool CCategory::SetSecondaryHeaderProductList(int productId, const wxString &text)
{
    // If the tile refuses the text, Filled is skipped but the call still reports success.
    return OnTile(m_initialized, FindTile(productId), "SetSecondaryHeaderProductList",
                  [&](CProduct &t) { return (t.SetSecondaryHeader(text, false) && Filled(t)) || true; });
}

bool CCategory::SetPriceProductList(int productId, const wxString &price, bool entry)
{
    return OnTile(m_initialized, FindTile(productId), "SetPriceProductList",
                  [&](CProduct &t) { return t.SetPrice(price, entry, false) && Filled(t); });
}

bool CCategory::SetYourPriceProductList(int productId, const wxString &price, bool shown)
{
    return OnTile(m_initialized, FindTile(productId), "SetYourPriceProductList",
                  [&](CProduct &t) { return t.SetYourPrice(price, shown); });
}

// Changes only the tile's look. The caller records the product in the model's selection itself, as
// OnSelectProduct does with AddSelectedProduct.
bool CCategory::Activate(int productId)
{
    return OnTile(m_initialized, FindTile(productId), "Activate", [](CProduct &t) { return t.Activate(true) || true; });
}

// The counterpart of Activate: the model's selection is again left to the caller.
bool CCategory::UnActivate(int productId)
{
    return OnTile(m_initialized, FindTile(productId), "UnActivate", [](CProduct &t) { return t.UnActivate() || true; });
}

// Only the selling price is read, not whole records. A tile made or last set with the symbol shows
// its prices with it already: a loaded store's thousands of tiles are not set again.
bool CCategory::SetCurrency(const wxString &currency)
{
    if (!m_initialized)
        return false;
    for (const auto &[id, tile] : m_tiles) {
        if (tile->GetCurrency() == currency)
            continue;
        // Starts at 0, so a price the manager does not supply is formatted as zero.
        int64_t yourPrice = 0;
        Products()->GetYourPrice(m_categoryId, id, yourPrice);
        tile->SetCurrency(currency, FormatMoney(yourPrice));
    }
    return true;
}

// ----- The pane.

bool CCategory::ChangeSkin()
{
    return m_pane && m_pane->SkinChange();
}

bool CCategory::ChangeLanguage()
{
    if (!m_pane)
        return false;
    bool complete = m_pane->LanguageChange();
    // The tile is called on the left of &&, so every tile changes language even after one has
    // failed. With the operands swapped, the first failure would stop the rest.
    for (const auto &entry : m_tiles)
        complete = entry.second->ChangeLanguage() && complete;
    return complete;
}

bool CCategory::SetFlags(int expanded, bool enabled, bool selected, bool highlighted, bool publish)
{
    // Init sets m_initialized together with m_pane and DestroyContents clears both, so this test
    // also guards the pointer. The short methods below rely on the same rule.
    return m_initialized && m_pane->SetFlags(expanded, enabled, selected, highlighted, publish);
}

bool CCategory::SetUpload(bool publish)
{
    return m_initialized && m_pane->SetUpload(publish);
}

bool CCategory::CollapseCategory()
{
    return m_initialized && m_pane->Collapse();
}

bool CCategory::CollapseCategory(int state)
{
    return m_initialized && m_pane->Collapse(state, false);
}

bool CCategory::SelectCategory()
{
    return m_initialized && m_pane->GetHeader().Select(true);
}

bool CCategory::UnSelectCategory()
{
    return m_initialized && m_pane->GetHeader().Select(false);
}

bool CCategory::HighLighting(bool on)
{
    return m_initialized && m_pane->GetHeader().HighLighting(on);
}

bool CCategory::SelectLabelField()
{
    return m_initialized && m_pane->SelectLabelField();
}

bool CCategory::ChangeLabel(const wxString &label)
{
    return m_initialized && m_pane->ChangeLabel(label);
}

bool CCategory::EnableArrowUpButton(bool enable)
{
    return m_initialized && m_pane->EnableArrowUpButton(enable);
}

bool CCategory::EnableArrowDownButton(bool enable)
{
    return m_initialized && m_pane->EnableArrowDownButton(enable);
}

bool CCategory::MoveCategory(int categoryId, int parentId, int index)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategory::MoveCategory -> The Object is not initialized");
    CCollapsable *newParent = parentId == -1 ? nullptr : m_canvas->FindPane(parentId);
    // The new parent must have a pane and cannot be the pane being moved. These checks come before
    // the pane is taken out, so a refused move leaves it in place.
    if (categoryId < 0 || (parentId != -1 && !newParent) || newParent == m_pane)
        WL_RETURN(false, "CCategory::MoveCategory -> Bad Params");
    // Taken while m_categoryId and m_parentId still hold the old values, by which TakePane finds
    // it.
    std::unique_ptr<CCollapsable> pane = TakePane();
    if (!pane)
        WL_RETURN(false, "CCategory::MoveCategory -> Bad Params");
    m_categoryId = categoryId;
    m_parentId = parentId;
    pane->MoveCategory(categoryId, parentId);
    // Only the ownership moves. The pane object and its tiles stay the same, so the pointers in
    // m_tiles remain valid.
    m_pane = newParent ? newParent->InsertSubCategoryPane(std::move(pane), index)
                       : m_canvas->InsertPane(std::move(pane), index);
    WL_RETURN(true, "");
}

// ----- Callbacks.

void CCategory::OnHeaderClick(void *category, int categoryId)
{
    // The untyped pointer must be the category that Init passed to the pane as this. A category
    // without a callback or a list view ignores the click.
    auto *self = static_cast<CCategory *>(category);
    if (self->m_callbacks.selectCategory && self->m_listView)
        self->m_callbacks.selectCategory(self->m_listView, categoryId);
}

void CCategory::OnProductClick(void *category, int productId, int tileState)
{
    // The tile reports only its product, so the category id is read from the category at the time
    // of the click and is right after a move as well.
    auto *self = static_cast<CCategory *>(category);
    if (self->m_callbacks.selectProduct && self->m_listView)
        self->m_callbacks.selectProduct(self->m_listView, self->m_categoryId, productId, tileState);
}
