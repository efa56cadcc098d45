/*
 * One object answers for all three interfaces: the catalogue asks the installed host for the main
 * window and that window for the category view, and gets this same fake back each time. Most
 * methods turn their arguments into one line of text and append it to calls through Record, then
 * return a fixed answer or one that the test has set in a public member. A few pass the work on to
 * the product or categories manager, so that the model really changes. The progress window is
 * modelled by gaugeShown and the close handler, which PressGaugeButton uses to act as the user.
 */
#pragma once
// Stands in for the core, the main window and the category view: records every call, and calls the
// managers back where the real view does (removing a pane or a tile, clearing the selection).
// Installed as the catalogue's host for its lifetime (until a real host, the core, replaces it).
// A call from another thread than the interface thread fails the test.
#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/CategoryViewServices.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "foundation/PageRecord.h"

#include <gtest/gtest.h>
#include <wx/string.h>
#include <wx/thread.h>

#include <functional>
#include <vector>

// The catalogue holds a plain pointer to this object between construction and destruction, so
// declare the fake before the code under test runs and keep it alive until that code is done.
class FakeCatalogueWindow : public CatalogueHost, public MainWindowServices, public CategoryViewServices
{
public:
    // The host found here is kept in m_old and put back by the destructor. Two fakes must
    // therefore be destroyed in the reverse order of their creation, or the older one's pointer is
    // installed again after its death.
    FakeCatalogueWindow() { m_old = CatalogueHost::Set(this); }
    ~FakeCatalogueWindow() override { CatalogueHost::Set(m_old); }

    // One entry per recorded call, in call order: the method's name, then its arguments parted by
    // blanks, with booleans as 0 or 1. Tests compare this text, so changing the format of an entry
    // breaks their expectations.
    std::vector<wxString> calls;
    int propertiesRefreshes = 0;
    int propertiesResult = 0;

    // CatalogueHost
    MainWindowServices *GetMainWindow() override { return this; }
    // Counted apart and left out of calls, so that refreshes of the properties tab do not disturb
    // a test that compares the whole list of calls.
    int SetPropertiesTabInfo() override
    {
        ++propertiesRefreshes;
        return propertiesResult;
    }

    // MainWindowServices
    CategoryViewServices *GetCategoriesCollection() override { return this; }
    // Fills in just the image path and leaves the rest of the record as the caller passed it. The
    // call is not recorded.
    bool GetDefaultDetailsInfoForCategory(CategoryRecord &record) override
    {
        record.catimage.full = "default.png";
        return true;
    }
    // Writes the first image slot alone; the other slots and fields keep what the caller put
    // there.
    bool GetDefaultDetailsInfo(ProductRecord &record) override
    {
        record.images[0].full = "default.png";
        return true;
    }
    // The record and the list of ids are left out of the entry: product 7 of category 3 with flag
    // 0 at position 2 reads "OnLoadProduct 3 7 0 2".
    int OnLoadProduct(int c, int p, const ProductRecord &, int flag, int position, const std::vector<int> &) override
    {
        Record(wxString::Format("OnLoadProduct %d %d %d %d", c, p, flag, position));
        return 0;
    }
    bool SetSKUProduct(int c, int p, const wxString &sku) override
    {
        Record(wxString::Format("SetSKUProduct %d %d ", c, p) + sku);
        return true;
    }
    // Goes on to the product manager, so the copy really lands in the model. The entry is recorded
    // first and therefore stands before the entries of calls the manager makes back while adding.
    bool AddCopyProduct(int c, const ProductRecord &record) override
    {
        Record(wxString::Format("AddCopyProduct %d", c));
        // The manager works on a local copy, so whatever it writes into the record does not reach
        // the caller's.
        ProductRecord copy = record;
        return CProductManager::GetInstance()->AddProductCopy(c, copy) == WL_OK;
    }
    void FillTaxCategories() override { Record("FillTaxCategories"); }
    bool AddDefaultCategory() override
    {
        Record("AddDefaultCategory");
        return true;
    }
    void SetUpInterface() override {}
    void SetUpArrows() override {}
    bool ClearInterface() override
    {
        Record("ClearInterface");
        return clearInterfaceResult;
    }
    bool ResetInterfaceForShop() override
    {
        Record("ResetInterfaceForShop");
        return resetInterfaceResult;
    }
    void SetFrameTitle(const wxString &title) override { Record("SetFrameTitle " + title); }
    void ShowMainTabs() override { Record("ShowMainTabs"); }
    void ResetListScrolling() override { Record("ResetListScrolling"); }
    // The default answer is 0; a test sets setUpForLoadResult to see how the caller takes another
    // one.
    int SetUpInterfaceForLoad() override
    {
        Record("SetUpInterfaceForLoad");
        return setUpForLoadResult;
    }
    bool ShowDetails(int c, int p) override
    {
        Record(wxString::Format("ShowDetails %d %d", c, p));
        return true;
    }
    // The name stands between the two numbers and may hold blanks itself: id 4, "About us" and
    // image 2 give "AddStaticPage 4 About us 2".
    bool AddStaticPage(int id, const wxString &name, int image) override
    {
        Record(wxString::Format("AddStaticPage %d ", id) + name + wxString::Format(" %d", image));
        return true;
    }
    bool RemoveStaticPage(int position) override
    {
        Record(wxString::Format("RemoveStaticPage %d", position));
        return true;
    }
    bool OnLoadPage(int id, const PageRecord &record, int image) override
    {
        Record(wxString::Format("OnLoadPage %d ", id) + record.name + wxString::Format(" %d", image));
        return true;
    }
    bool SetSelectedStaticPage(int position) override
    {
        Record(wxString::Format("SetSelectedStaticPage %d", position));
        return true;
    }
    void ClearStaticPages() override { Record("ClearStaticPages"); }
    // Of the whole record just the title is kept, so a test cannot tell from this entry whether
    // other fields were right.
    bool SetProductProperties(const ProductRecord &record, bool multiple, bool noProduct) override
    {
        Record(wxString::Format("SetProductProperties %s %d %d", record.title, int(multiple), int(noProduct)));
        return true;
    }
    void SetSEOMetaKeywordText(const wxString &text) override { Record("SetSEOMetaKeywordText " + text); }
    void SetSEOMetaDescriptionText(const wxString &text) override { Record("SetSEOMetaDescriptionText " + text); }
    void SetTitleText(const wxString &text) override { Record("SetTitleText " + text); }
    void SetDescriptionText(const wxString &text) override { Record("SetDescriptionText " + text); }
    void SetPriceText(const wxString &text) override { Record("SetPriceText " + text); }
    void SetYourPriceText(const wxString &text) override { Record("SetYourPriceText " + text); }
    void SetYourPriceDiscounted(bool on) override { Record(wxString::Format("SetYourPriceDiscounted %d", int(on))); }
    void RefreshTitleRemaining() override { Record("RefreshTitleRemaining"); }
    void RefreshDescriptionRemaining() override { Record("RefreshDescriptionRemaining"); }
    bool SetUploadCategory(int id, bool upload) override
    {
        Record(wxString::Format("SetUploadCategory %d %d", id, int(upload)));
        return true;
    }
    int ModifyProduct(int c, int p, const ProductRecord &) override
    {
        Record(wxString::Format("ModifyProduct %d %d", c, p));
        return 0;
    }
    bool ModifyProducts(const std::map<int, std::vector<int>> &products) override
    {
        // Adds up the products over all categories: {1: {4, 5}, 2: {9}} is recorded as
        // "ModifyProducts 3". A category with an empty list adds nothing, and the ids themselves
        // are not kept.
        size_t n = 0;
        for (const auto &cat : products)
            n += cat.second.size();
        Record(wxString::Format("ModifyProducts %zu", n));
        return true;
    }
    // The move is recorded but not carried out in the model. Set moveProductResult to false to
    // play a view that refuses it.
    bool MoveProduct(int from, int to, const ProductRecord &r, int position, const std::vector<int> &) override
    {
        Record(wxString::Format("MoveProduct %d %d %d %d", from, to, r.id, position));
        return moveProductResult;
    }
    // Records how many ids came, not which ones.
    void CalculateProductsPositions(int c, int first, const std::vector<int> &ids) override
    {
        Record(wxString::Format("CalculateProductsPositions %d %d %zu", c, first, ids.size()));
    }
    bool SetMainImageProduct(int c, int p, const wxString &path, const wxImage &image, bool toList) override
    {
        // The size is asked of a valid image alone, since wxImage asserts when an invalid one is
        // asked for its width or height. A missing image therefore reads 0x0.
        Record(wxString::Format("SetMainImageProduct %d %d %s %dx%d %d", c, p, path, image.IsOk() ? image.GetWidth() : 0,
                                image.IsOk() ? image.GetHeight() : 0, int(toList)));
        return true;
    }
    bool SetImageProduct(int c, int p, int slot, const wxString &path, const wxImage &image) override
    {
        Record(wxString::Format("SetImageProduct %d %d %d %s %dx%d", c, p, slot, path,
                                image.IsOk() ? image.GetWidth() : 0, image.IsOk() ? image.GetHeight() : 0));
        return true;
    }
    // These setters share Field, which gives them one format: name, category, product, text and,
    // where the setter has one, the flag.
    bool SetMainHeaderProduct(int c, int p, const wxString &t) override { return Field("SetMainHeaderProduct", c, p, t); }
    bool SetMainHeaderProductList(int c, int p, const wxString &t) override { return Field("SetMainHeaderProductList", c, p, t); }
    bool SetMainHeaderProductDetail(int c, int p, const wxString &t) override { return Field("SetMainHeaderProductDetail", c, p, t); }
    bool SetSecondaryHeaderProduct(int c, int p, const wxString &t) override { return Field("SetSecondaryHeaderProduct", c, p, t); }
    bool SetSecondaryHeaderProductList(int c, int p, const wxString &t) override { return Field("SetSecondaryHeaderProductList", c, p, t); }
    bool SetSecondaryHeaderProductDetail(int c, int p, const wxString &t) override { return Field("SetSecondaryHeaderProductDetail", c, p, t); }
    bool SetPriceProduct(int c, int p, const wxString &t) override { return Field("SetPriceProduct", c, p, t); }
    bool SetPriceProductList(int c, int p, const wxString &t, bool f) override { return Field("SetPriceProductList", c, p, t, f); }
    bool SetPriceProductDetail(int c, int p, const wxString &t, bool f) override { return Field("SetPriceProductDetail", c, p, t, f); }
    bool SetYourPriceProduct(int c, int p, const wxString &t, bool f) override { return Field("SetYourPriceProduct", c, p, t, f); }
    bool SetYourPriceProductList(int c, int p, const wxString &t, bool f) override { return Field("SetYourPriceProductList", c, p, t, f); }
    bool SetYourPriceProductDetail(int c, int p, const wxString &t, bool f) override { return Field("SetYourPriceProductDetail", c, p, t, f); }
    bool SetStarProduct(int c, int p, bool f) override { return Field("SetStarProduct", c, p, "", f); }
    bool SetUploadProduct(int c, int p, bool f) override { return Field("SetUploadProduct", c, p, "", f); }
    bool StepGauge(const wxString &text) override
    {
        Record("StepGauge " + text);
        return true;
    }
    // The count stands before the text, so that the text, which may hold blanks, ends the entry.
    bool StepGaugeBy(const wxString &text, int count) override
    {
        Record(wxString::Format("StepGaugeBy %d ", count) + text);
        return true;
    }
    void SetGaugeMainMessage(const wxString &text) override { Record("SetGaugeMainMessage " + text); }
    void SetGaugeRange(int range) override { Record(wxString::Format("SetGaugeRange %d", range)); }
    void EnableGaugeButtons(bool ok, bool cancel) override
    {
        Record(wxString::Format("EnableGaugeButtons %d %d", int(ok), int(cancel)));
    }
    // From here on IsGaugeShown answers true, until FinishGauge is called. StartTransferProgress
    // sets the same state and differs in its entry alone.
    void StartProgress(int range, const wxString &message, const wxString &title) override
    {
        Record(wxString::Format("StartProgress %d ", range) + message + " " + title);
        gaugeShown = true;
    }
    void StartTransferProgress(int range, const wxString &message, const wxString &title) override
    {
        Record(wxString::Format("StartTransferProgress %d ", range) + message + " " + title);
        gaugeShown = true;
    }
    // A null handler means removal and gets its own entry name, so a test can tell setting from
    // clearing.
    void SetGaugeCloseHandler(GaugeCloseHandler handler, void *userData) override
    {
        Record(handler ? "SetGaugeCloseHandler" : "ClearGaugeCloseHandler");
        closeHandler = handler;
        // The user data goes together with the handler, so no pointer to the old owner's data
        // stays behind.
        closeUserData = handler ? userData : nullptr;
    }
    bool FinishGauge() override
    {
        Record("FinishGauge");
        // The state is read before it is cleared, so the first call after a start answers true and
        // a second one false. Both calls are recorded.
        const bool shown = gaugeShown;
        gaugeShown = false;
        return shown;
    }
    bool IsGaugeShown() override { return gaugeShown; }
    // Presses the progress window's OK (wxID_OK) or Cancel (wxID_CANCEL) as the real window does:
    // the close handler decides; when it lets the window close, the handler is dropped and the
    // window finishes. True when the window closed.
    bool PressGaugeButton(int buttonId)
    {
        // Starts as true, so a window without a handler closes on either button; a handler keeps
        // it open by writing false.
        bool mayClose = true;
        if (closeHandler)
            closeHandler(buttonId, &mayClose, closeUserData);
        // The handler and gaugeShown stay as they are, so the test can press a button again later.
        if (!mayClose)
            return false;
        // Cleared directly and not through SetGaugeCloseHandler, so closing adds "FinishGauge" to
        // calls but no "ClearGaugeCloseHandler".
        closeHandler = nullptr;
        closeUserData = nullptr;
        FinishGauge();
        return true;
    }
    void SetStatusBarText(const wxString &text) override { Record("SetStatusBarText " + text); }
    void SetAutoSaveProgress(int total, int count) override
    {
        Record(wxString::Format("SetAutoSaveProgress %d %d", total, count));
    }
    // Answers with the next of retryAnswers (Cancel when none is left) and runs onRetryQuestion first.
    bool AskRetryUploads(const wxString &prefix, const std::vector<wxString> &paths) override
    {
        wxString call = "AskRetryUploads " + prefix;
        for (const wxString &path : paths)
            call += " " + path;
        // Recorded before onRetryQuestion runs, so the callback already finds this question in
        // calls. The answers are looked at after it, so the callback may still add one.
        Record(call);
        if (onRetryQuestion)
            onRetryQuestion();
        if (retryAnswers.empty())
            return false;
        // Must be a real bool: front() of a vector<bool> gives a proxy into the vector, which the
        // erase below would make invalid. With answers {true, false}, the first question gets
        // true, the second false, and a third one false because the list is empty.
        const bool answer = retryAnswers.front();
        retryAnswers.erase(retryAnswers.begin());
        return answer;
    }
    // Answers with soldItemsAnswer.
    bool AskContinueOverSoldItems(const std::vector<wxString> &lines) override
    {
        // Each line is led by a bar, because the lines may hold blanks: "a b" and "c" give
        // "AskContinueOverSoldItems|a b|c".
        wxString call = "AskContinueOverSoldItems";
        for (const wxString &line : lines)
            call += "|" + line;
        Record(call);
        return soldItemsAnswer;
    }
    void ShowHostingAccountError(bool wrongAccount, const wxString &link) override
    {
        Record(wxString::Format("ShowHostingAccountError %d ", wrongAccount ? 1 : 0) + link);
    }
    void ShowHostingSuccess(const wxString &shopUrl, const wxString &dashboardUrl) override
    {
        Record("ShowHostingSuccess " + shopUrl + " " + dashboardUrl);
    }
    // Answers whether the splash counts as shown, which is false unless the test sets splashShown.
    bool SetSplashProgress(const wxString &text) override
    {
        Record("SetSplashProgress " + text);
        return splashShown;
    }
    // Counted and not recorded, so the number of repaints does not matter to a test that compares
    // calls.
    void RepaintNow() override { ++repaints; }
    // Counts the questions; answers Cancel pressed from question cancelOnCheck on (0: never).
    bool ProgressCancelled() override
    {
        // With cancelOnCheck at 3, the questions 1 and 2 get false, and the third and all later
        // ones true. The count runs on over several operations, so a test that wants a fresh start
        // must set progressChecks back to 0.
        ++progressChecks;
        return cancelOnCheck > 0 && progressChecks >= cancelOnCheck;
    }
    // Gives what the test has set; ScrollListTo records its position but does not change this
    // value.
    int GetListScrollPosition() override { return listScrollPosition; }
    void ScrollListTo(int position) override { Record(wxString::Format("ScrollListTo %d", position)); }
    void StopAutoSaveTimer() override { Record("StopAutoSaveTimer"); }
    // No timer is started: the entry shows the interval asked for, and nothing fires by itself.
    void StartAutoSaveTimer(int millis) override { Record(wxString::Format("StartAutoSaveTimer %d", millis)); }
    void RefreshItemsGrid() override { Record("RefreshItemsGrid"); }
    // Answers true whatever the figures are, so a test checks the texts passed on and not the
    // rules for prices.
    bool CheckPriceAndDiscount(const wxString &price, const wxString &selling, const wxString &discount,
                               bool percent) override
    {
        Record("CheckPriceAndDiscount " + price + " " + selling + " " + discount + wxString::Format(" %d", int(percent)));
        return true;
    }
    // Deletes the product through the model, as the list view's Delete does.
    bool EraseProductFromGrid(int c, int p) override
    {
        Record(wxString::Format("EraseProductFromGrid %d %d", c, p));
        // DelProduct adds no entry of its own, so the request shows up once, under the grid's
        // name. Its 0 for success becomes true here.
        return DelProduct(c, p) == 0;
    }
    bool SaveShop() override
    {
        Record("SaveShop");
        // The callback wins over saveShopResult when both are set, and the entry is recorded
        // before it runs.
        return saveShop ? saveShop() : saveShopResult;
    }

    bool FocusItemList() override
    {
        Record("FocusItemList");
        return true;
    }
    void OnDetailMenu(wxCommandEvent &) override { Record("OnDetailMenu"); }
    bool PopupWLMMenuForGroups(int c) override
    {
        Record(wxString::Format("PopupWLMMenuForGroups %d", c));
        return true;
    }
    // The product comes before the category here, as in ActivateProduct and UnActivateProduct,
    // while most other entries put the category first.
    bool PopupWLMMenuForProducts(int p, int c) override
    {
        Record(wxString::Format("PopupWLMMenuForProducts %d %d", p, c));
        return true;
    }
    bool ChangeStarValue() override
    {
        Record("ChangeStarValue");
        return true;
    }
    bool ChangeUploadingValue() override
    {
        Record("ChangeUploadingValue");
        return true;
    }
    bool ReArrangeCategories(int c, int direction) override
    {
        Record(wxString::Format("ReArrangeCategories %d %d", c, direction));
        return true;
    }
    bool RelayoutItemList() override
    {
        Record("RelayoutItemList");
        return true;
    }
    void SetAddCommandsState(int category, int subcategory, int erase, int product) override
    {
        Record(wxString::Format("SetAddCommandsState %d %d %d %d", category, subcategory, erase, product));
    }
    void EnableListCommand(ListCommand command, bool enable) override
    {
        // Indexed by the command's numeric value, so the names must stay in the order of the
        // ListCommand enumerators: value 3 reads "Delete". A command added to the enumeration
        // needs its name at the same place here, or the lookup goes past the end of the array.
        static const char *const names[] = {"AddProduct", "AddCategory", "AddSubcategory", "Delete", "CopyProduct",
                                            "PasteProduct", "ProductList", "ProductDetail", "PreviewProduct"};
        Record(wxString::Format("EnableListCommand %s %d", names[int(command)], int(enable)));
    }
    void DisableAllArrows() override { Record("DisableAllArrows"); }
    bool PopupWLMMenu(int c) override
    {
        Record(wxString::Format("PopupWLMMenu %d", c));
        return true;
    }
    bool SetSelectedProduct(int c, int p) override
    {
        Record(wxString::Format("SetSelectedProduct %d %d", c, p));
        return true;
    }
    // Recorded alone; the product stays in its category in the model.
    bool MoveProductToCategory(int p, int from, int to) override
    {
        Record(wxString::Format("MoveProductToCategory %d %d %d", p, from, to));
        return true;
    }

    // CategoryViewServices
    bool ReArrangeCategory(int id, int direction) override
    {
        Record(wxString::Format("ReArrangeCategory %d %d", id, direction));
        return true;
    }
    bool ChangeLabelCategory(int id, const wxString &label) override
    {
        Record(wxString::Format("ChangeLabelCategory %d ", id) + label);
        return true;
    }
    bool AddSubCategory(int parentId) override
    {
        Record(wxString::Format("AddSubCategory %d", parentId));
        return true;
    }
    // Selecting, unselecting and highlighting leave their entries and nothing else: the managers
    // are not told.
    bool SelectCategory(int id) override
    {
        Record(wxString::Format("SelectCategory %d", id));
        return true;
    }
    bool UnSelectCategory(int id) override
    {
        Record(wxString::Format("UnSelectCategory %d", id));
        return true;
    }
    bool HighLightCat(int id, bool on) override
    {
        Record(wxString::Format("HighLightCat %d %d", id, int(on)));
        return true;
    }
    bool MoveCategory(int id, int newParent, int oldParent) override
    {
        Record(wxString::Format("MoveCategory %d %d %d", id, newParent, oldParent));
        return true;
    }
    bool CollapseCategory(int id, bool expanded) override
    {
        Record(wxString::Format("CollapseCategory %d %d", id, int(expanded)));
        return true;
    }
    bool DelCategory(int id) override
    {
        // Recorded before the manager deletes, so this entry precedes those of any calls the
        // deletion makes back to this window.
        Record(wxString::Format("DelCategory %d", id));
        // The manager reports success as 0, the view as true.
        return CCategoriesManager::GetInstance()->DelCategory(id, false) == 0;
    }
    bool OnLoadCategory(const CategoryRecord &, int id, int count) override
    {
        Record(wxString::Format("OnLoadCategory %d %d", id, count));
        return true;
    }
    // Does not touch the product manager's selection; a test that needs selected products must
    // select them in the manager.
    bool ActivateProduct(int p, int c) override
    {
        Record(wxString::Format("ActivateProduct %d %d", p, c));
        return true;
    }
    bool UnActivateProduct(int p, int c) override
    {
        Record(wxString::Format("UnActivateProduct %d %d", p, c));
        return true;
    }
    bool UnActivateAllProducts() override
    {
        Record("UnActivateAllProducts");
        CProductManager *pm = CProductManager::GetInstance();
        // The selection is fetched into a local map, so clearing it in the manager does not
        // disturb the loop that walks over it.
        std::map<int, std::vector<int>> selection;
        pm->GetSelectedProducts(selection);
        for (const auto &cat : selection)
            if (!cat.second.empty())
                pm->ClearSelectedProducts(cat.first);
        return true;
    }
    // A blank row, added through the product manager as the pane does.
    bool AddProduct(int c) override
    {
        Record(wxString::Format("AddProduct %d", c));
        CProductManager *pm = CProductManager::GetInstance();
        ProductRecord blank;
        // The id and the SKU must be filled in before the product is added, and the id passed
        // beside the record must be the one inside it.
        pm->GetNextFreeId(blank.id);
        pm->GetNextFreeSKU(blank.sku);
        return pm->AddProduct(c, blank.id, blank) == 0;
    }
    int DelProduct(int c, int p) override
    {
        // The manager's call needs these two outputs, but the view's interface has no place for
        // them, so they are dropped here. Just the manager's result is passed on, where 0 means
        // deleted.
        int position = 0;
        std::vector<int> following;
        return CProductManager::GetInstance()->DelProduct(c, p, position, following);
    }

    // From here on stand the answers a test can set beforehand and the state and counters it can
    // read afterwards.
    bool moveProductResult = true;
    bool splashShown = false;
    int repaints = 0;
    int progressChecks = 0;
    int cancelOnCheck = 0;
    int listScrollPosition = 0;
    bool clearInterfaceResult = true;
    bool resetInterfaceResult = true;
    int setUpForLoadResult = 0;
    // Changed by the two start methods and by FinishGauge. A test may set it directly to begin
    // with the progress window already up.
    bool gaugeShown = false;
    bool saveShopResult = true;
    // When set, SaveShop runs it (e.g. a real save of the project) instead of answering saveShopResult.
    std::function<bool()> saveShop;
    GaugeCloseHandler closeHandler = nullptr;
    // Not owned: whoever set the handler must keep this data alive until the handler is cleared or
    // the window has closed.
    void *closeUserData = nullptr;
    // Used up from the front, one for each question, so a test can see from what is left how many
    // were asked.
    std::vector<bool> retryAnswers;
    bool soldItemsAnswer = false;
    // Lets a test change something while the question is open, such as the state the caller goes
    // on with after the answer.
    std::function<void()> onRetryQuestion;

    // The recorded calls whose text starts with the prefix.
    std::vector<wxString> Calls(const wxString &prefix) const
    {
        std::vector<wxString> found;
        for (const wxString &call : calls)
            if (call.StartsWith(prefix))
                found.push_back(call);
        return found;
    }

private:
    // The window is the interface thread's alone: a call from a worker thread is a fault.
    void Record(const wxString &call)
    {
        // The failure does not stop the test, and the call is still added to the list. Methods
        // that do not come through here, such as RepaintNow and ProgressCancelled, are not checked
        // for their thread.
        if (!wxThread::IsMain())
            ADD_FAILURE() << "Called off the interface thread: " << call.utf8_str();
        calls.push_back(call);
    }
    // A flag of -1 means that the setter has none and leaves the entry without it; a bool arrives
    // as 0 or 1. So ("SetPriceProductList", 3, 7, "9.99", true) gives "SetPriceProductList 3 7
    // 9.99 1", and the same without a flag ends at the price.
    bool Field(const char *name, int c, int p, const wxString &text, int flag = -1)
    {
        wxString call = wxString::Format("%s %d %d ", name, c, p) + text;
        if (flag >= 0)
            call += wxString::Format(" %d", flag);
        Record(call);
        return true;
    }
    CatalogueHost *m_old = nullptr;
};
