#pragma once
// What the catalogue managers and the core ask of the main window. The main window implements it;
// tests fake it. Operations answer true (or 0) on success and false when a part they need (the
// list view, the detail panel) is missing.
#include <map>
#include <vector>

#include <wx/image.h>
#include <wx/string.h>

struct CategoryRecord;
struct PageRecord;
struct ProductRecord;
class CategoryViewServices;
class wxCommandEvent;

class MainWindowServices
{
public:
    virtual ~MainWindowServices() = default;

    // The category list view, or nullptr when it does not exist.
    virtual CategoryViewServices *GetCategoriesCollection() = 0;

    // Fills the defaults of a new category that come from the window (the default picture), and
    // those of a new product (the default pictures of its five slots).
    virtual bool GetDefaultDetailsInfoForCategory(CategoryRecord &record) = 0;
    virtual bool GetDefaultDetailsInfo(ProductRecord &record) = 0;

    // Adds a product tile; position -1 appends, otherwise followingIds are the shown products
    // from the inserted one on. 0 when the tile was made.
    virtual int OnLoadProduct(int categoryId, int productId, const ProductRecord &record, int flag, int position,
                              const std::vector<int> &followingIds) = 0;
    virtual bool SetSKUProduct(int categoryId, int productId, const wxString &sku) = 0;
    // Adds a pasted or dropped copy of a product to a category (CProductManager::AddProductCopy)
    // and shows its tile.
    virtual bool AddCopyProduct(int categoryId, const ProductRecord &record) = 0;
    // Refills the detail panel's tax choice with the shop's tax categories.
    virtual void FillTaxCategories() = 0;
    // Adds a blank top-level category under the next default name through the category list view.
    virtual bool AddDefaultCategory() = 0;
    // Refreshes the whole window from the managers, and the product navigation arrows.
    virtual void SetUpInterface() = 0;
    virtual void SetUpArrows() = 0;

    // A project's life: every view, field and the static pages emptied; menus, tools and view mode
    // reset for a new store; the window title (the whole text); the main tabs brought to the front;
    // the item list's scrolling reset; the whole window refreshed for a catalogue just loaded
    // (negative on failure); the detail view of a product, or of the category for product id -1;
    // a page's editor added to the pages panel, selected, with that tab image.
    virtual bool ClearInterface() = 0;
    virtual bool ResetInterfaceForShop() = 0;
    virtual void SetFrameTitle(const wxString &title) = 0;
    virtual void ShowMainTabs() = 0;
    virtual void ResetListScrolling() = 0;
    virtual int SetUpInterfaceForLoad() = 0;
    virtual bool ShowDetails(int categoryId, int productId) = 0;
    virtual bool AddStaticPage(int pageId, const wxString &name, int imageIndex) = 0;
    // The pages panel: the editor at a menu position removed; the editor of a page read from the
    // pages file added (not selected) and filled, with its tab picture (0 to 3); the page at a menu
    // position selected and shown; every static-page editor removed.
    virtual bool RemoveStaticPage(int position) = 0;
    virtual bool OnLoadPage(int pageId, const PageRecord &record, int imageIndex) = 0;
    virtual bool SetSelectedStaticPage(int position) = 0;
    virtual void ClearStaticPages() = 0;

    // The properties tab: a product's properties, or an empty form for several products or none.
    virtual bool SetProductProperties(const ProductRecord &record, bool multipleSelection, bool noProduct) = 0;
    virtual void SetSEOMetaKeywordText(const wxString &text) = 0;
    virtual void SetSEOMetaDescriptionText(const wxString &text) = 0;
    // The properties tab's title, short-description, retail-price and selling-price fields, and
    // the remaining-characters counters of the first two. The selling price shows red when
    // discounted.
    virtual void SetTitleText(const wxString &text) = 0;
    virtual void SetDescriptionText(const wxString &text) = 0;
    virtual void SetPriceText(const wxString &text) = 0;
    virtual void SetYourPriceText(const wxString &text) = 0;
    virtual void SetYourPriceDiscounted(bool discounted) = 0;
    virtual void RefreshTitleRemaining() = 0;
    virtual void RefreshDescriptionRemaining() = 0;

    // A category's publish mark in the list view.
    virtual bool SetUploadCategory(int id, bool upload) = 0;

    // Products: the whole record again (its tile, and the detail panel when it is the single
    // selected product), several records at once after a change to many, a tile moved to another
    // category (followingIds: the shown products after it in the source), the tiles laid out
    // again from a shown position.
    virtual int ModifyProduct(int categoryId, int productId, const ProductRecord &record) = 0;
    virtual bool ModifyProducts(const std::map<int, std::vector<int>> &products) = 0;
    virtual bool MoveProduct(int fromCategoryId, int toCategoryId, const ProductRecord &record, int position,
                             const std::vector<int> &followingIds) = 0;
    virtual void CalculateProductsPositions(int categoryId, int firstChanged, const std::vector<int> &changedIds) = 0;

    // One field of a product in the list view (List), the detail panel (Detail) or both. The
    // price flag of the one-view calls also replaces the text of that view's price entry.
    virtual bool SetMainImageProduct(int categoryId, int productId, const wxString &path, const wxImage &image,
                                     bool toList) = 0;
    // One of the detail panel's pictures (0 the main one, 1 to 4 the thumbnails).
    virtual bool SetImageProduct(int categoryId, int productId, int slot, const wxString &path,
                                 const wxImage &image) = 0;
    virtual bool SetMainHeaderProduct(int categoryId, int productId, const wxString &title) = 0;
    virtual bool SetMainHeaderProductList(int categoryId, int productId, const wxString &title) = 0;
    virtual bool SetMainHeaderProductDetail(int categoryId, int productId, const wxString &title) = 0;
    virtual bool SetSecondaryHeaderProduct(int categoryId, int productId, const wxString &text) = 0;
    virtual bool SetSecondaryHeaderProductList(int categoryId, int productId, const wxString &text) = 0;
    virtual bool SetSecondaryHeaderProductDetail(int categoryId, int productId, const wxString &text) = 0;
    virtual bool SetPriceProduct(int categoryId, int productId, const wxString &price) = 0;
    virtual bool SetPriceProductList(int categoryId, int productId, const wxString &price, bool entry) = 0;
    virtual bool SetPriceProductDetail(int categoryId, int productId, const wxString &price, bool entry) = 0;
    virtual bool SetYourPriceProduct(int categoryId, int productId, const wxString &price, bool discounted) = 0;
    virtual bool SetYourPriceProductList(int categoryId, int productId, const wxString &price, bool discounted) = 0;
    virtual bool SetYourPriceProductDetail(int categoryId, int productId, const wxString &price, bool discounted) = 0;
    virtual bool SetStarProduct(int categoryId, int productId, bool star) = 0;
    virtual bool SetUploadProduct(int categoryId, int productId, bool upload) = 0;

    // The progress window of long operations. A step adds the text to its messages (an empty text
    // adds none) and advances the gauge by one, or by count (0: the text only); false when there
    // is no progress window or the gauge pulses. Range -1 makes it pulse; a range resets it to 0.
    virtual bool StepGauge(const wxString &text) = 0;
    virtual bool StepGaugeBy(const wxString &text, int count) = 0;
    virtual void SetGaugeMainMessage(const wxString &text) = 0;
    virtual void SetGaugeRange(int range) = 0;
    virtual void EnableGaugeButtons(bool ok, bool cancel) = 0;
    // Shows the progress window with the range, main message and title, without buttons or list.
    virtual void StartProgress(int range, const wxString &message, const wxString &title) = 0;
    // The same for a transfer: OK and Cancel shown (both enabled until told otherwise) and every
    // message listed; the rest of the window is disabled while it is up.
    virtual void StartTransferProgress(int range, const wxString &message, const wxString &title) = 0;
    // Called when the user presses the progress window's OK (wxID_OK) or Cancel (wxID_CANCEL),
    // with *mayClose true: clearing it keeps the window up. When it stays true the window drops
    // the handler and finishes. A null handler clears it.
    using GaugeCloseHandler = void (*)(int buttonId, bool *mayClose, void *userData);
    virtual void SetGaugeCloseHandler(GaugeCloseHandler handler, void *userData) = 0;
    // Hides the progress window and enables the rest again; true when it was shown.
    virtual bool FinishGauge() = 0;
    virtual bool IsGaugeShown() = 0;
    // The status bar's text.
    virtual void SetStatusBarText(const wxString &text) = 0;
    // The auto-save's progress: while the progress window is hidden each gauge step shows
    // "Autosaving n%" in the status bar from these counters.
    virtual void SetAutoSaveProgress(int total, int count) = 0;
    // Lists the files whose upload failed (the prefix followed by each path) and asks whether to
    // send them again: true for Retry.
    virtual bool AskRetryUploads(const wxString &prefix, const std::vector<wxString> &paths) = 0;
    // Lists the items sold on the published store since the catalogue's counts were last brought
    // in ("3 <title> sold.") and asks whether to publish over them: true for Continue Publishing.
    virtual bool AskContinueOverSoldItems(const std::vector<wxString> &lines) = 0;
    // Over the progress window, without waiting: the hosting account cannot be used, because the
    // service refused it (wrongAccount) or none of its sites has a shop. Its button offers the page
    // at link; its buttons finish the progress window.
    virtual void ShowHostingAccountError(bool wrongAccount, const wxString &link) = 0;
    // Without waiting: the store is on the hosting service at shopUrl; a button offers the
    // dashboard. Leaving it finishes the progress window.
    virtual void ShowHostingSuccess(const wxString &shopUrl, const wxString &dashboardUrl) = 0;
    // The start-up splash screen's progress text; false when no splash screen is shown.
    virtual bool SetSplashProgress(const wxString &text) = 0;
    // Paints what changed at once, during a long operation that holds the event loop.
    virtual void RepaintNow() = 0;
    // During a long operation that holds the event loop and may be cancelled (a CSV import):
    // lets the progress window be painted and its Cancel pressed, the rest of the program staying
    // disabled; true once Cancel was pressed.
    virtual bool ProgressCancelled() = 0;
    // The item list's vertical scroll position, and scrolling it there.
    virtual int GetListScrollPosition() = 0;
    virtual void ScrollListTo(int position) = 0;

    // The auto-save timer: stopped while a publication runs, started again with the interval.
    virtual void StopAutoSaveTimer() = 0;
    virtual void StartAutoSaveTimer(int millis) = 0;
    // Shows the products' current values (stock counts among them) in the items grid.
    virtual void RefreshItemsGrid() = 0;
    // The price checks of an edit: warns when a discount given in per cent is above 100.00% or the
    // selling price is negative, and shows the price warning when the settings ask for it. Texts
    // are money texts.
    virtual bool CheckPriceAndDiscount(const wxString &retailPrice, const wxString &sellingPrice,
                                       const wxString &discount, bool applyAsPercent) = 0;
    // Makes the product the only selected one and deletes it as the list view's Delete does.
    virtual bool EraseProductFromGrid(int categoryId, int productId) = 0;
    // Makes the product the only selected one, its category the highlighted one, and shows it.
    virtual bool SetSelectedProduct(int categoryId, int productId) = 0;
    // Moves the product to another category as one undo step: the copy there keeps its SKU.
    virtual bool MoveProductToCategory(int productId, int sourceCategoryId, int targetCategoryId) = 0;
    // Saves the project as the save command does; false when it was not saved.
    virtual bool SaveShop() = 0;

    // What the list view's panes, headers and tiles ask of the window. The keyboard focus to the
    // item list itself (not a child), which makes an open in-place editor commit.
    virtual bool FocusItemList() = 0;
    // The detail view of the selection, as the detail-view command does (an empty event).
    virtual void OnDetailMenu(wxCommandEvent &event) = 0;
    // The category menu and the product menu, popped up at the pointer.
    virtual bool PopupWLMMenuForGroups(int categoryId) = 0;
    virtual bool PopupWLMMenuForProducts(int productId, int categoryId) = 0;
    // The detail panel's feature and publish boxes inverted and handled as if clicked.
    virtual bool ChangeStarValue() = 0;
    virtual bool ChangeUploadingValue() = 0;
    // Moves the category one place up (0) or down (1) through the list view.
    virtual bool ReArrangeCategories(int categoryId, int direction) = 0;
    // Lays the panes and the item list out again after a pane changed its height.
    virtual bool RelayoutItemList() = 0;
    // Per group 0 leaves it, 1 enables and 2 disables its tool, menu item and pop-up items.
    virtual void SetAddCommandsState(int category, int subcategory, int erase, int product) = 0;

    // The commands that follow the list view's selection, each switched in every place it has
    // (tool, menu-bar item, pop-up items); an item already in that state is left alone.
    enum class ListCommand
    {
        AddProduct,
        AddCategory,
        AddSubcategory,
        Delete,
        CopyProduct,
        PasteProduct,
        ProductList,
        ProductDetail,
        PreviewProduct
    };
    virtual void EnableListCommand(ListCommand command, bool enable) = 0;
    // No product selected: the navigation arrows off and the counter at zero.
    virtual void DisableAllArrows() = 0;
    // The item pop-up menu (add product, category, paste...) for the category, at the pointer.
    virtual bool PopupWLMMenu(int categoryId) = 0;
};
