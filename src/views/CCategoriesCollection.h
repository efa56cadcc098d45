#pragma once
// The main window's list of categories: one pane per category on the list window, the main
// categories in the catalogue's display order, each subcategory's pane inside its main category's
// pane, and the product tiles in rows. It mirrors the catalogue managers, keeps the panes' arrows
// right, and turns what the user does in the panes (clicks, drops, moves) into the managers'
// calls, each gesture one undo group. The managers reach it through CategoryViewServices.
#include "catalogue/CategoryViewServices.h"
#include "catalogue/ProductManager.h"
#include "views/CCategory.h"

#include <wx/event.h>

#include <map>
#include <memory>
#include <vector>

class CategoryListCanvas;
struct CategoryRecord;
struct ProductRecord;

class CCategoriesCollection : public wxEvtHandler, public CategoryViewServices
{
public:
    CCategoriesCollection() = default;
    ~CCategoriesCollection() override;

    // ----- Life.
    bool Init(CategoryListCanvas *listWindow);
    bool IsInitialized() const { return m_initialized; }
    // Every pane removed (the managers are cleared next); stays initialised.
    bool Clear();
    // The first category of a new store (two with automatic generation), with its blank product.
    bool CreateNewShop();
    bool ChangeSkin();
    bool ChangeLanguage();
    bool SetCurrency(const wxString &currency);
    CCategory *FindCategory(int id) const;
    CategoryListCanvas *GetListWindow() const { return m_listWindow; }

    // ----- Categories.
    bool AddCategory(const wxString &name, bool selectLabel);
    bool AddSubCategory(int parentId) override;
    bool OnLoadCategory(const CategoryRecord &record, int id, int productCount) override;
    bool DelCategory(int id) override;
    bool OnEraseCategory(int id);
    bool DeleteMainCategory(int id);
    bool ChangeLabelCategory(int id, const wxString &label) override;
    bool MoveCategory(int id, int newParentId, int oldParentId) override;
    // One place up (0) or down (1) among its siblings, in the view and the model.
    bool ReArrangeCategories(int id, int direction);
    // The pane to the place a replay gave the category in the model.
    bool ReArrangeCategory(int id, int direction) override;
    bool SetUpMaincategoriesArrows();
    bool SetUpSubcategoriesArrows(int parentId);

    // ----- Layout and search.
    bool CalculateProductsPositions(int categoryId, int startIndex, const std::vector<int> &order);
    bool CalculateProductsPositionsByOrder();
    // Only panes whose tiles per row changed since they were last laid out.
    bool RelayoutChangedRows();
    bool FilterProducts(const CProductManager::SearchResult &results);
    bool ShowAllCategories();

    // ----- One product or category shown again.
    bool ModifyProduct(int categoryId, int productId, const ProductRecord &record);
    bool AddCopyProduct(int categoryId, ProductRecord &record);
    bool OnLoadProduct(int categoryId, int productId, const ProductRecord &record, bool fitHeight, int index,
                       const std::vector<int> &order);
    bool SetSKUProduct(int categoryId, int productId, const wxString &sku);
    bool SetMainImageProduct(int categoryId, int productId, const wxString &path, const wxImage &image);
    bool SetStarProduct(int categoryId, int productId, bool star);
    bool SetUploadProduct(int categoryId, int productId, bool upload);
    bool SetUploadCategory(int categoryId, bool upload);
    bool SetMainHeaderProductList(int categoryId, int productId, const wxString &title);
    bool SetSecondaryHeaderProductList(int categoryId, int productId, const wxString &text);
    bool SetPriceProductList(int categoryId, int productId, const wxString &price, bool entry);
    bool SetYourPriceProductList(int categoryId, int productId, const wxString &price, bool shown);
    bool SelectLabelField(int categoryId);
    bool ToggleCollapseCategory(int categoryId);
    bool CollapseCategory(int categoryId, bool expanded) override;
    // The look of what the model holds already (its replays call these).
    bool SelectCategory(int categoryId) override;
    bool UnSelectCategory(int categoryId) override;
    bool HighLightCat(int categoryId, bool on) override;
    bool ActivateProduct(int productId, int categoryId) override;
    bool UnActivateProduct(int productId, int categoryId) override;
    bool MakeProductVisible(int categoryId, int productId);

    // ----- Products (CCategoriesCollectionProducts.cpp).
    bool AddProduct(int categoryId, int &newProductId);
    bool AddProduct(int categoryId) override;
    // The tile follows a product the model moved (start index and order re-lay the source).
    bool MoveProduct(int sourceId, int targetId, const ProductRecord &record, int startIndex,
                     const std::vector<int> &order);
    bool MoveProductToCategory(int productId, int sourceId, int targetId, ProductRecord &record);
    bool EraseProducts();
    bool UnActivateAllProducts() override;
    int DelProduct(int categoryId, int productId) override;

    // ----- The user's clicks and drops (CCategoriesCollectionClicks.cpp).
    void OnWhiteSpaceClick(int categoryId);
    void OnShowItemMenu(int categoryId);
    void OnSelectCategory(int categoryId);
    void OnSelectProduct(int categoryId, int productId);
    void OnDropProduct(int sourceId, int productId, int targetId, int x, int y);
    // A press on the list outside every pane: the last category shown takes it.
    void OnListDown(bool rightButton);

private:
    // A pane for a category the model holds (main when parentId is -1).
    bool AddPane(int id, int parentId, const wxString &name, bool selectLabel, int index = -1);
    void DestroyAllCategories();
    void RemovePane(int id);
    void ScrollToBottom();
    void DeselectAllProducts();
    // The selection steps of a header click, inside the caller's undo group; then the commands and
    // arrows that follow it.
    void SelectCategoryNow(int categoryId);
    void AfterSelectCategory(int categoryId);
    // The current highlighted category's mark moved to the category (when it has a pane).
    void MoveHighlightTo(int categoryId);
    static CCategory::Callbacks PaneCallbacks();
    static void OnSetLabel(void *view);
    static void OnSelectCategoryCallback(void *view, int categoryId);
    static void OnSelectProductCallback(void *view, int categoryId, int productId, int tileState);
    static void OnDropCallback(void *view, int sourceId, int productId, int targetId, int x, int y);
    static void OnWhiteSpaceCallback(void *view, int categoryId);
    static void OnItemMenuCallback(void *view, int categoryId);

    bool m_initialized = false;
    CategoryListCanvas *m_listWindow = nullptr;
    std::map<int, std::unique_ptr<CCategory>> m_panes;
    // Per pane, the tiles per row it was last laid out with.
    std::map<int, int> m_laidOutRows;
    // A store loaded beyond the limits warns once, not per category or product.
    bool m_loadWarned = false;
};
