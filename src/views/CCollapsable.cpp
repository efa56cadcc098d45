/*
 * Stacks, draws and hit-tests one category's pane: a header bar, a tile area below it and the
 * subcategory panes under that. The pane owns its tiles and subpanes, while the canvas is told
 * whenever one of them comes, goes or changes size. Layout sets the rectangles that Draw and
 * HitTest read, so changes to height, expansion or subpanes ask the canvas for a new layout. Tiles
 * are placed relative to the tile area's origin, which the pane hands to them. Clicks and drops go
 * out through callbacks with the user data given to Create.
 */
#include "views/CCollapsable.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/CategoryViewServices.h"
#include "catalogue/MainWindowServices.h"
#include "foundation/TraceReturn.h"
#include "views/CProduct.h"
#include "views/CategoryListCanvas.h"
#include "views/ViewSeams.h"

#include <wx/dc.h>

#include <algorithm>
#include <set>

CCollapsable::~CCollapsable()
{
    // A pane that was never created has no canvas to tell. Otherwise the canvas must drop its
    // references to the header and the tiles while they still exist; subpanes do the same in their
    // own destructors.
    if (!m_canvas)
        return;
    m_canvas->ForgetItem(&m_header);
    for (const auto &tile : m_tiles)
        m_canvas->ForgetItem(tile.get());
}

bool CCollapsable::Create(CategoryListCanvas *canvas, int categoryId, int parentId, const wxString &label,
                          void *owner, CCollapsableHeaderForWLM::LabelSetCallback labelSet,
                          CCollapsableHeaderForWLM::ClickCallback click, DropCallback drop,
                          CategoryCallback whiteSpaceClick, CategoryCallback itemMenu, void *userData,
                          int innerHeight)
{
    // The header keeps this pane's address for its toggle callback, while its label and click
    // callbacks get the owner. The pane must therefore stay at one address, and a second Create is
    // refused.
    if (m_initialized || !canvas)
        return false;
    m_canvas = canvas;
    m_categoryId = categoryId;
    m_parentId = parentId;
    // A skin that lacks a picture of the bar leaves it undrawn; the pane works all the same.
    m_header.Create(canvas, categoryId, parentId, label, labelSet, click, owner, OnHeaderToggle, this);
    m_innerHeight = innerHeight;
    m_drop = drop;
    m_whiteSpaceClick = whiteSpaceClick;
    m_itemMenu = itemMenu;
    m_userData = userData;
    m_initialized = true;
    return true;
}

bool CCollapsable::Collapse()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCollapsable::Collapse -> The Object is not initialized");
    // Any state other than expanded turns into expanded.
    WL_RETURN(Collapse(m_header.IsExpanded() == 1 ? 0 : 1, false), "");
}

bool CCollapsable::Collapse(int state, bool withSubcategories)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "The Object is not initialized");
    if (state != 0 && state != 1)
        WL_RETURN(false, "Bad Params");
    // The state is stored before the canvas lays out the panes, because Layout reads it to decide
    // whether the tile area has a height. The header holds its own copy, so both are set together.
    m_expanded = state;
    m_header.SetExpanded(state);
    m_canvas->RelayoutPanes();
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->RelayoutItemList();
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    categories->SetExpandCollapse(m_categoryId, state);
    // Only a main category passes its state on. The ids come from the categories manager and the
    // change goes through the view service, not directly to m_subpanes.
    if (withSubcategories && m_parentId == -1) {
        std::vector<int> subcategories;
        categories->GetSubCategories(m_categoryId, subcategories);
        CategoryViewServices *view = CatalogueHost::CategoryView();
        for (int id : subcategories)
            if (view)
                view->CollapseCategory(id, state == 1);
    }
    WL_RETURN(true, "");
}

void CCollapsable::OnHeaderToggle(int state, void *pane)
{
    // Holding Shift while toggling a main category's header takes its subcategories along.
    static_cast<CCollapsable *>(pane)->Collapse(state, ViewSeams::IsKeyDown(WXK_SHIFT));
}

bool CCollapsable::SelectLabelField()
{
    if (!m_initialized)
        return false;
    return m_header.BeginLabelEdit();
}

bool CCollapsable::SkinChange()
{
    bool complete = m_header.SkinChange();
    // ChangeSkin stands before the && so that every tile gets the new skin, even after the header
    // or an earlier tile reported a failure.
    for (const auto &tile : m_tiles)
        complete = tile->ChangeSkin() && complete;
    m_canvas->RelayoutPanes();
    return complete;
}

bool CCollapsable::LanguageChange()
{
    return m_header.ChangeLanguage();
}

bool CCollapsable::SetFlags(int expanded, bool enabled, bool selected, bool highlighted, bool publish)
{
    // A state other than 0 or 1 is refused by Collapse and leaves the expansion as it was; the
    // other flags are still set.
    Collapse(expanded, false);
    return m_header.SetFlags(enabled, selected, highlighted, publish);
}

bool CCollapsable::MoveCategory(int categoryId, int parentId)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "The Object is not initialized");
    if (categoryId < 0)
        WL_RETURN(false, "Bad Params");
    // Changes only the ids that the pane and its header carry. Moving the pane object to another
    // parent is done with TakeSubCategoryPane and InsertSubCategoryPane.
    m_categoryId = categoryId;
    m_parentId = parentId;
    m_header.MoveCategory(categoryId, parentId);
    m_canvas->RelayoutPanes();
    WL_RETURN(true, "");
}

bool CCollapsable::SetUpload(bool publish)
{
    return m_header.SetUpload(publish);
}

bool CCollapsable::ChangeLabel(const wxString &label)
{
    return m_header.SetLabel(label);
}

bool CCollapsable::Enable(bool enable)
{
    return m_header.Enable(enable);
}

bool CCollapsable::EnableArrowUpButton(bool enabled)
{
    return m_initialized && m_header.EnableArrowUpButton(enabled);
}

bool CCollapsable::EnableArrowDownButton(bool enabled)
{
    return m_initialized && m_header.EnableArrowDownButton(enabled);
}

bool CCollapsable::SetInternalHeight(int height)
{
    // An unchanged height saves stacking the whole list again.
    if (height == m_innerHeight)
        return true;
    m_innerHeight = height;
    m_canvas->RelayoutPanes();
    return true;
}

CProduct *CCollapsable::AddTile(std::unique_ptr<CProduct> tile)
{
    // Layout tells the tiles their origin only when it changes, so a new tile must get it here,
    // before its rectangle is used for the refresh.
    tile->SetAreaOrigin(m_innerOrigin);
    m_tiles.push_back(std::move(tile));
    // The new tile may stand anywhere in the grid although it is last in the vector; this makes
    // TilesAcross check the order again.
    m_canvas->TileMoved();
    m_canvas->RefreshLogical(m_tiles.back()->GetRect());
    return m_tiles.back().get();
}

bool CCollapsable::RemoveTile(int productId)
{
    auto found = std::find_if(m_tiles.begin(), m_tiles.end(), [productId](const auto &tile) {
        int id = -1;
        return tile->GetId(id) && id == productId;
    });
    if (found == m_tiles.end())
        return false;
    // The rectangle is read and the canvas told while the tile still exists. Removing one leaves
    // the others in their order, so no new order check is needed.
    m_canvas->RefreshLogical((*found)->GetRect());
    m_canvas->ForgetItem(found->get());
    m_tiles.erase(found);
    return true;
}

void CCollapsable::RemoveTiles(const std::vector<int> &productIds)
{
    const std::set<int> gone(productIds.begin(), productIds.end());
    const auto kept = std::remove_if(m_tiles.begin(), m_tiles.end(), [&](const auto &tile) {
        int id = -1;
        if (!tile->GetId(id) || !gone.count(id))
            return false;
        // Must happen inside the test: remove_if moves kept tiles over the removed ones, which can
        // destroy those before the erase below is reached.
        m_canvas->ForgetItem(tile.get());
        return true;
    });
    m_tiles.erase(kept, m_tiles.end());
    m_canvas->Refresh();
}

CProduct *CCollapsable::FindTile(int productId) const
{
    for (const auto &tile : m_tiles) {
        int id = -1;
        if (tile->GetId(id) && id == productId)
            return tile.get();
    }
    return nullptr;
}

CCollapsable *CCollapsable::AddSubCategoryPane(std::unique_ptr<CCollapsable> pane)
{
    return InsertSubCategoryPane(std::move(pane), -1);
}

CCollapsable *CCollapsable::InsertSubCategoryPane(std::unique_ptr<CCollapsable> pane, int index)
{
    // A negative index or one past the last pane appends. With three subpanes, index 1 inserts
    // before the second, and 3 or -1 puts the pane last.
    const auto at = index < 0 || size_t(index) >= m_subpanes.size() ? m_subpanes.end() : m_subpanes.begin() + index;
    CCollapsable *inserted = m_subpanes.insert(at, std::move(pane))->get();
    m_canvas->RelayoutPanes();
    return inserted;
}

std::unique_ptr<CCollapsable> CCollapsable::TakeSubCategoryPane(int categoryId)
{
    auto found = std::find_if(m_subpanes.begin(), m_subpanes.end(),
                              [categoryId](const auto &pane) { return pane->GetCategoryId() == categoryId; });
    if (found == m_subpanes.end())
        return nullptr;
    // Ownership passes to the caller, so the pane lives on for insertion elsewhere or is destroyed
    // when the caller lets it go.
    std::unique_ptr<CCollapsable> pane = std::move(*found);
    m_subpanes.erase(found);
    m_canvas->RelayoutPanes();
    return pane;
}

// Places the pane at x, y and answers its full height, which the parent uses to place the next
// one. If the header ends at row 31, the tile area starts at 32; with an inner height of 200 it
// ends at 232, and a subpane 40 high brings the bottom to 272. With y at 0, the answer is 272.
int CCollapsable::Layout(int x, int y, int width)
{
    m_header.SetRect(wxRect(x + kHeaderBorder, y + kHeaderBorder, std::max(width - 2 * kHeaderBorder, 0), 0));
    // Every tile holds the origin its pane gave it: they are told only when the pane moved, not
    // each time a pane's height or a collapse stacks the list again.
    const wxPoint innerOrigin(x, m_header.GetRect().GetBottom() + 1);
    if (innerOrigin != m_innerOrigin) {
        m_innerOrigin = innerOrigin;
        for (const auto &tile : m_tiles)
            tile->SetAreaOrigin(m_innerOrigin);
    }
    // Collapsing takes away only this pane's tile area; the subpanes are still stacked, directly
    // below the header.
    int bottom = m_innerOrigin.y + (m_expanded == 1 ? m_innerHeight : 0);
    for (const auto &pane : m_subpanes)
        bottom += pane->Layout(x + kSubcategoryIndent, bottom, std::max(width - kSubcategoryIndent, 0));
    m_bounds = wxRect(x, y, width, bottom - y);
    return m_bounds.height;
}

wxRect CCollapsable::GetInnerRect() const
{
    // A collapsed pane answers an empty rectangle, which neither intersects nor contains anything,
    // so its tiles are not drawn or hit.
    return wxRect(m_innerOrigin, wxSize(m_bounds.width, m_expanded == 1 ? m_innerHeight : 0));
}

void CCollapsable::Draw(wxDC &dc, const wxRect &area, int &drawn)
{
    if (m_header.GetRect().Intersects(area)) {
        m_header.Draw(dc);
        ++drawn;
    }
    if (GetInnerRect().Intersects(area)) {
        std::vector<CProduct *> inView;
        const auto range = TilesAcross(area.GetTop(), area.GetBottom());
        // The range is only a first choice by row, so each tile is still tested for being shown
        // and for touching the area.
        for (size_t i = range.first; i < range.second; ++i)
            if (m_tiles[i]->IsShown() && m_tiles[i]->GetRect().Intersects(area))
                inView.push_back(m_tiles[i].get());
        drawn += int(inView.size());
        // Drawn layer by layer across all tiles in view, so that each font is set once per pass
        // and not again for every tile.
        for (int layer : {CProduct::PicturesLayer, CProduct::TextLayer, CProduct::TitleLayer}) {
            if (layer == CProduct::TextLayer)
                dc.SetFont(CProduct::TextFont());
            else if (layer == CProduct::TitleLayer)
                dc.SetFont(CProduct::TitleFont());
            for (CProduct *tile : inView)
                tile->DrawLayer(dc, layer);
        }
    }
    for (const auto &pane : m_subpanes)
        if (pane->GetBounds().Intersects(area))
            pane->Draw(dc, area, drawn);
}

std::pair<size_t, size_t> CCollapsable::TilesAcross(int top, int bottom)
{
    // The order is checked again only after the canvas counted another tile move; drawing and
    // mouse hits in between reuse the answer.
    if (m_orderCheckedAt != m_canvas->GetTileMoves()) {
        m_orderCheckedAt = m_canvas->GetTileMoves();
        m_tilesInRowOrder = std::is_sorted(m_tiles.begin(), m_tiles.end(), [](const auto &a, const auto &b) {
            return a->GetPosition().y < b->GetPosition().y;
        });
    }
    // Binary search needs the tiles sorted by row. A tile placed in the middle but added last
    // breaks that order, and then the whole vector is offered to the caller.
    if (!m_tilesInRowOrder)
        return {0, m_tiles.size()};
    // Tiles are all of one height: those starting above top minus a tile's height end above it.
    const int height = m_tiles.empty() ? 0 : m_tiles.front()->GetSize().y;
    // For top 500 and height 120 the search starts at 381: a tile there still covers row 500,
    // while one at 380 ends at 499. The end is the first tile that starts below bottom, so the
    // range is half open.
    auto first = std::lower_bound(m_tiles.begin(), m_tiles.end(), top - height + 1,
                                  [](const auto &tile, int y) { return tile->GetRect().y < y; });
    auto last = std::upper_bound(first, m_tiles.end(), bottom,
                                 [](int y, const auto &tile) { return y < tile->GetRect().y; });
    return {size_t(first - m_tiles.begin()), size_t(last - m_tiles.begin())};
}

CCollapsable::Hit CCollapsable::HitTest(const wxPoint &point)
{
    Hit hit;
    if (!m_bounds.Contains(point))
        return hit;
    // Set before the parts are tested, so a point in the border around the header or beside an
    // indented subpane still names this pane, with the kind left at its default.
    hit.pane = this;
    if (m_header.GetRect().Contains(point)) {
        hit.kind = Hit::Header;
        return hit;
    }
    if (GetInnerRect().Contains(point)) {
        const auto range = TilesAcross(point.y, point.y);
        for (size_t i = range.first; i < range.second; ++i) {
            if (m_tiles[i]->IsShown() && m_tiles[i]->GetRect().Contains(point)) {
                hit.kind = Hit::Tile;
                hit.tile = m_tiles[i].get();
                return hit;
            }
        }
        // In the tile area but on no shown tile: the white space between or below them.
        hit.kind = Hit::Inner;
        return hit;
    }
    for (const auto &pane : m_subpanes)
        if (pane->GetBounds().Contains(point))
            return pane->HitTest(point);
    return hit;
}

void CCollapsable::OnInnerLeftDown()
{
    m_canvas->FocusList();
    if (m_whiteSpaceClick && m_userData)
        m_whiteSpaceClick(m_userData, m_categoryId);
}

void CCollapsable::OnInnerRightDown()
{
    // A right click first does all that a left click does, so the category's click callback has
    // run before the menu is asked for.
    OnInnerLeftDown();
    if (m_itemMenu && m_userData)
        m_itemMenu(m_userData, m_categoryId);
}

void CCollapsable::OnProductDropped(int first, int second, const wxPoint &point)
{
    // The point is turned into the tile area's own coordinates: with the origin at (20, 140), a
    // drop at (75, 300) is reported as (55, 160). This pane's category goes along as the place of
    // the drop.
    if (m_drop && m_userData)
        m_drop(m_userData, first, second, m_categoryId, point.x - m_innerOrigin.x, point.y - m_innerOrigin.y);
}
