#pragma once
// What the list view shows of one category: its pane on the list window (header bar, tile area,
// and for a main category the panes of its subcategories) and one tile per product. It makes,
// places, hides and removes the tiles as the products manager's order and search say, passes
// display changes on to the right tile or to the pane, and tells the list view of clicks on the
// header and the tiles. The products and the category themselves live in the managers.
#include "views/CCollapsable.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class CProduct;
class CategoryListCanvas;
struct ProductRecord;

class CCategory
{
public:
    // The list view's callbacks, each with the list view as user data.
    struct Callbacks
    {
        void (*setLabel)(void *listView) = nullptr;
        void (*selectCategory)(void *listView, int categoryId) = nullptr;
        void (*selectProduct)(void *listView, int categoryId, int productId, int tileState) = nullptr;
        CCollapsable::DropCallback drop = nullptr;
        CCollapsable::CategoryCallback whiteSpaceClick = nullptr;
        CCollapsable::CategoryCallback itemMenu = nullptr;
    };

    CCategory() = default;
    ~CCategory();
    CCategory(const CCategory &) = delete;
    CCategory &operator=(const CCategory &) = delete;

    // Makes the pane: on the list window for a main category (parentId -1), else at the end of
    // the parent's subcategory panes. index places it among its siblings (-1: last).
    bool Init(CategoryListCanvas *canvas, int categoryId, int parentId, const wxString &label,
              const Callbacks &callbacks, void *listView, int index = -1);
    // Removes the tiles and the pane (its subcategory panes must have gone before).
    bool DestroyContents();
    int GetCategoryId() const { return m_categoryId; }
    int GetParentId() const { return m_parentId; }
    bool IsMain() const { return m_parentId == -1; }
    CCollapsable *GetPane() const { return m_pane; }
    CProduct *FindTile(int productId) const;
    size_t GetTileCount() const { return m_tiles.size(); }

    // ----- Product tiles.
    // A new blank product: the tile, then the model's record.
    bool AddProduct(int &newProductId);
    // A product moved here from another category (the model holds it already), after the shown tiles.
    bool AddProduct(const ProductRecord &record);
    // A product of a loaded project or an import (the model holds it already). fitHeight grows the
    // pane at once; a loader that knows the count sizes the pane once instead.
    bool OnLoadProduct(int productId, const ProductRecord &record, bool fitHeight, int index,
                       const std::vector<int> *order);
    // A copy of a product (paste, drop, move); copy gets the new id and SKU.
    bool AddCopyProduct(ProductRecord &copy);
    bool CreateFirstProduct();
    bool CreateNewShop();
    // Deletes the product from the model, then its tile, and closes up the tiles behind it.
    bool DelProduct(int productId);
    // Removes only the tile (the model moved the product away); following are the shown products
    // from position on.
    bool DelProduct(int productId, int position, const std::vector<int> &following);
    bool DelAllSelectedProducts();
    bool ModifyProduct(int productId, const ProductRecord &record);

    // ----- Layout.
    bool GetWithInProducts(int &tilesPerRow) const;
    wxPoint GetTilePosition(int index) const;
    bool FitPaneHeight(int shown);
    bool CalculateProductsPositions(int startIndex, const std::vector<int> &order);
    bool SetPosition(int productId, const wxPoint &point);
    bool ReArrangeProducts(int x, int y, int productId);
    bool IsShown(int productId, bool &shown) const;
    bool MakeProductVisible(int productId);

    // ----- Search.
    bool FilterProducts(const std::vector<std::pair<int, bool>> &results);
    bool ShowAllProducts(const std::vector<int> &order);

    // ----- Tile display.
    bool SetSKUProduct(int productId, const wxString &sku);
    bool SetMainImageProduct(int productId, const wxString &path, const wxImage &image);
    bool SetStarProduct(int productId, bool star);
    bool SetUploadProduct(int productId, bool upload);
    bool SetMainHeaderProductList(int productId, const wxString &title);
    bool SetSecondaryHeaderProductList(int productId, const wxString &text);
    bool SetPriceProductList(int productId, const wxString &price, bool entry);
    bool SetYourPriceProductList(int productId, const wxString &price, bool shown);
    bool Activate(int productId);
    bool UnActivate(int productId);
    bool SetCurrency(const wxString &currency);

    // ----- The pane.
    bool ChangeSkin();
    bool ChangeLanguage();
    bool SetFlags(int expanded, bool enabled, bool selected, bool highlighted, bool publish);
    bool SetUpload(bool publish);
    bool CollapseCategory();
    bool CollapseCategory(int state);
    bool SelectCategory();
    bool UnSelectCategory();
    bool HighLighting(bool on);
    bool SelectLabelField();
    bool ChangeLabel(const wxString &label);
    bool EnableArrowUpButton(bool enable);
    bool EnableArrowDownButton(bool enable);
    // The pane under a new parent (-1: the top level) at that place among its siblings (-1: last).
    bool MoveCategory(int categoryId, int parentId, int index = -1);

    // Paste Product for a category: left alone unless one product is copied; a copied blank
    // product may be pasted only into a category without one.
    static void ApplyPasteRule(int categoryId);

    // The header's and the tiles' callbacks (user data: this).
    static void OnLabelSet(void *category);
    static void OnHeaderClick(void *category, int categoryId);
    static void OnProductFilled(void *category);
    static void OnProductClick(void *category, int productId, int tileState);

private:
    // The tile at the grid index (-1: after the shown tiles); refused beyond the store's limit.
    bool AddTile(const wxString &sku, int productId, ProductRecord &record, bool fitHeight, int index,
                 const std::vector<int> *order);
    CProduct *MakeTile(int productId, const wxPoint &position, const ProductRecord *record, const wxString &sku);
    void RemoveTile(int productId);
    // The tiles shown and hidden as the results say; answers the number shown, and hidden.
    int PlaceSearchResults(const std::vector<std::pair<int, bool>> &results, int &hidden);
    // The pane out of the list or its parent's pane.
    std::unique_ptr<CCollapsable> TakePane();
    int ShownCount() const;
    // FitPaneHeight with the core's placing flag up, so the list's size handler keeps still.
    void FitPaneHeightPlacing(int shown);
    int WindowWidth() const;

    bool m_initialized = false;
    CategoryListCanvas *m_canvas = nullptr;
    int m_categoryId = -1;
    int m_parentId = -1;
    CCollapsable *m_pane = nullptr;
    // By product id; a search looks up every tile of the pane.
    std::unordered_map<int, CProduct *> m_tiles;
    // The last search's placing in display order (product id, tile shown), so that the next search
    // passes over tiles that stay hidden without reading them; emptied whenever a tile is made or
    // removed, since a new tile shows.
    std::vector<std::pair<int, bool>> m_placed;
    Callbacks m_callbacks;
    void *m_listView = nullptr;
};
