#pragma once
// The products of the open store: per category the records, their display order, the selection,
// the hidden selection and the placeholder; the copy buffer, the shown counts and the SKU index.
// Every change the user can take back is recorded with the undo/redo history.
#include "catalogue/OrderedIdSet.h"
#include "foundation/ProductRecord.h"
#include "foundation/TipicalSingleton.h"
#include "foundation/UndoRedoBase.h"

#include <list>
#include <map>
#include <vector>

class CPMDelProductUndoRedoInfo;
class CPMSelectUnselectUndoRedoInfo;

class CProductManager : public CTipicalSingleton<CProductManager>, public CUndoRedoBase
{
public:
    ~CProductManager() override;

    int Init();
    int Clear();

    // Categories: the per-category containers, and the deletion of a category with its products.
    int AddCategory(int categoryId);
    int DelCategory(int categoryId);

    // Ids: one counter over the whole store.
    int GetNextFreeId(int &id);
    int SetNextFreeId(int id);

    // Products. A caller-supplied id or default SKU moves the counters past it.
    int AddProduct(int categoryId, int productId, const ProductRecord &record);
    int DelProduct(int categoryId, int productId, int &position, std::vector<int> &followingIds);
    int GetNumProducts(int categoryId, int &count);
    int SetStatus(int categoryId, int productId, int status);
    int SetPreviousStatus(int categoryId, int productId, int status);

    // SKU index.
    int CheckSKU(const wxString &sku, bool &free);
    int GetIdsSKU(const wxString &sku, int &categoryId, int &productId);
    int GetNextFreeSKU(wxString &sku);
    int SetNextFreeSKU(int number);
    int SetSKU(int categoryId, int productId, const wxString &sku);

    // Shown products, copy buffer, order bookkeeping.
    int GetShowedProductAmount(int categoryId, int &count);
    int IncShowedProductAmount(int categoryId);
    int DecShowedProductAmount(int categoryId);
    int EraseCopiedProduct(int categoryId, int productId);
    int EraseProductInOrderCollection(int categoryId, int productId, int &position, std::vector<int> &followingIds);
    // Puts a product back during a replay; position -1 appends, otherwise it goes after that many
    // shown products and followingIds gets the shown products from it on.
    int AddProductForUndo(int categoryId, int productId, const ProductRecord &record, int position,
                          std::vector<int> &followingIds);

    // Selection. A product is selected at most once.
    int AddSelectedProduct(int categoryId, int productId);
    int EraseSelectedProduct(int categoryId, int productId);
    int ClearSelectedProducts(int categoryId);
    int GetSelectedProducts(std::map<int, std::vector<int>> &selection);
    int GetSelectedProducts(int categoryId, std::vector<int> &ids);
    int GetNumSelectedProducts(int &count);
    int GetNumSelectedProductsInCategory(int categoryId, int &count);
    int GetTheSelectedProduct(ProductRecord &record);
    int GetSingleSelectedProduct(int &categoryId, int &productId);
    int GetTheSelectedProductsInCategory(int categoryId, int &productId);
    int AddHiddedSelectedProduct(int categoryId, int productId);
    int ClearAllHiddedSelectedProducts();
    int GetNumHiddedSelectedProducts(int &count);

    // Placeholders: at most one blank product per category.
    int AddEmptyProduct(int categoryId, int productId);
    int DelEmptyProduct(int categoryId, int productId);
    int GetEmptyProductSize(int categoryId, int &count);

    // Replays of the records this manager registered.
    int UndoAction(CUndoRedoInfoBase *record) override;
    int RedoAction(CUndoRedoInfoBase *record) override;

    // A copy of the record, untyped title and short description shown as their placeholders.
    int GetProduct(int categoryId, int productId, ProductRecord &record);
    int GetProductsOrder(std::map<int, std::list<int>> &order);

private:
    using Entry = std::map<int, ProductRecord>::value_type;
    struct Category
    {
        std::map<int, ProductRecord> products;
        std::list<Entry *> order; // display order; points into products
        OrderedIdSet selected;
        std::vector<int> hiddenSelected;
        std::map<int, int> empty; // the placeholder, at most one
        int shown = 0;
    };

    friend class CTipicalSingleton<CProductManager>;
    CProductManager() = default;
    Category *Find(int categoryId);
    ProductRecord *FindProduct(int categoryId, int productId);
    static bool IsPlaceholder(const ProductRecord &record);
    void MoveCountersPast(int productId, const wxString &sku);
    int DeleteAgain(int categoryId, int productId);
    int SelectAgain(int categoryId, const std::vector<int> &ids);
    int ClearSelection();
    int ReAdd(const CPMDelProductUndoRedoInfo &record);
    int Replay(CUndoRedoInfoBase *record, bool undo);

    bool m_bInitialized = false;
    int m_iNextFreeId = 0;
    int m_iNextFreeSKU = 0;
    std::map<int, Category> m_categories;
    int m_iLastSelectedCategoryId = -1;
    int m_iLastSelectedProductId = -1;
    int m_iNumSelectedProducts = 0;
    int m_iNumHiddedSelectedProducts = 0;
    bool m_bHiddedSelectedProducts = false;
    std::map<int, std::vector<int>> m_mapCopiedProducts;
    std::map<wxString, std::pair<int, int>> m_mapSKUs;
};
