#pragma once
// One category's pane on the list window: its header bar, the area of its product tiles and, for
// a main category, the panes of its subcategories, indented. Collapsing hides the tile area; the
// header and the subcategory panes stay. The pane owns its header, tiles and subcategory panes and
// lays them out one under the other; it draws and answers clicks only for what is in view.
#include "views/CCollapsableHeaderForWLM.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class CProduct;
class CategoryListCanvas;
class wxDC;

class CCollapsable
{
public:
    // Free pixels around the header, and the indentation of subcategory panes.
    static constexpr int kHeaderBorder = 10;
    static constexpr int kSubcategoryIndent = 35;

    // (user data, source category id, product id, target category id, x, y in the tile area).
    using DropCallback = void (*)(void *userData, int sourceCategoryId, int productId, int targetCategoryId, int x,
                                  int y);
    using CategoryCallback = void (*)(void *userData, int categoryId);

    CCollapsable() = default;
    ~CCollapsable();
    CCollapsable(const CCollapsable &) = delete;
    CCollapsable &operator=(const CCollapsable &) = delete;

    // The header's label-set and click callbacks go to the owner (the pane's contents); the drop,
    // white-space and item-menu callbacks to the list view (user data).
    bool Create(CategoryListCanvas *canvas, int categoryId, int parentId, const wxString &label, void *owner,
                CCollapsableHeaderForWLM::LabelSetCallback labelSet, CCollapsableHeaderForWLM::ClickCallback click,
                DropCallback drop, CategoryCallback whiteSpaceClick, CategoryCallback itemMenu, void *userData,
                int innerHeight);

    // Toggles expanded and collapsed, never touching subcategories.
    bool Collapse();
    // 0 collapses, 1 expands; withSubcategories has the list view do the same to a main
    // category's subcategory panes.
    bool Collapse(int state, bool withSubcategories);
    bool SelectLabelField();
    bool SkinChange();
    bool LanguageChange();
    bool SetFlags(int expanded, bool enabled, bool selected, bool highlighted, bool publish);
    // New ids after a move; taking the pane from one place into the other is the list's work.
    bool MoveCategory(int categoryId, int parentId);
    bool SetUpload(bool publish);
    bool ChangeLabel(const wxString &label);
    bool Enable(bool enable);
    bool EnableArrowUpButton(bool enabled);
    bool EnableArrowDownButton(bool enabled);
    bool SetInternalHeight(int height);
    int GetInternalHeight() const { return m_innerHeight; }
    bool IsExpanded() const { return m_expanded == 1; }

    int GetCategoryId() const { return m_categoryId; }
    int GetParentId() const { return m_parentId; }
    CCollapsableHeaderForWLM &GetHeader() { return m_header; }

    // Tiles, placed by their positions inside the tile area.
    CProduct *AddTile(std::unique_ptr<CProduct> tile);
    bool RemoveTile(int productId);
    // Several at once, in one pass over the tiles.
    void RemoveTiles(const std::vector<int> &productIds);
    CProduct *FindTile(int productId) const;
    const std::vector<std::unique_ptr<CProduct>> &GetTiles() const { return m_tiles; }
    // Subcategory panes, in display order.
    CCollapsable *AddSubCategoryPane(std::unique_ptr<CCollapsable> pane);
    // At that place among them (-1, or past the end: last).
    CCollapsable *InsertSubCategoryPane(std::unique_ptr<CCollapsable> pane, int index);
    std::unique_ptr<CCollapsable> TakeSubCategoryPane(int categoryId);
    const std::vector<std::unique_ptr<CCollapsable>> &GetSubCategoryPanes() const { return m_subpanes; }

    // ----- On the list window, in the canvas's unscrolled coordinates.
    // Lays the pane out from (x, y) at the width; answers its height.
    int Layout(int x, int y, int width);
    const wxRect &GetBounds() const { return m_bounds; }
    // The tile area, empty while collapsed.
    wxRect GetInnerRect() const;
    // Draws what meets the area; counts the items drawn.
    void Draw(wxDC &dc, const wxRect &area, int &drawn);

    struct Hit
    {
        enum Kind { Nothing, Header, Tile, Inner } kind = Nothing;
        CCollapsable *pane = nullptr;
        CProduct *tile = nullptr;
    };
    Hit HitTest(const wxPoint &point);

    void OnInnerLeftDown();
    void OnInnerRightDown();
    // A product text dropped on the tile area at (x, y) of the canvas.
    void OnProductDropped(int first, int second, const wxPoint &point);
    static void OnHeaderToggle(int state, void *pane);

private:
    // The tiles that meet a band of rows: by binary search while they stand in row order.
    std::pair<size_t, size_t> TilesAcross(int top, int bottom);

    bool m_initialized = false;
    CategoryListCanvas *m_canvas = nullptr;
    int m_categoryId = -1;
    int m_parentId = -1;
    CCollapsableHeaderForWLM m_header;
    std::vector<std::unique_ptr<CProduct>> m_tiles;
    std::vector<std::unique_ptr<CCollapsable>> m_subpanes;
    int m_innerHeight = 0;
    int m_expanded = 1;
    DropCallback m_drop = nullptr;
    CategoryCallback m_whiteSpaceClick = nullptr;
    CategoryCallback m_itemMenu = nullptr;
    void *m_userData = nullptr;
    wxRect m_bounds;
    wxPoint m_innerOrigin;
    // Whether the tiles stand in order of their tops, as of the canvas's count of tile moves.
    bool m_tilesInRowOrder = true;
    unsigned m_orderCheckedAt = 0;
};
