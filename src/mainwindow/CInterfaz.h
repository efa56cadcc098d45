#pragma once
// The program's one main window: the frame that holds the store's whole editing surface, the
// skin client through which it and every dialog take their pictures, what the managers call on
// the window (MainWindowServices) and what the start-up asks of it (StartupWindow). It is made in
// two steps, the constructor and Create; the window keeps no catalogue data of its own.
#include "catalogue/MainWindowServices.h"
#include "mainwindow/DeferredPageCalls.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/PlaceholderFields.h"
#include "mainwindow/StartupWindow.h"
#include "widgets/ISkinClient.h"

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CCategoriesCollection;
class CControlSwitch;
class CPagesManager;
class wxBookCtrlEvent;
class CStaticPagesCollection;
class ItemsGrid;
class CProductDetail;
class DeferredProductDetail;
class OptionsGrid;
class CCustomTimer;
class SkinClientPictures;
class SkinManager;
class WareloomSplash;
class CWLMGaugeDlg;
class GridSettingsDlg;
class WLMCheckUpdates;
class WLMCheckUpdatesDlg;
struct UpdateCheckResult;
class CShopSettings;
class wxImageList;
class FixedDecimal;
class CCustomTextCtrl;
class wxTextCtrl;
class wxFileDialog;
class wxBookCtrlEvent;
struct MoveIdRange;
struct BrowserEntry;
struct MenuRow;

struct MoreOptionsFill;
struct OptionValue;

// The small buttons' pictures of the properties and pages panels, each with its disabled form.
struct PropertiesPictures
{
    wxBitmap starOn, starOff, publishOn, publishOff;
    wxBitmap add, addDisabled, remove, removeDisabled, up, upDisabled, down, downDisabled;
    wxBitmap rename, renameDisabled;
    // The options grid's menu pictures.
    wxBitmap gridCopy, gridCut, gridPaste;
};

class CInterfaz : public wxFrame, public ISkinClient, public MainWindowServices, public StartupWindow
{
public:
    // The window object without its window; initialises the interface language, so the settings
    // must be open.
    CInterfaz();
    // Stores the place of a window that was fully made, and frees what the window owns.
    ~CInterfaz() override;

    // The data archive whose skins and pictures the window takes (the program's own by default);
    // set before Create.
    void SetDataArchivePath(const wxString &path) { m_archivePath = path; }

    // StartupWindow
    bool Create(const wxString &title, const wxSize &size) override;
    bool ShowWindow() override;
    void RepaintNow() override;
    bool ProgressCancelled() override;
    MainWindowServices *Services() override { return this; }
    bool ShowSplashScreen() override;
    bool SetSplashProgress(const wxString &text) override;
    void CloseSplash() override;
    void CloseSplashNow() override;
    void HideSplash() override;
    bool InitPostShowInterface() override;
    bool InitCheckForUpdates() override;
    wxString GetLastError() const override { return m_sLastError; }

    // The tips of the day, shown modally; at start-up only while they are switched on. False when
    // nothing was shown (switched off, no tips file, no picture).
    bool ShowDailyTips(bool atStartup);
    // The manual handed to the desktop's viewer, or to the viewer command the registry holds;
    // false when nothing could be started.
    bool ShowPDFUsingMimeTypes(const wxString &path);
    bool ShowPDFNotUsingMimeTypes(const wxString &path);

    // The update check that the Help menu's command starts: its dialog shows at once.
    void OnCheckForUpdates();
    WLMCheckUpdates *GetUpdateChecker() const { return m_pCheckUpdates.get(); }
    // Made when first asked for, once the update checker exists (null before).
    WLMCheckUpdatesDlg *GetUpdateDialog();

    // A different skin name re-skins every client of the skin manager; false without one.
    bool ChangeSkin(const wxString &skinName);
    bool SaveWindowPlacement();
    bool RestoreWindowPlacement();
    bool IsInitializing() const { return m_bInitializing; }

    // Menus, tool bars and command states (CInterfazMenuBar.cpp, CInterfazPopupMenus.cpp,
    // CInterfazToolBar.cpp, CInterfazCommandStates.cpp).
    // The enabled and disabled pictures of the menu items that change picture with their state.
    using MenuImageMap = std::map<int, std::pair<wxBitmap, wxBitmap>>;
    const MenuImageMap &MenuImages() const { return m_menuImages; }
    wxMenu *GetRecentShopsMenu() const { return m_pRecentShopsMenu; }
    wxMenu *GetItemMenu() const { return m_pItemMenu.get(); }
    wxMenu *GetCategoryMenu() const { return m_pCategoryMenu.get(); }
    wxMenu *GetProductMenu() const { return m_pProductMenu.get(); }
    wxMenu *GetPreviewMenu() const { return m_pPreviewMenu.get(); }
    CControlSwitch *GetSwitchPagesProducts() const { return m_pSwitchPagesProducts; }
    CControlSwitch *GetPreviewButton() const { return m_pPreviewButton; }
    const PropertiesPictures &GetPropertiesPictures() const { return m_propertiesPictures; }

    void EnableUndoRedo(bool undo, bool redo);
    // Per group 0 leaves it, 1 enables and 2 disables its tool, menu item and pop-up items.
    void SetAddCommandsState(int category, int subcategory, int erase, int product) override;
    // Takes the item out of its menu to give it the picture of its state and puts it back in its
    // place; false when the item or its picture entry is missing.
    bool EnableMenuItemWithImage(int id, wxMenu *menu, bool enable);
    void EnableMenuBarItem(bool enable, int id);
    void EnableItemPopupItem(bool enable, int id);
    void EnableDeleteCategoryItem(bool enable);
    void EnableProductPopupItem(bool enable, int id);

    // Skin setters: false at the first missing picture.
    bool SetSkinToolBar();
    bool SetSkinSearchBar();
    bool SetSkinPropertiesPannel();
    bool SetSkinSwitchView();
    bool SetSkinPreviewButton();
    bool SetSkinItemsGrid();

    // The parts of the window, for the views and commands built on it.
    const MainFrameControls &Frame() const { return m_frame; }
    const PageSideControls &PageSide() const { return m_pageSide; }
    // Every control of the properties, the " More Options " page made now if it was not yet.
    const PropertiesControls &Properties()
    {
        MakeMoreOptionsPage();
        return m_properties;
    }
    // The " More Options " page is made when it is first shown or one of its controls is needed;
    // until then what it is given is kept (m_moreOptionsCalls) and given to it once made.
    void MakeMoreOptionsPage();
    bool MoreOptionsMade() const { return m_moreOptionsMade; }
    WareloomSplash *GetSplash() const { return m_pSplash; }
    CWLMGaugeDlg *GetGaugeDialog() { return Gauge(); }
    CCustomTimer *GetAutoSaveTimer() const { return m_pAutoSaveTimer; }
    CStaticPagesCollection *GetStaticPagesCollection() const { return m_pStaticPages; }
    ItemsGrid *GetItemsGrid() const { return m_pItemsGrid; }
    // The category list view on the "Product List" page.
    CCategoriesCollection *GetCategoriesList() const { return m_pCategoriesCollection; }
    // The product detail panel, made now if it was not yet.
    CProductDetail *GetProductDetail();
    // The products grid's column settings, made on first use (CInterfazCatalogueTools.cpp).
    GridSettingsDlg *GetGridSettings();

    // The pages panel (CInterfazPages.cpp). A page chosen in the list box (fromList) or in the
    // notebook becomes the pages manager's selected page, is chosen in the other control and has
    // its editor and fields shown; false when a step failed.
    bool ChangeStaticPage(int position, bool fromList);
    // The page commands (CInterfazPageCommands.cpp). The five buttons of the pages list with their
    // actions; Add Page and Delete Page act only where they can (SetUpAddDeletePageButtons).
    void SetUpPageButtons();
    // Add Page acts while fewer than five static pages exist, Delete Page while the list's selected
    // page is a static page.
    void SetUpAddDeletePageButtons();
    // The meta texts and title of the page at the menu position in the page fields.
    bool FillStaticPageInfo(int position);
    bool SetPageContent(int pageId, const wxString &content);
    // Puts what is typed in the page editor that has the focus into the pages manager: saving,
    // auto-saving, previewing, exporting and publishing call it first.
    bool StoreFocusedPageContent();
    // The field or grid cell being typed in keeps its text until it loses the focus: what would
    // then be stored is stored now, the focus staying where it is.
    void CommitFocusedField();

    // The product properties (CInterfazPropertiesFill.cpp, CInterfazProductFields.cpp,
    // CInterfazProductFlags.cpp, CInterfazFieldFocus.cpp).
    OptionsGrid *GetOptionsGrid()
    {
        MakeMoreOptionsPage();
        return m_pOptionsGrid;
    }
    // Whether Shift is down when Tab reaches a text field's handler; tests put in their own.
    void SetShiftQuery(std::function<bool()> query) { m_shiftDown = std::move(query); }
    // The shop's currency shown by the tiles and the detail panel.
    void SetCurrency(const wxString &currency);
    // The catalogue commands again after the main view note book changed page; 0.
    int SetUpInterfaceForChangePage();
    // immediately false: the progress window closes 100 ms later, unless it lists its messages.
    bool FinishGauge(bool immediately);

    // The catalogue tools' commands (CInterfazCatalogueTools.cpp): CSV import and export, the
    // grid's columns, and the option-list names of the single selected product.
    void OnEditOptionLabels();

    // The optional fields of the single selected product (CInterfazOptionCommands.cpp). The
    // buttons of the " Optional Fields " box: all of them (enabled), adding, and deleting and
    // renaming; a button that may not act shows its grey picture and does nothing.
    void SetUpOptionButtons(bool enabled, bool add, bool deleteAndEdit);
    // The product's list of that name in the options grid and the sharing box set to whether its
    // category shares it; false without a single selected product holding such a list.
    bool ShowOptionList(const wxString &name);

    // The views (CInterfazViews.cpp): products or pages as the switch says, the items note book's
    // pages, and the minimum sizes that follow from the width of the properties column.
    bool ShowSelectedView();
    bool AdjustDetailLayout();
    // Whether the detail page has something to show: a single selected product, a single selected
    // category or a highlighted category.
    bool CanShowDetails();

    // Product navigation and the search bar (CInterfazNavigation.cpp). Directions: 0 first,
    // 1 previous, 2 next, 3 last; navigation stays within the product's category.
    void ArrowDown(int direction);
    void EnableArrow(int direction, bool enable);
    void SetUpArrowsAtPosition(int categoryId, int productId);
    bool ResetSearchBar();

    // The catalogue editing commands (CInterfazCatalogueCommands.cpp, CInterfazMoveMenus.cpp).
    // Highlights the category, selects the product and scrolls the list to it.
    void ShowProductInList(int categoryId, int productId);
    // Shows a pop-up menu at a point of the window and returns once it closed; tests put in their own.
    using MenuPopper = std::function<void(wxMenu *menu, const wxPoint &at)>;
    void SetMenuPopper(MenuPopper popper) { m_menuPopper = std::move(popper); }
    wxMenu *GetCategoryMoveMenu() const { return m_pCategoryMoveMenu; }
    wxMenu *GetProductMoveMenu() const { return m_pProductMoveMenu; }

    // ISkinClient
    void OnSkinImagesChanged() override;
    bool GetSkinImageNames(std::vector<wxString> &names) override;

    // MainWindowServices
    CategoryViewServices *GetCategoriesCollection() override;
    bool GetDefaultDetailsInfoForCategory(CategoryRecord &record) override;
    bool GetDefaultDetailsInfo(ProductRecord &record) override;
    int OnLoadProduct(int categoryId, int productId, const ProductRecord &record, int flag, int position,
                      const std::vector<int> &followingIds) override;
    bool SetSKUProduct(int categoryId, int productId, const wxString &sku) override;
    bool AddCopyProduct(int categoryId, const ProductRecord &record) override;
    void FillTaxCategories() override;
    bool AddDefaultCategory() override;
    void SetUpInterface() override;
    void SetUpArrows() override;
    bool ClearInterface() override;
    bool ResetInterfaceForShop() override;
    void SetFrameTitle(const wxString &title) override;
    void ShowMainTabs() override;
    void ResetListScrolling() override;
    int SetUpInterfaceForLoad() override;
    bool ShowDetails(int categoryId, int productId) override;
    bool AddStaticPage(int pageId, const wxString &name, int imageIndex) override;
    bool RemoveStaticPage(int position) override;
    bool OnLoadPage(int pageId, const PageRecord &record, int imageIndex) override;
    bool SetSelectedStaticPage(int position) override;
    void ClearStaticPages() override;
    bool SetProductProperties(const ProductRecord &record, bool multipleSelection, bool noProduct) override;
    void SetSEOMetaKeywordText(const wxString &text) override;
    void SetSEOMetaDescriptionText(const wxString &text) override;
    void SetTitleText(const wxString &text) override;
    void SetDescriptionText(const wxString &text) override;
    void SetPriceText(const wxString &text) override;
    void SetYourPriceText(const wxString &text) override;
    void SetYourPriceDiscounted(bool discounted) override;
    void RefreshTitleRemaining() override;
    void RefreshDescriptionRemaining() override;
    bool SetUploadCategory(int id, bool upload) override;
    int ModifyProduct(int categoryId, int productId, const ProductRecord &record) override;
    bool ModifyProducts(const std::map<int, std::vector<int>> &products) override;
    bool MoveProduct(int fromCategoryId, int toCategoryId, const ProductRecord &record, int position,
                     const std::vector<int> &followingIds) override;
    void CalculateProductsPositions(int categoryId, int firstChanged, const std::vector<int> &changedIds) override;
    bool SetMainImageProduct(int categoryId, int productId, const wxString &path, const wxImage &image,
                             bool toList) override;
    bool SetImageProduct(int categoryId, int productId, int slot, const wxString &path, const wxImage &image) override;
    bool SetMainHeaderProduct(int categoryId, int productId, const wxString &title) override;
    bool SetMainHeaderProductList(int categoryId, int productId, const wxString &title) override;
    bool SetMainHeaderProductDetail(int categoryId, int productId, const wxString &title) override;
    bool SetSecondaryHeaderProduct(int categoryId, int productId, const wxString &text) override;
    bool SetSecondaryHeaderProductList(int categoryId, int productId, const wxString &text) override;
    bool SetSecondaryHeaderProductDetail(int categoryId, int productId, const wxString &text) override;
    bool SetPriceProduct(int categoryId, int productId, const wxString &price) override;
    bool SetPriceProductList(int categoryId, int productId, const wxString &price, bool entry) override;
    bool SetPriceProductDetail(int categoryId, int productId, const wxString &price, bool entry) override;
    bool SetYourPriceProduct(int categoryId, int productId, const wxString &price, bool discounted) override;
    bool SetYourPriceProductList(int categoryId, int productId, const wxString &price, bool discounted) override;
    bool SetYourPriceProductDetail(int categoryId, int productId, const wxString &price, bool discounted) override;
    bool SetStarProduct(int categoryId, int productId, bool star) override;
    bool SetUploadProduct(int categoryId, int productId, bool upload) override;
    bool StepGauge(const wxString &text) override;
    bool StepGaugeBy(const wxString &text, int count) override;
    void SetGaugeMainMessage(const wxString &text) override;
    void SetGaugeRange(int range) override;
    void EnableGaugeButtons(bool ok, bool cancel) override;
    void StartProgress(int range, const wxString &message, const wxString &title) override;
    void StartTransferProgress(int range, const wxString &message, const wxString &title) override;
    void SetGaugeCloseHandler(GaugeCloseHandler handler, void *userData) override;
    bool FinishGauge() override;
    bool IsGaugeShown() override;
    void SetStatusBarText(const wxString &text) override;
    void SetAutoSaveProgress(int total, int count) override;
    bool AskRetryUploads(const wxString &prefix, const std::vector<wxString> &paths) override;
    bool AskContinueOverSoldItems(const std::vector<wxString> &lines) override;
    void ShowHostingAccountError(bool wrongAccount, const wxString &link) override;
    void ShowHostingSuccess(const wxString &shopUrl, const wxString &dashboardUrl) override;
    int GetListScrollPosition() override;
    void ScrollListTo(int position) override;
    void StopAutoSaveTimer() override;
    void StartAutoSaveTimer(int millis) override;
    void RefreshItemsGrid() override;
    // Warns about a discount above 100 % or above the price (once at a time) and about a selling
    // price above 9999.99 (while "ProShowPriceWarning" is on); false without an initialised core.
    bool CheckPriceAndDiscount(const wxString &retailPrice, const wxString &sellingPrice, const wxString &discount,
                               bool applyAsPercent) override;
    bool EraseProductFromGrid(int categoryId, int productId) override;
    bool SetSelectedProduct(int categoryId, int productId) override;
    bool MoveProductToCategory(int productId, int sourceCategoryId, int targetCategoryId) override;
    void EnableListCommand(ListCommand command, bool enable) override;
    void DisableAllArrows() override;
    bool PopupWLMMenu(int categoryId) override;
    bool SaveShop() override;
    bool FocusItemList() override;
    void OnDetailMenu(wxCommandEvent &event) override;
    bool PopupWLMMenuForGroups(int categoryId) override;
    bool PopupWLMMenuForProducts(int productId, int categoryId) override;
    // As if the user clicked the "Feature product" or " Publish product" box.
    bool ChangeStarValue() override;
    bool ChangeUploadingValue() override;
    bool ReArrangeCategories(int categoryId, int direction) override;
    bool RelayoutItemList() override;

    // Project commands (CInterfazProjectCommands.cpp). The save prompt answers 2 (saved), 8 (go on
    // without saving) or 16 (cancel).
    int AskSaveProject();
    bool SaveShopAs();
    // The Recent Shops submenu from the recent projects, newest first: existing files only, each
    // once, five at most (ids 23 to 27).
    void FillRecentShopsMenu();
    const std::vector<wxString> &GetRecentPaths() const { return m_recentPaths; }

    // Readiness checks of preview, export and publishing (CInterfazPublishCommands.cpp): true when
    // the command may go on.
    bool CheckPublishDestination(bool destinationNotRequired);
    bool RunPublishChecklist();
    bool CheckIncompleteProducts();
    bool CheckProductsWithoutPrice();
    bool CheckShopUrl();
    bool IsPaymentConfigured();
    bool IsPublishDestinationSet();

    // Settings commands (CInterfazSettingsCommands.cpp). The shop settings dialog is made on first
    // use and kept.
    CShopSettings *GetShopSettingsDialog();
    // A dialog that the window made once as its child (the program and help options); null without.
    template <class Dialog>
    Dialog *GetChildDialog() const
    {
        for (wxWindow *child : GetChildren())
            if (auto *dialog = dynamic_cast<Dialog *>(child))
                return dialog;
        return nullptr;
    }
    // That dialog, made with these arguments when its command first opens it: most sessions never
    // open it, and start-up need not build it.
    template <class Dialog, class... Args>
    Dialog *ChildDialog(Args &&...args)
    {
        if (auto *dialog = GetChildDialog<Dialog>())
            return dialog;
        return new Dialog(this, std::forward<Args>(args)...);
    }
    void ApplyShopSettings();
    bool UpdateGenerationSettings();

    // Relabels the whole window in the current interface language (CInterfazLanguage.cpp); the
    // language manager calls it after every change of language.
    void ChangeLanguage();
    bool ChangeLanguageToolBar();
    bool ChangeLanguageMenuBar();
    bool ChangeLanguagePopUpMenus();
    bool ChangeLanguageSearchBar();
    bool ChangeLanguageNoteBooks();
    bool ChangeLanguagePropertiesPanel();
    bool ChangeLanguageMoreOptions();
    bool ChangeLanguageViews();

    // The initialisation steps, in the order InitAllInitializations runs them.
    struct InitStep
    {
        const char *name;
        bool (CInterfaz::*run)();
        // The text put before the reason the step left, or that replaces it; null: not reported.
        const char *prefix;
        bool replacesReason;
    };
    static const std::vector<InitStep> &InitSteps();
    // The last error text after a failed step, given the reason it left.
    static wxString InitFailureText(const InitStep &step, const wxString &reason);
    // The last error text when a picture of the product detail panel is missing.
    static wxString MissingDetailPictureText(const wxString &name);

private:
    void BuildLayout();
    void BuildSearchBar(wxSizer *column);
    void BuildPagesSide();
    void BuildPropertiesBook();
    void BuildBasicInfoPage();
    void BuildMoreOptionsPage();
    void WireMoreOptionsFields();
    // Runs a call that writes to the " More Options " page now, or keeps it until the page is made
    // (see DeferredPageCalls for kind and supersedes).
    void OnMoreOptionsPage(unsigned kind, unsigned supersedes, DeferredPageCalls::Call call);
    // The option buttons of the " More Options " page set up from m_optionButtons.
    void SetUpMoreOptionButtons();
    // The " More Options " part of SetProductProperties and ClearInterface; ShowMoreOptions gives
    // the number of the product's option lists.
    int ShowMoreOptions(const ProductRecord &record, bool noProduct, bool usestocks, bool showprice);
    void ShowMoreOptionsStandIns();
    void ClearMoreOptions();
    void FillMoreOptions(const MoreOptionsFill &fill);
    // The list of that name of the single selected product, and whether its category shares it.
    static bool FindSelectedList(const wxString &name, int &categoryId, int &productId,
                                 std::vector<OptionValue> &values, bool &shared);
    void BuildSeoPage();

    bool InitAllInitializations();
    bool InitSkinManager();
    bool InitAutoSave();
    bool InitIconApplication();
    bool InitMenuBar();
    bool InitTextControls();
    bool InitPropertiesPanel();
    bool InitSearchBar();
    bool InitNoteBooks();
    bool InitToolBar();
    bool InitItemsPanels();
    bool InitItemListPanel();
    // The list's tiles follow its width, unless panes are being placed or a warning is up.
    void OnItemListSize(wxSizeEvent &event);
    // The detail panel follows its page's size.
    void OnItemDetailSize(wxSizeEvent &event);
    bool InitItemDetailPanel();
    bool CreateItemDetail();
    // Makes the panel from its kept pictures and gives it what it was given before; null when the
    // pictures did not load.
    CProductDetail *MakeProductDetail();
    bool ShowDetailsIn(CProductDetail &panel, int categoryId, int productId);
    // One field of the shown product, set now or kept for the panel.
    bool DetailField(const char *service, int categoryId, int productId,
                     const std::function<void(CProductDetail &panel)> &set);
    // One of the panel's settings (a DeferredProductDetail::Kind), set now or kept for the panel.
    void DetailSetting(int kind, const std::function<void(CProductDetail &panel)> &set);
    bool InitItemGridPanel();
    bool CreateGridPanel();
    void ShowGridColumnReport();
    bool InitStaticPages();
    bool InitSplashScreen();
    bool InitMenuPopUp();
    bool InitMenuPopUpForGroups();
    bool InitMenuPopUpForProducts();
    bool InitUndoRedo();
    bool InitMenuPopUpForPreview();
    bool InitDialogs();
    // The progress window, made when first asked for; none before the dialogs step.
    CWLMGaugeDlg *Gauge();
    // Fills an image list with pictures of the data archive's "StaticImages" folder; false with
    // the missing picture in the last error text.
    bool LoadNoteBookImages(wxImageList *&list, const std::vector<wxString> &files);
    bool ShowNoteBookPages(wxNotebook *book, wxImageList *images,
                           const std::vector<std::pair<wxWindow *, wxString>> &pages);

    // A picture of the data archive's "StaticImages" folder, or with skin set one of the skin.
    bool LoadMenuPicture(const char *name, bool skin, wxBitmap &picture) const;
    // Builds the rows into the menu; false with missingText(picture) in the last error text.
    using SubmenuFor = std::function<wxMenu *(int id)>;
    bool AppendMenuRows(wxMenu *menu, const std::vector<MenuRow> &rows, const SubmenuFor &submenuFor,
                        const std::function<wxString(const wxString &)> &missingText);
    bool AppendMoveItem(wxMenu *menu, int id, wxMenu *&submenu);
    void AppendBrowserEntries(wxMenu *menu, int firstId, const std::vector<BrowserEntry> &browsers);
    // Enables the item in the menu, swapping its picture when it has one, when its state differs.
    void EnableMenuItem(wxMenu *menu, bool enable, int id);
    wxString NextActionText(bool undo) const;
    // The commands' states for a store that was just made; empties the status bar.
    void ResetCommandStates();
    // Undoes or redoes one action and sets both commands from the history; showNext puts the
    // next action's description into the status bar.
    void ReplayAction(bool undo, bool showNext);

    void OnUndo(wxCommandEvent &event);
    void OnRedo(wxCommandEvent &event);
    void OnUndoMenu(wxCommandEvent &event);
    void OnRedoMenu(wxCommandEvent &event);
    void OnInfo(wxCommandEvent &event);
    void OnLogUndoHistory(wxCommandEvent &event);
    void OnToolEnter(wxCommandEvent &event);
    void OnExit(wxCommandEvent &event);
    // Help menu commands (CInterfazHelpCommands.cpp).
    void OnHelp(wxCommandEvent &event);
    void OnOnlineHelp(wxCommandEvent &event);
    void OnTipOfTheDay(wxCommandEvent &event);
    void OnCheckForUpdates(wxCommandEvent &event);
    void OnAbout(wxCommandEvent &event);
    void BindCatalogueTools();
    void BindViewCommands();
    void BindNavigationCommands();
    void BindCatalogueCommands();
    void BindMoveCommands();

    // Views and pages.
    void OnSwapViewMenu(wxCommandEvent &event);
    void OnMinimalMenu(wxCommandEvent &event);
    void OnBasicInfo(wxCommandEvent &event);
    void OnMoreOptions(wxCommandEvent &event);
    void OnMainNotebookPageChanged(wxBookCtrlEvent &event);
    void OnItemsPageReplayed(wxBookCtrlEvent &event);
    bool FindCurrentItem(int &status, int &categoryId, int &productId);
    void RestorePropertiesPanes();
    void PageChangedToList(int status, int categoryId, int productId);
    void PageChangedToDetails(int status);
    void PageChangedToGrid();
    void PageLeftGrid();
    void ShowProductList();

    // Search bar.
    void OnSearchFieldChoice(wxCommandEvent &event);
    void OnClearSearch(wxCommandEvent &event);
    void ShowAllProducts();
    void FollowSearch();

    // Catalogue editing. The target of the list's commands: the single selected category, else
    // the highlighted one; -1 for none.
    int TargetCategory() const;
    void ShowAddItemNote(const wxBitmap &picture);
    void OnAddProduct(wxCommandEvent &event);
    void AddProductFromGrid();
    void OnPopupAddProduct(wxCommandEvent &event);
    void OnAddCategory(wxCommandEvent &event);
    void OnAddSubCategory(wxCommandEvent &event);
    bool ConfirmDelete(const wxString &question);
    void OnEraseTool(wxCommandEvent &event);
    void EraseGridRow();
    void EraseSelectedProducts();
    void EraseSelectedCategory(int categoryId);
    void OnPopupDeleteCategory(wxCommandEvent &event);
    void EnablePaste(bool enable);
    void FollowCopyBuffer();
    bool GridHasFocus() const;
    void OnCopyProduct(wxCommandEvent &event);
    void OnPasteProduct(wxCommandEvent &event);

    // Pop-up menus and moves.
    void ShowPopupMenu(wxMenu *menu);
    bool ReplacePopupItem(wxMenu *menu, size_t position, int id, const wxString &label, const char *picture,
                          bool skin);
    wxMenu *FreshMoveMenu(wxMenu *popup, int itemId);
    void FillMoveMenu(wxMenu *menu, const std::vector<int> &targets, const MoveIdRange &ids);
    void BuildCategoryMoveMenu(int categoryId);
    void BuildProductMoveMenu(int categoryId);
    void OnMoveProductToCategory(wxCommandEvent &event);
    void OnMoveCategory(wxCommandEvent &event);
    void OnPopupRenameCategory(wxCommandEvent &event);
    void OnPopupExpandCategory(wxCommandEvent &event);
    void OnPopupFeatureProduct(wxCommandEvent &event);
    void OnPopupPublishProduct(wxCommandEvent &event);
    void OnImportCSV(wxCommandEvent &event);
    void OnExportCSV(wxCommandEvent &event);
    void OnConfigureColumns(wxCommandEvent &event);
    void ShowCSVErrors(const wxString &caption);
    static void OnSearchRequest(void *window, const wxString &text);
    // The update checker's answer, shown by the update dialog.
    static void OnUpdateCheckResult(const UpdateCheckResult &result, void *window);
    static void OnSwitchPagesProducts(void *window);
    static void ShowPreviewMenu(void *window);

    // Text fields of the product properties: text changed, focus lost, Tab (static: the fields'
    // callbacks, with the window as user data).
    static void OnTitleKey(void *window, const wxString &text);
    static void OnDescriptionKey(void *window, const wxString &text);
    static void OnRetailPriceKey(void *window, const wxString &text);
    static void OnDiscountKey(void *window, const wxString &text);
    static void OnShippingKey(void *window, const wxString &text);
    static void OnHandlingKey(void *window, const wxString &text);
    static void OnWeightKey(void *window, const wxString &text, const FixedDecimal &value);
    static void OnDefaultQuantityKey(void *window, const wxString &text);
    static void OnMinRangeQuantityKey(void *window, const wxString &text);
    static void OnMaxRangeQuantityKey(void *window, const wxString &text);
    static void OnStockQuantityKey(void *window, const wxString &text);
    static void OnSEOMetaKeywordKey(void *window, const wxString &text);
    static void OnSEOMetaDescKey(void *window, const wxString &text);
    static void OnSKUKey(void *window);
    static void OnTitleLostFocus(void *window);
    static void OnDescriptionLostFocus(void *window);
    static void OnRetailPriceLostFocus(void *window);
    static void OnDiscountLostFocus(void *window);
    static void OnShippingLostFocus(void *window);
    static void OnHandlingLostFocus(void *window);
    static void OnWeightLostFocus(void *window);
    static void OnDefaultQuantityLostFocus(void *window);
    static void OnMinRangeQuantityLostFocus(void *window);
    static void OnMaxRangeQuantityLostFocus(void *window);
    static void OnSKULostFocus(void *window);
    static void OnStockQuantityLostFocus(void *window);
    static void OnSEOMetaKeywordLostFocus(void *window);
    static void OnSEOMetaDescriptionLostFocus(void *window);
    template <CCustomTextCtrl *PropertiesControls::*field>
    static void OnFieldTab(void *window);
    static void OnWeightTab(void *window);
    bool ShiftDown() const;
    // A change of a field that showed a stand-in keeps what was typed; false: nothing to store.
    bool TakeTyped(wxTextCtrl *field, wxString &text);
    // The typed text stored in every selected product (failure traced), or with toOne in the
    // single selected one.
    using StoreToAll = std::function<int(wxString &text)>;
    using StoreToOne = std::function<void(int categoryId, int productId, const wxString &text)>;
    void StoreTyped(wxTextCtrl *field, const wxString &typed, const StoreToAll &toAll, const char *failure,
                    const StoreToOne &toOne = nullptr);
    // The money text in its normal form, with notification; false while the stand-in shows.
    bool NormalizeMoneyField(CCustomTextCtrl *field);
    void ShowWarning(const wxString &text);
    void ShowSEOText(bool keywords, const wxString &text);

    // Check boxes, choices and radio buttons of the product properties.
    void OnApplyAsPercent(wxCommandEvent &event);
    void OnWeightUnits(wxCommandEvent &event);
    void OnCheckBoxQuantity(wxCommandEvent &event);
    void OnShowInMainPage(wxCommandEvent &event);
    void OnCheckBoxUploadItem(wxCommandEvent &event);
    void OnCheckDefaultShippingClick(wxCommandEvent &event);
    void OnCombotaxSelected(wxCommandEvent &event);
    void OnCheckboxShowStocksClick(wxCommandEvent &event);
    void OnCheckboxForceOptionsClick(wxCommandEvent &event);
    void OnCheckboxShowWeightClick(wxCommandEvent &event);
    // Tab and Shift+Tab among the properties (the focus cycles of the three pages).
    void OnPropertyKeyDown(wxKeyEvent &event);
    // The control that Tab (or Shift+Tab) leads to from a control of the properties; null: none.
    wxWindow *NextInFocusCycle(wxWindow *from, bool backwards) const;
    void MoveFocus(wxWindow *from, bool backwards);

    // Optional fields commands.
    void BindOptionCommands();
    void OnAddOptionList();
    void OnDeleteOptionList();
    void OnOptionChoiceSelected(wxCommandEvent &event);
    // The options grid takes the focus with its current cell's editor open, for typing at once.
    void OpenOptionEditor();
    void OnOptionSharingClick(wxCommandEvent &event);
    // The box was just set: the list goes to every product of the category after a question.
    void ShareOptionList(int categoryId, const wxString &name);

    // Static pages commands.
    void BindPageCommands();
    void InitPageFields();
    void OnPageMore();
    void OnPageMinus();
    void OnPageEdit();
    // The page at the menu position one place up or down, in the pages manager and the panel.
    void MovePage(int position, bool up);
    // The name typed into the prompt, blanks cut from both ends and at most 25 characters; false
    // when the prompt was not answered with OK.
    bool AskPageName(const wxString &caption, const wxString &message, const wxString &initial, wxString &name);
    static void OnMetaKeyKey(void *window, const wxString &text);
    static void OnMetaDescKey(void *window, const wxString &text);
    static void OnHeaderTextKey(void *window, const wxString &text);
    // Stores a text of the list's selected page and shows what is left of its 256 characters.
    using PageTextSetter = int (CPagesManager::*)(int position, const wxString &text);
    void StorePageText(PageTextSetter set, const wxString &text, wxStaticText *counter, const char *failure);
    template <CCustomTextCtrl *PageSideControls::*field>
    static void OnPageFieldTab(void *window);
    // Tab and Shift+Tab among the pages list and the page fields.
    void MovePageFocus(wxWindow *from, bool backwards);
    void OnPageListKeyDown(wxKeyEvent &event);
    void OnPropertiesPageChanging(wxBookCtrlEvent &event);

    // Project, publish, preview and settings commands, bound when the window object is made.
    void BindProjectCommands();
    void BindPublishCommands();
    void BindPreviewCommands();
    void BindSettingsCommands();
    void OnNewProject(wxCommandEvent &event);
    void OnOpenProject(wxCommandEvent &event);
    void OnSaveProject(wxCommandEvent &event);
    void OnSaveProjectAs(wxCommandEvent &event);
    void OnRecentShop(wxCommandEvent &event);
    void OnCloseWindow(wxCloseEvent &event);
    // Loads a project file behind the progress window; false after a failure, which leaves a new
    // store, with the project manager's reason (the file and why).
    bool LoadShop(const wxString &path, const wxString &title, wxString &error);
    // The project's file remembered as the newest recent shop, and its folder for the choosers.
    void RememberProject(const wxString &path, bool folder);
    // Saves the project to the path, closing the progress window; says when it failed.
    bool WriteProject(const wxString &path);
    void OnPublish(wxCommandEvent &event);
    void OnPublishNimbrel(wxCommandEvent &event);
    void OnSynchronizeStocks(wxCommandEvent &event);
    // Checks, publish warning and save (of a shop that needs it), then the store's destination or
    // the hosting service.
    void Publish(bool toHostingService);
    // Whether the shop has no file yet or changed since it was saved.
    bool ShopNeedsSaving() const;
    // Saves for publishing when the shop needs it, saying why publishing cannot go on otherwise.
    bool SaveShopToPublish();
    void OnPreview(wxCommandEvent &event);
    void OnExportShopForUpload(wxCommandEvent &event);
    void OnExportShop(wxCommandEvent &event);
    // Generates the store into a chosen folder; pauseAutoSave for the export for upload.
    void ExportShopTo(const wxString &chooserMessage, bool pauseAutoSave, bool anyNonZeroFails);
    void OnViewTransactionLog(wxCommandEvent &event);
    void OnImportThemePackage(wxCommandEvent &event);
    static void HighlightPreviewButton(void *window);
    static void RestorePreviewButton(void *window);
    void PaintPreviewButton(bool highlighted);
    // Every shop settings command: its page, after the catalog notice for the pages a catalog has not.
    void OnShopSettingsCommand(wxCommandEvent &event);
    void OnSettingsMenu(wxCommandEvent &event);
    void OnHelpDialogs(wxCommandEvent &event);
    // The general options' auto-save switch and interval.
    static bool AutoSaveOptions(int &millis);
    // A message box of the window: OK (wxOK), OK and Cancel (wxOK | wxCANCEL), Yes and No (wxYES_NO)
    // or all three (wxYES_NO | wxCANCEL); its answer 2, 8 or 16.
    int AskUser(const wxString &text, long buttons, const wxString &caption, const char *picture, int wrap = -1);
    // Shows the file chooser; the path chosen, empty when none was.
    static wxString ChooseFile(wxFileDialog &chooser);
    // The progress window started for a command; range -1 pulses.
    void StartGauge(int range, const wxString &title, const wxString &message);

    void RepaintGauge();
    void StepSetUp(const wxString &text);
    void UnbindPropertyFields();
    static void OnAutoSaveTimer(void *window);
    static void OnGaugeDialogClose(void *window);
    static void OnSplashClosed(void *window);
    void OnUndoRedoRegistered();

    MainFrameControls m_frame;
    PageSideControls m_pageSide;
    PropertiesControls m_properties;

    bool m_bInitializing = true;
    // The items note book's page the window was last laid out for.
    int m_itemsPage = 0;
    bool m_bCreated = false;
    wxString m_sLastError;
    wxString m_archivePath;
    wxSize m_minSize{0, 0};
    wxIconBundle m_icons;
    wxImageList *m_pNoteBookImages[4] = {};
    SkinManager *m_pSkinManager = nullptr;
    std::unique_ptr<SkinClientPictures> m_skinPictures;
    CCustomTimer *m_pAutoSaveTimer = nullptr;
    CCustomTimer *m_pGaugeCloseTimer = nullptr;
    WareloomSplash *m_pSplash = nullptr;
    CStaticPagesCollection *m_pStaticPages = nullptr;
    // Made by Gauge() on first use, once the dialogs' step has run.
    CWLMGaugeDlg *m_pGaugeDialog = nullptr;
    bool m_dialogsReady = false;
    // The auto-save's steps while the progress window stays hidden.
    int m_nAutoSaveStep = 0;
    int m_nAutoSaveSteps = 0;
    int64_t m_lastGaugeRepaint = 0;
    // Cancel was pressed on the progress window of the cancellable operation running now.
    bool m_progressCancelled = false;
    OptionsGrid *m_pOptionsGrid = nullptr;
    bool m_moreOptionsMade = false;
    // What the calls kept for the " More Options " page set.
    enum MoreOptionsCall : unsigned {
        kMoreOptionsFill = 1,
        kMoreOptionsStandIns = 2,
        kMoreOptionsClear = 4,
        kMoreOptionsValues = 7,
        kMoreOptionsTexts = 8,
        kMoreOptionsLayout = 16
    };
    DeferredPageCalls m_moreOptionsCalls;
    CCategoriesCollection *m_pCategoriesCollection = nullptr;
    wxBoxSizer *m_pDetailSizer = nullptr;
    CProductDetail *m_pProductsDetail = nullptr;
    // Until the panel is made.
    std::unique_ptr<DeferredProductDetail> m_pDeferredDetail;
    wxBoxSizer *m_pGridSizer = nullptr;
    ItemsGrid *m_pItemsGrid = nullptr;
    GridSettingsDlg *m_pGridSettings = nullptr;
    PlaceholderFields m_placeholders;
    std::function<bool()> m_shiftDown;

    MenuImageMap m_menuImages;
    wxMenu *m_pRecentShopsMenu = nullptr;
    std::vector<wxString> m_recentPaths;
    CShopSettings *m_pShopSettings = nullptr;
    std::unique_ptr<wxMenu> m_pItemMenu;
    std::unique_ptr<wxMenu> m_pCategoryMenu;
    wxMenu *m_pCategoryMoveMenu = nullptr;
    std::unique_ptr<wxMenu> m_pProductMenu;
    wxMenu *m_pProductMoveMenu = nullptr;
    std::unique_ptr<wxMenu> m_pPreviewMenu;
    // The category and product for which the last list pop-up menu opened.
    int m_popupCategory = -1;
    int m_popupProduct = -1;
    MenuPopper m_menuPopper;
    CControlSwitch *m_pSwitchPagesProducts = nullptr;
    CControlSwitch *m_pPreviewButton = nullptr;
    PropertiesPictures m_propertiesPictures;
    // The last state given to the optional-field buttons, set up again when the skin changes.
    struct OptionButtonsState
    {
        bool enabled = true, add = true, deleteAndEdit = true;
    } m_optionButtons;

    std::unique_ptr<WLMCheckUpdates> m_pCheckUpdates;
    WLMCheckUpdatesDlg *m_pCheckUpdatesDlg = nullptr;
    // The check's answer that came before its dialog was made, and did not show it.
    std::unique_ptr<UpdateCheckResult> m_pUnshownUpdateResult;

    wxDECLARE_EVENT_TABLE();
};
