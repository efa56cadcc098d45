#pragma once
// The command ids of the main window's menus and tool bars, and the rows its menus are built from.
#include <vector>

namespace MenuId {
enum : int
{
    OpenShopTool = 0,
    SaveShopTool = 1,
    AddProductTool = 2,
    AddCategoryTool = 3,
    EraseTool = 4,
    ThemesTool = 5,
    PreviewTool = 6,
    PublishTool = 7,
    PaymentTool = 8,
    Exit = 9,
    DeleteSelection = 10,
    CopyProduct = 15,
    PasteProduct = 16,
    PreviewShop = 18,
    RecentShops = 22,
    YourShopTool = 33,
    AddProduct = 34,
    AddCategory = 35,
    FirstProduct = 36,
    PreviousProduct = 37,
    NextProduct = 38,
    LastProduct = 39,
    Help = 41,
    About = 42,
    OnlineHelp = 43,
    DeleteCategoryPopup = 44,
    DeleteProductPopup = 55,
    PastePopup = 59,
    TipOfTheDay = 63,
    PreviewProduct = 64,
    FirstShopBrowser = 65,
    FirstProductBrowser = 75,
    DefaultBrowserShop = 85,
    DefaultBrowserProduct = 86,
    ShippingTool = 87,
    TaxesTool = 88,
    ServerTool = 89,
    SwitchViewTool = 90,
    UndoTool = 91,
    RedoTool = 92,
    Info = 93,
    LogUndoHistory = 94,
    InventoryTool = 95,
    MainToolBar = 97,
    Undo = 98,
    Redo = 99,
    CheckForUpdates = 100,
    AddSubcategory = 104,
    AddSubcategoryTool = 105,
    AddProductPopup = 31,
    AddCategoryPopup = 32,
    AddSubcategoryPopup = 106,
    SwitchView = 101,
    ProductList = 20,
    ProductDetail = 21,
    BasicInfo = 47,
    MoreOptions = 48,
    RenameCategoryPopup = 45,
    ExpandCategoryPopup = 46,
    CopyProductPopup = 54,
    ShowDetailPopup = 56,
    FeaturePopup = 57,
    PublishPopup = 58,
    MoveProductItem = 108,
    MoveCategoryItem = 159,
    TopLevelCategory = 210,
    TransactionLog = 211,
};
}

// One item: a label passed through the translation catalogue (the accelerator after a tab), its
// picture of the data archive's "StaticImages" folder or, with skin, of the skin, and a disabled
// picture: null for none, "" for an empty one. A separator has the id wxID_SEPARATOR.
struct MenuRow
{
    int id;
    const char *label;
    const char *picture;
    const char *disabled;
    bool skin;
};

struct MainMenu
{
    const char *title;
    // The last error text when the menu bar refuses the menu; null leaves the text as it was.
    const char *appendFailure;
    std::vector<MenuRow> rows;
};

// The menu bar's six menus, in their order.
const std::vector<MainMenu> &MainMenus();
// The pop-up menus: items; categories and products without their Move to Category items.
const std::vector<MenuRow> &ItemMenuRows();
const std::vector<MenuRow> &CategoryMenuRows();
const std::vector<MenuRow> &ProductMenuRows();
