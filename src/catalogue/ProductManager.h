#pragma once
// The products of the open store: per category the records, their display order, the selection,
// the hidden selection and the placeholder; the copy buffer, the shown counts and the SKU index.
// Every change the user can take back is recorded with the undo/redo history.
#include "catalogue/OrderedIdSet.h"
#include "catalogue/ProjectChangeCounter.h"
#include "foundation/ProductRecord.h"
#include "foundation/TipicalSingleton.h"
#include "foundation/TraceReturn.h"
#include "foundation/UndoRedoBase.h"

#include <wx/gdicmn.h>

#include <functional>
#include <list>
#include <map>
#include <type_traits>
#include <unordered_map>
#include <vector>

class CPMDelProductUndoRedoInfo;
class ProductOptionLists;
class CPMRecordsUndoRedoInfo;
class CPMSelectUnselectUndoRedoInfo;
struct TypedText;

// Where the list view lays out a category's tiles, in pane coordinates: the first row's top, the
// row height, the left edge of the tiles of a top-level category and of a subcategory, and the
// column width.
struct ProductTileGeometry
{
    int top = 197;
    int rowHeight = 182;
    int mainLeft = 177;
    int subLeft = 142;
    int columnWidth = 139;
};

class CProductManager : public CTipicalSingleton<CProductManager>, public CUndoRedoBase
{
public:
    // A product's 1-based place on its category's page of the published store, and among all
    // published products of the store.
    struct PublishPosition
    {
        int inCategory = 0;
        int global = 0;
    };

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
    // Deletes several products of a category in one walk of its order, each with the undo step
    // DelProduct records, in display order; deleted gets the ids it deleted.
    int DelProducts(int categoryId, const std::vector<int> &productIds, std::vector<int> &deleted);
    int GetNumProducts(int categoryId, int &count);
    int SetStatus(int categoryId, int productId, int status);
    int SetPreviousStatus(int categoryId, int productId, int status);

    // SKU index.
    int CheckSKU(const wxString &sku, bool &free);
    int GetIdsSKU(const wxString &sku, int &categoryId, int &productId);
    // The same lookup untraced, for loops over every record of a large file: an SKU not found is
    // an answer there, not an error worth a line in the trace file.
    bool FindSKU(const wxString &sku, int &categoryId, int &productId) const;
    int GetNextFreeSKU(wxString &sku);
    // The counter of that same default SKU.
    int GetNextFreeSKUNumber(int &number);
    // The default code of a number: "SKU_" and at least eight digits.
    static wxString DefaultSku(int number);
    int SetNextFreeSKU(int number);
    int SetSKU(int categoryId, int productId, const wxString &sku);

    // Search: per category (in id order, none for a category without products) each product in
    // display order with whether it matches. Fields: 0 all of 1, 2, 3, 4 and 6; 1 title; 2 short
    // description; 3 long description; 4 option list names; 5 featured (the text is not used);
    // 6 SKU; any other finds nothing. An empty text finds nothing but in field 5.
    using SearchResult = std::map<int, std::vector<std::pair<int, bool>>>;
    int SearchProducts(const wxString &text, int field, SearchResult &result, bool matchCase);
    // The search's marks of a category's products at once, as one entry of a search result gives
    // them (SetShow for each); unknown products are passed over.
    int SetShow(int categoryId, const std::vector<std::pair<int, bool>> &shown);

    // Shown products, copy buffer, order bookkeeping.
    int SetShowedProductAmount(int categoryId, int count);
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
    int ClearHiddedSelectedProducts(int categoryId);
    int ClearAllHiddedSelectedProducts();
    // hidden: the category's hidden selection holds the product (false for an unknown category).
    int IsHiddenHiddedSelectedProduct(int categoryId, int productId, bool &hidden);
    int GetNumHiddedSelectedProducts(int &count);

    // Placeholders: at most one blank product per category.
    // A category's blank row, or one that was blank until activated; no file keeps it.
    static bool IsPlaceholder(const ProductRecord &record);
    int AddEmptyProduct(int categoryId, int productId);
    int DelEmptyProduct(int categoryId, int productId);
    int GetEmptyProductSize(int categoryId, int &count);

    // Counts: all products, and the published ones (of published categories, for the total).
    int GetNumProductsForUpload(int categoryId, int &count);
    int GetTotalNumProducts(int &count);
    int GetTotalNumProductsForUpload(int &count);
    // Per category label, the number of all its products (a label used twice: the higher id wins).
    int GetNumProductsAllCategories(std::map<wxString, int> &counts);

    // Positions and navigation among the shown products (those the search leaves visible).
    int GetProductPosition(int categoryId, int productId, int &position);
    int GetNextProductId(int categoryId, int productId, int &nextId, bool &isLast);
    int GetPrevProductId(int categoryId, int productId, int &prevId, bool &isFirst);
    int GetFirstProductId(int categoryId, int &id);
    int GetLastProductId(int categoryId, int &id);
    // Published positions of one product. A category page lists its own products, then those of
    // its subcategories; the global list follows the category order.
    int GetProductPublishCategoryPosition(int categoryId, int productId, int &position);
    int GetProductPublishGlobalPosition(int productId, int &position);
    // The published positions of every product in one pass over the store, for a generation run.
    int GetPublishPositions(std::unordered_map<int, PublishPosition> &positions);
    // Moves a product to where its tile was dropped (pane coordinates), with an undo record.
    int ReArrangeProducts(const wxPoint &drop, int categoryId, int productId, int columns, int &firstChanged,
                          std::vector<int> &changedIds, const ProductTileGeometry &geometry = ProductTileGeometry());
    // Puts the product after that many shown products (a replay).
    int ReArrangeProductsForUndo(int categoryId, int productId, int position, int &firstChanged,
                                 std::vector<int> &changedIds);

    // Reads of single fields, as stored.
    int GetMainHeader(int categoryId, int productId, wxString &title);
    int GetSecondaryHeader(int categoryId, int productId, wxString &text);
    int GetPrice(int categoryId, int productId, wxString &price);
    int GetYourPrice(int categoryId, int productId, int64_t &price);
    int GetStar(int categoryId, int productId, bool &starred);
    int GetUpload(int categoryId, int productId, bool &upload);
    // Whole records replaced; the SKU index and the placeholder entry follow the new record.
    int SetProduct(int categoryId, int productId, const ProductRecord &record);
    int ModifyProduct(int categoryId, int productId, const ProductRecord &record);
    // Moves the stored record to another category; on any refusal the product stays where it was.
    int MoveProduct(int fromCategoryId, int toCategoryId, int productId);

    // Field changes while the user edits. origin: 0 list view, 1 detail panel, 2 items grid; the
    // other views are refreshed. Title, short description and price become undo steps when their
    // field loses the focus.
    int SetMainHeader(int categoryId, int productId, const wxString &title, int origin);
    int SetSecondaryHeader(int categoryId, int productId, const wxString &text, int origin);
    int SetPrice(int categoryId, int productId, const wxString &priceText, int origin);
    int MainHeaderLostFocus(int categoryId, int productId);
    int SecondaryHeaderLostFocus(int categoryId, int productId);
    int PriceLostFocus(int categoryId, int productId);
    int SetFullDescription(int categoryId, int productId, const wxString &text);
    int SetMetaKeywords(int categoryId, int productId, const wxString &text);
    int SetMetaDescription(int categoryId, int productId, const wxString &text);
    int SetShow(int categoryId, int productId, bool show);
    int SetShowStocks(int categoryId, int productId, bool show);
    int SetForceOption(int categoryId, int productId, bool force);
    int SetShowWeight(int categoryId, int productId, bool show);
    int SetUnitStock(int categoryId, int productId, int units);
    // The publish and featured marks, each change an undo step.
    int SetUpload(int categoryId, int productId, bool upload);
    int SetStar(int categoryId, int productId, bool star);
    // Thin setters of the items grid: no undo record.
    int SetDiscount(int categoryId, int productId, int64_t discount);
    int SetApplyAsPercent(int categoryId, int productId, bool percent);
    int SetTax(int categoryId, int productId, const wxString &taxName);
    int SetShipping(int categoryId, int productId, int64_t amount, bool useDefault);
    int SetHandling(int categoryId, int productId, int64_t amount, bool useDefault);
    int SetWeight(int categoryId, int productId, FixedDecimal weight);
    int SetWeightUnits(int categoryId, int productId, int unit);
    int SetDefaultQuantity(int categoryId, int productId, float quantity);
    int SetMinRangeQuantity(int categoryId, int productId, float quantity);
    int SetMaxRangeQuantity(int categoryId, int productId, float quantity);
    int SetTypeQuantity(int categoryId, int productId, int mode);
    // Replays: the field set as recorded, the views told.
    int SetMainHeaderForUndo(int categoryId, int productId, const wxString &title, bool anyFieldNotDefault,
                             bool mainHeaderIsSet);
    int SetSecondaryHeaderForUndo(int categoryId, int productId, const wxString &text, bool anyFieldNotDefault,
                                  bool secondaryHeaderIsSet);
    int SetPriceForUndo(int categoryId, int productId, int64_t price, bool anyFieldNotDefault, bool priceIsSet);

    // Pictures: five slots, 0 the main one. The manager never reads or writes picture files but
    // for a replay, which loads the recorded file to show it.
    int SetImage(int categoryId, int productId, const wxImage &image, unsigned slot);
    int ChangeDefaultImages(int categoryId, int productId, const wxImage &image);
    // The file chosen for a slot, one undo step; a new main picture goes to the views scaled.
    int SetOriginalImage(int categoryId, int productId, const wxString &path, const wxImage &image, unsigned slot,
                         bool toList);
    int SetOriginalImagePath(int categoryId, int productId, const wxString &path, unsigned slot);
    int RemoveImage(int categoryId, int productId, unsigned slot);
    // The five picture boxes of the detail panel in their new order (picture, path, loaded), one
    // undo step.
    int ReArrangeImages(int categoryId, int productId, const std::vector<ImageRecord> &boxes);
    int SetOriginalImageUndo(int categoryId, int productId, const wxString &path, int slot, bool anyFieldNotDefault,
                             bool isSet);

    // Changes to every selected product: one question when several are selected, one undo step,
    // one refresh of the views.
    bool CheckSelectedProducts();
    int SetMainHeaderToAllSelectedProducts(wxString &title);
    int SetDescriptionToAllSelectedProducts(wxString &text);
    int SetPriceToAllSelectedProducts(const wxString &priceText);
    int SetDiscountToAllSelectedProducts(const wxString &discountText);
    int SetApplyAsPercentToAllSelectedProducts(bool asPercent);
    int SetTaxToAllSelectedProducts(const wxString &taxName);
    int SetShippingToAllSelectedProducts(const wxString &shippingText);
    int SetHandlingToAllSelectedProducts(const wxString &handlingText);
    int SetDefaultShippingToAllSelected(const wxString &shippingText, const wxString &handlingText, bool useDefault);
    int SetStarToAllSelectedProducts(bool star);
    int SetUploadToAllSelectedProducts(bool upload);
    int SetShowStocksToAllSelected(bool show);
    int SetForceOptionsToAllSelected(bool force);
    int SetWeightToAllSelectedProducts(FixedDecimal weight);
    int SetWeightUnitsToAllSelectedProducts(int unit);
    int SetShowWeightToAllSelectedProducts(bool show);
    int SetDefaultQuantityToSelectedProducts(float quantity);
    int SetMinRangeQuantityToSelectedProducts(float quantity);
    int SetMaxRangeQuantityToSelectedProducts(float quantity);
    int SetTypeQuantityToSelectedProducts(int mode);
    int SetSKUToAllSelectedProducts(const wxString &sku);
    int SetUnitStockToAllSelected(int units);

    // The undo groups of the list view's gestures, each undone and redone as one step: a click
    // on a product tile, a click on the empty space of a category pane, a product dropped on (or
    // moved to) another category. The begin operation names the step from the state before it.
    int SelectProductBeginActions(int categoryId, int productId);
    int SelectProductEndActions();
    int WhiteSpaceBeginActions(int categoryId);
    int WhiteSpaceEndActions();
    int DropProductBeginActions(int productId, int fromCategoryId, int toCategoryId);
    int DropProductEndActions();

    // Option lists: up to five named lists per product in five display slots. No undo steps.
    using OptionLists = decltype(ProductRecord::options);
    using OptionSlots = decltype(ProductRecord::optionslots);
    // Per product (results as ProductOptionLists answers them; WL_BAD_PARAMS for a name or value
    // the option text cannot hold, or an unknown product).
    int AddProductOptionList(int categoryId, int productId, const wxString &name);
    int RenameProductOptionList(int categoryId, int productId, const wxString &oldName, const wxString &newName);
    int RemoveProductOptionList(int categoryId, int productId, const wxString &name);
    int SetProductOptionList(int categoryId, int productId, const wxString &name,
                             const std::vector<OptionValue> &values, int slot);
    // To every selected product after one question: WL_OK, 1 when a product took it as its fifth
    // list (the others still take it), or WL_IN_USE or WL_FAILED from the product that stopped it.
    int AddOptionListToAllSelected(const wxString &name);
    int RenameOptionListAllCategory(int categoryId, const wxString &oldName, const wxString &newName);
    int RemoveOptionListToAllCategory(int categoryId, const wxString &name);
    // Shares a product's list with every product of its category that has room for it.
    int SetOptionListToCategory(int categoryId, int sourceProductId, const wxString &name);
    int SetOptionListToCategorySelected(const wxString &name);
    int SetForceOptionToCategory(int categoryId, bool force);
    int SetForceOptionToCategorySelected(bool force);
    // The titles of the products with five lists of which none has the name.
    int CheckCanSharedOption(int categoryId, const wxString &name, std::vector<wxString> &titles);
    // The category's shared lists with the values of its product of the lowest id.
    int GetSharedOptionList(int categoryId, OptionLists &lists);
    int GetProductOptions(int categoryId, int productId, OptionLists &lists, OptionSlots &slots);
    int SetProductOptions(int categoryId, int productId, const OptionLists &lists, const OptionSlots &slots);

    // Copy and paste: the buffer names the selected products; a paste adds a copy of each, as it
    // is then, to the one selected category or else the highlighted one, through the main window.
    int CopySelectedProducts();
    int PasteCopiedProducts();
    // The one copied product, and whether it is a blank placeholder row; WL_FAILED for none or
    // several.
    int GetTheCopiedProduct(int &productId, bool &blank);
    // Adds a pasted or dropped copy to a category: a new id, the next free default SKU, the
    // category's shared lists as far as its free slots allow, unselected. copy gets the id and SKU.
    int AddProductCopy(int categoryId, ProductRecord &copy);

    // After the shop's settings changed: tax categories renamed (the lists correspond place by
    // place) or removed (the product gets "None"), and the default shipping and handling of the
    // products that use them.
    int UpdateProductTaxes(const std::vector<wxString> &oldNames, const std::vector<wxString> &newNames);
    int UpdateDefaultShipping(int64_t shipping, int64_t handling);

    // Replays of the records this manager registered.
    int UndoAction(CUndoRedoInfoBase *record) override;
    int RedoAction(CUndoRedoInfoBase *record) override;

    // Stock counts: the units entered and not yet published (-1: none waiting) and the store's
    // count as last published or read back. SetSoldUnitStock finds the product by id alone (ids
    // are unique over the store), gives its category, stores the count when asked, and answers 1
    // when it was found and reportAlways is set or the count differed, else 0.
    int SetSoldUnitStock(int productId, int &categoryId, int &units, bool reportAlways, bool store);
    // The store's remaining units per product id: each product found is named in the progress
    // window; per category the products whose count differed.
    std::map<int, std::vector<int>> ApplySoldUnits(const std::map<int, int> &units, bool store);
    // After a successful publication the entered counts become the synchronised ones.
    int UpdateStocksAfterUpload();

    // Listings for the writers and the publish checks. Titles may repeat.
    using ProductMap = std::map<int, std::map<int, ProductRecord>>;
    int GetAllProducts(ProductMap &products);
    // Products only partly filled in (also while being edited), and products selling for nothing.
    int GetSemiPopulatedNames(std::vector<wxString> &titles);
    int GetZeroPricesNames(std::vector<wxString> &titles);
    // Whether a published category has a filled-in product marked for publishing.
    int HasProductsToUpload(int &categoryId, bool &has);
    // With automatic blank rows on, gives every non-empty category without one a blank row.
    int ConvertProductsProject();

    // A copy of the record, untyped title and short description shown as their placeholders.
    int GetProduct(int categoryId, int productId, ProductRecord &record);
    // The stored record itself, for reads that must not copy (a grid painting its cells): valid
    // until the catalogue next changes; titles as stored. nullptr for an unknown product or before
    // Init.
    const ProductRecord *PeekProduct(int categoryId, int productId);
    int GetProductsOrder(std::map<int, std::list<int>> &order);
    // One category's products in display order (empty for a category without products).
    int GetProductsOrder(int categoryId, std::vector<int> &ids);
    // Hands every stored record, placeholders included, to visit in place, by category id and
    // product id: for a conversion of the whole catalogue, which copies nothing. No undo step and
    // no view is told; the caller tells the views what they show. Counted as a change. visit
    // must not add, delete or move products, nor change SKUs.
    int ForEachProduct(const std::function<void(int categoryId, int productId, ProductRecord &record)> &visit);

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
    // Item states: a selected tile is "Active", a blank product "Empty".
    static constexpr int kStatusActive = 0;
    static constexpr int kStatusEmpty = 3;

    Category *Find(int categoryId);
    // Runs `work` on category `categoryId` once the manager is initialised and the category exists.
    template <class Work>
    TraceOutcome OnCategory(int categoryId, Work work)
    {
        if (!m_bInitialized)
            return {WL_NOT_INITIALISED, "The Object is not initialized"};
        Category *cat = Find(categoryId);
        if (!cat)
            return {WL_BAD_PARAMS, "Bad Params"};
        work(*cat);
        return {WL_OK, ""};
    }
    ProductRecord *FindProduct(int categoryId, int productId);
    // Runs `work` on the stored product once the manager is initialised and the product exists.
    // `work` answers nothing, or an outcome of its own (a refusal after the look-up).
    template <class Work>
    TraceOutcome OnProduct(int categoryId, int productId, Work work)
    {
        if (!m_bInitialized)
            return {WL_NOT_INITIALISED, "The Object is not initialized"};
        ProductRecord *r = FindProduct(categoryId, productId);
        if (!r)
            return {WL_BAD_PARAMS, "Bad Params"};
        return Outcome(work, *r);
    }
    // OnProduct for a change to what the project saves. Finding the product counts as a change,
    // also when `work` refuses after a partial change: better a needless save question than a
    // change the project forgets.
    template <class Work>
    TraceOutcome ChangeProduct(int categoryId, int productId, Work work)
    {
        return OnProduct(categoryId, productId, [&](ProductRecord &r) {
            ProjectChangeCounter::Bump();
            return Outcome(work, r);
        });
    }
    // ChangeProduct for one of the five picture slots; another slot number is refused.
    template <class Work>
    TraceOutcome ChangeImageSlot(int categoryId, int productId, unsigned slot, Work work)
    {
        return ChangeProduct(categoryId, productId, [&](ProductRecord &r) -> TraceOutcome {
            if (slot >= unsigned(ProductRecord::kImages))
                return {WL_BAD_PARAMS, "Bad Params"};
            work(r, r.images[slot]);
            return {WL_OK, ""};
        });
    }
    // The thin setters of the items grid: no trace and no undo record; an absent product is
    // refused, never created.
    template <class Work>
    int SetField(int categoryId, int productId, Work work)
    {
        ProductRecord *r = FindProduct(categoryId, productId);
        if (!r)
            return WL_BAD_PARAMS;
        work(*r);
        ProjectChangeCounter::Bump();
        return WL_OK;
    }
    template <class Work>
    static TraceOutcome Outcome(Work &work, ProductRecord &record)
    {
        if constexpr (std::is_void_v<decltype(work(record))>) {
            work(record);
            return {WL_OK, ""};
        } else {
            return work(record);
        }
    }
    void MoveCountersPast(int productId, const wxString &sku);
    // Files a product under its id, SKU and place in the display order (-1 appends; otherwise
    // followingIds gets the shown products from it on), with its selection or placeholder entry.
    TraceOutcome InsertProduct(int categoryId, int productId, const ProductRecord &record, int position,
                               std::vector<int> &followingIds);
    // The first (or last) shown product of a category.
    TraceOutcome EdgeShownProduct(int categoryId, bool last, int &id);
    // A publish or featured bit set or cleared, an undo step when it changed.
    int SetMark(int categoryId, int productId, uint16_t bit, bool on, const char *onPiece, const char *offPiece);
    // A typed quantity cut toward zero, held inside the range of int.
    static int TypedQuantity(float quantity);
    // Loads the replayed picture of a slot and shows the main one in both views.
    TraceOutcome ShowReplayedImage(int categoryId, int productId, const wxString &path, int slot, bool isSet);
    int DeleteAgain(int categoryId, int productId);
    int SelectAgain(int categoryId, const std::vector<int> &ids);
    int ClearSelection();
    int ReAdd(const CPMDelProductUndoRedoInfo &record);
    int Replay(CUndoRedoInfoBase *record, bool undo);
    int ReplayFields(CUndoRedoInfoBase *record, bool undo);
    // The title or the short description typed, and its undo step when the field loses the focus.
    int SetTypedText(int categoryId, int productId, const wxString &value, int origin, const TypedText &field);
    int TypedTextLostFocus(int categoryId, int productId, const TypedText &field);
    int ReplayTypedText(int categoryId, int productId, const wxString &value, bool anyFieldNotDefault, bool isSet,
                        const TypedText &field);
    int RestoreRecords(const CPMRecordsUndoRedoInfo &record, bool undo);
    int DeselectOne(int categoryId, int productId);
    // Replaces a stored record keeping the SKU index and the placeholder entry in step.
    int ReplaceRecord(int categoryId, int productId, const ProductRecord &record);
    // Records a whole-record change of one product as an undo step, named by the caption piece.
    void RecordChange(int categoryId, int productId, const ProductRecord &before, const char *piece);
    // Selling price of a record, and its text, shown in the properties tab for the last selected.
    void UpdateSellingPrice(ProductRecord &record);
    void ShowSellingPriceIfLast(int productId, const ProductRecord &record);
    // The skeleton of the changes to all selected products; change answers whether it changed the
    // product.
    using SelectedChange = std::function<bool(int categoryId, int productId, ProductRecord &record)>;
    int ChangeSelected(const SelectedChange &change);
    // ChangeSelected for a change that every selected product takes: `work` edits the record.
    template <class Work>
    TraceOutcome ChangeAllSelected(Work work)
    {
        if (!m_bInitialized)
            return {WL_NOT_INITIALISED, "The Object is not initialized"};
        return {ChangeSelected([&](int, int, ProductRecord &r) {
                    work(r);
                    return true;
                }),
                ""};
    }
    int MoveInOrder(Category &cat, Entry *entry, int position, int &firstChanged, std::vector<int> &changedIds);
    // A deletion once the product is out of the order: its record, SKU, placeholder, copy-buffer,
    // shown and selection entries, and the undo step that puts it back at position.
    int ForgetProduct(Category &cat, int categoryId, int productId, int position);
    // Runs a change on the option lists of one product, counted when it succeeds.
    int OnOptionLists(int categoryId, int productId, const std::function<int(ProductOptionLists &)> &change);
    // Runs a change on the option lists of every product of a category; the products it changed
    // are counted and refreshed at once.
    TraceOutcome ChangeListsInCategory(int categoryId, const char *notFound,
                                       const std::function<bool(ProductOptionLists &)> &change);
    // The change of the ...ToCategorySelected operations: after the question, applied to the first
    // category (by id) with exactly one selected product, with that product.
    TraceOutcome ToCategoryOfSelected(const std::function<int(int categoryId, int productId)> &apply,
                                      const char *failure);
    // Counts a change to many products and refreshes them in the views at once.
    void RefreshChanged(const std::map<int, std::vector<int>> &changed);
    // Titles as stored (empty for an unknown product; nothing is created).
    wxString StoredTitle(int categoryId, int productId);
    wxString SingleSelectedTitle(bool &found);
    int EndActions();

    // The category of each product id as filed; a look-up checks it and searches when it is stale.
    std::unordered_map<int, int> m_productCategory;
    Category *CategoryHolding(int productId, int &categoryId);
    // The titles of the products the predicate picks, in category and id order.
    int TitlesWhere(std::vector<wxString> &titles, bool (*pick)(const ProductRecord &));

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
    std::unordered_map<wxString, std::pair<int, int>> m_mapSKUs; // hashed: large imports look up every SKU
    // Inside a drop's group: an SKU handed to the copy is recorded, so that undoing the drop
    // gives it back before the product returns.
    bool m_bRecordSkuChanges = false;
};
