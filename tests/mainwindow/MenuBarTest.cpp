// The menu bar as the window builds it: every item's label, state and pictures, the browser
// submenus and the extra shortcuts.
#include "MainWindowFixture.h"
#include "MenuPictures.h"
#include "support/CaseName.h"
#include "support/RunUntil.h"
#include "widgets/CCustomNoteBook.h"

#include <wx/menu.h>
#include <wx/uiaction.h>

namespace {
// One menu item as expected after start-up. A picture name with "skin:" in front is taken from the
// window's skin, any other from the archive's static images. For the disabled picture, null and ""
// differ: null means the item has no entry in the image map, "" that it has one whose second
// picture is empty, as with 18 and 64.
struct MenuItemCase
{
    int id;
    const char *label; // as built: the accelerator after a tab
    bool enabled;
    const char *picture;
    const char *disabled; // the second picture of the menu image map; null: no entry
};

// clang-format off
const MenuItemCase kMenuItems[] = {
    {12, "New Shop\tCtrl+N", true, "page_white_16.png", nullptr},
    {13, "Open Shop\tCtrl+O", true, "folder_go_16.png", nullptr},
    {14, "Save Shop\tCtrl+S", true, "disk_16.png", nullptr},
    {30, "Save Shop As...\tCtrl+Shift+S", true, "disk_red_16.png", nullptr},
    {213, "Import Theme Package...", true, "box_white_theme_wlm_16.png", nullptr},
    {103, "Import From .csv", true, "table_put_16.png", nullptr},
    {102, "Export to .csv", true, "table_get_16.png", nullptr},
    {51, "Export Shop for Upload", true, "page_white_get_16.png", nullptr},
    {22, "Recent Shops", true, "page_white_stack_go_16.png", nullptr},
    {9, "Exit\tAlt+X", true, "door_in_16.png", nullptr},
    {15, "Copy Product\tCtrl+C", false, "CopyItem.png", "CopyItem_disabled.png"},
    {16, "Paste Product\tCtrl+V", false, "PasteItem.png", "PasteItem_disabled.png"},
    {53, "Help Dialogs\tCtrl+H", true, "help_16.png", nullptr},
    {29, "Settings...\tCtrl+E", true, "wrench_16.png", nullptr},
    {34, "Add Product\tCtrl+I", true, "AddItem.png", "AddItem_disabled.png"},
    {35, "Add Category\tCtrl+G", true, "AddGroup.png", "AddGroup_disabled.png"},
    {104, "Add Subcategory\tShift+Ctrl+G", true, "skin:AddSubCategory16.png", "skin:AddSubCategory_disabled_16.png"},
    {10, "Delete Product/Category\tShift+Del", true, "Erase.png", "Erase_disabled.png"},
    {98, "Undo\tCtrl+Z", true, "skin:ArrowUndo.png", "skin:ArrowUndo_disabled.png"},
    {99, "Redo\tCtrl+Y", true, "skin:ArrowRedo.png", "skin:ArrowRedo_disabled.png"},
    {19, "Publish\tCtrl+B", true, "world_upload_16.png", nullptr},
    {211, "View Transaction Log", true, "cart_edit_16.png", "cart_edit_disabled_16.png"},
    {18, "Preview Shop", true, "screen_16.png", ""},
    {64, "Preview Product", false, "screen_16.png", ""},
    {11, "Your Shop...\tCtrl+U", true, "wrench_16.png", nullptr},
    {17, "Themes...\tCtrl+T", true, "application_painbrush_16.png", nullptr},
    {40, "Payment...\tCtrl+M", true, "creditcards_16.png", nullptr},
    {60, "Shipping...\tCtrl+K", true, "lorry_16.png", nullptr},
    {61, "Taxes...\tCtrl+F", true, "taxes_16.png", nullptr},
    {62, "Server...\tCtrl+J", true, "server_16.png", nullptr},
    {101, "Switch View\tCtrl+R", true, "arrow_switch_16.png", nullptr},
    {20, "Product List\tCtrl+L", true, "box_list_16.png", "box_list_disabled_16.png"},
    {21, "Product Detail\tCtrl+D", true, "box_magnifier_16.png", "box_magnifier_disabled_16.png"},
    {47, "Basic Info\tCtrl+Q", true, "information_16.png", "information_disabled_16.png"},
    {48, "More Options\tCtrl+W", true, "wrench_16.png", "wrench_disabled_16.png"},
    {36, "First Product\tAlt+Up", true, "control_start_16.png", "control_start_disabled_16.png"},
    {37, "Previous Product\tAlt+Left", true, "control_prev_16.png", "control_prev_disabled_16.png"},
    {38, "Next Product\tAlt+Right", true, "control_play_16.png", "control_play_disabled_16.png"},
    {39, "Last Product\tAlt+Down", true, "control_end_16.png", "control_end_disabled_16.png"},
    {41, "Help (PDF)\tF1", true, "help_16.png", nullptr},
    {43, "Online Help\tShift+F1", true, "helponline_16.png", nullptr},
    {63, "Tip of the Day\tF2", true, "comment_16.png", nullptr},
    {100, "Check for Updates", true, "arrow_circle_double_16.png", nullptr},
    {42, "About Wareloom\tF3", true, "information_16.png", nullptr},
};
// clang-format on

class MenuBarItems : public SharedMainWindow<MenuItemCase>
{
};

// Only the part before the tab goes into the name, so "New Shop\tCtrl+N" with id 12 gives "Id12"
// followed by what CaseName makes of "New Shop".
std::string MenuCaseName(const ::testing::TestParamInfo<MenuItemCase> &info)
{
    return "Id" + std::to_string(info.param.id) + CaseName(wxString(info.param.label).BeforeFirst('\t').ToStdString());
}

// The items of a menu in their order: ids, separators as -2.
std::vector<int> ItemIds(wxMenu *menu)
{
    // Separators are kept in the list, so a comparison also fails when one is missing or has
    // moved.
    std::vector<int> ids;
    for (wxMenuItem *item : menu->GetMenuItems())
        ids.push_back(item->IsSeparator() ? -2 : item->GetId());
    return ids;
}
}

TEST_P(MenuBarItems, CarryLabelStateAndPictures)
{
    ASSERT_TRUE(s_created) << s_window->GetLastError();
    const MenuItemCase &c = GetParam();
    // The search covers submenus too, so the table need not say which menu an item belongs to.
    wxMenuItem *item = s_window->GetMenuBar()->FindItem(c.id);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetItemLabel(), c.label);
    EXPECT_EQ(item->IsEnabled(), c.enabled);
    const auto entry = s_window->MenuImages().find(c.id);
    // Checks both directions: an entry must exist exactly when the row names a disabled picture,
    // even an empty one. It has to be an ASSERT because the entry is dereferenced below.
    ASSERT_EQ(entry != s_window->MenuImages().end(), c.disabled != nullptr);
    const wxBitmap picture = ExpectedPicture(*s_window, c.picture);
    // SamePicture takes two missing pictures as equal, so a wrong name in the table would
    // otherwise go unnoticed.
    ASSERT_TRUE(picture.IsOk()) << c.picture;
    if (c.disabled) {
        EXPECT_TRUE(SamePicture(entry->second.first, picture));
        EXPECT_TRUE(SamePicture(entry->second.second, ExpectedPicture(*s_window, c.disabled)));
    }
    // An enabled item shows its normal picture, a disabled one the second. For "Preview Product",
    // which is disabled and has "" there, this means that the item must show no picture at all.
    const wxBitmap shown = c.enabled ? picture : ExpectedPicture(*s_window, c.disabled);
    EXPECT_TRUE(SamePicture(item->GetBitmap(), shown));
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuBarItems, ::testing::ValuesIn(kMenuItems), MenuCaseName);

TEST_F(MainWindowFixture, MenuBarHoldsSixMenusInOrder)
{
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created) << window.GetLastError();
    wxMenuBar *bar = window.GetMenuBar();
    // Stops here on a different count, because the lines below reach menus by position.
    ASSERT_EQ(bar->GetMenuCount(), 6u);
    const char *titles[] = {"&File", "&Edit", "&Actions", "&Web Shop", "&View", "&Help"};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);
    // -2 marks a separator. Only the first and the last menu are compared item by item.
    EXPECT_EQ(ItemIds(bar->GetMenu(0)), (std::vector<int>{12, 13, 14, 30, -2, 213, 103, 102, 51, 22, -2, 9}));
    EXPECT_EQ(ItemIds(bar->GetMenu(5)), (std::vector<int>{41, 43, 63, -2, 100, -2, 42}));
    ASSERT_TRUE(window.GetRecentShopsMenu());
    // The settings are new for this test, so the submenu exists but has nothing to list yet.
    EXPECT_EQ(window.GetRecentShopsMenu()->GetMenuItemCount(), 0u);
}

// The browsers to install and the ids then expected in the shop and the product submenu, in menu
// order.
struct BrowserCase
{
    const char *name;
    std::vector<wxString> browsers;
    std::vector<int> shopIds, productIds;
};

// Each submenu starts with the default browser and a separator, and has ids for ten browsers: 65
// to 74 for the shop, 75 to 84 for the product. With eleven installed, "K" therefore gets no item
// in either. With none, the separator still stands.
const BrowserCase kBrowserCases[] = {
    {"none", {}, {85, -2}, {86, -2}},
    {"three", {"A", "B", "C"}, {85, -2, 65, 66, 67}, {86, -2, 75, 76, 77}},
    {"eleven",
     {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"},
     {85, -2, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74},
     {86, -2, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84}},
};

// Built on the fixture with a window for each case, not on the shared one, because the list of
// browsers differs from case to case and the menus are made along with the window.
class BrowserSubmenus : public MainWindowFixture, public ::testing::WithParamInterface<BrowserCase>
{
};

// The menu bar's preview submenus and the preview pop-up's hold the same entries.
TEST_P(BrowserSubmenus, ListTheInstalledBrowsersUnderBothPreviews)
{
    const BrowserCase &c = GetParam();
    // Has to come before MakeWindow: the constructor makes the web manager read the desktop
    // entries, and the submenus are filled from that list.
    InstalledBrowsers installed(m_folders.Root().File("data"), c.browsers);
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created) << window.GetLastError();
    // The null pointer stands for the menu bar, which is no wxMenu and is searched through its own
    // FindItem. It is cast because the elements of the braced list must share one type.
    for (wxMenu *holder : {static_cast<wxMenu *>(nullptr), window.GetPreviewMenu()}) {
        wxMenuItem *shop = holder ? holder->FindItem(18) : window.GetMenuBar()->FindItem(18);
        wxMenuItem *product = holder ? holder->FindItem(64) : window.GetMenuBar()->FindItem(64);
        ASSERT_TRUE(shop && shop->GetSubMenu() && product && product->GetSubMenu());
        EXPECT_EQ(ItemIds(shop->GetSubMenu()), c.shopIds);
        EXPECT_EQ(ItemIds(product->GetSubMenu()), c.productIds);
        EXPECT_EQ(shop->GetSubMenu()->FindItemByPosition(0)->GetItemLabel(), "Default Browser\tCtrl+P");
        EXPECT_EQ(product->GetSubMenu()->FindItemByPosition(0)->GetItemLabel(), "Default Browser\tCtrl+Shift+P");
        // Starts at 2 to pass the default browser and the separator, so position 2 belongs to
        // browser 0. The bound is the number of expected ids, not of browsers, which keeps "K" out
        // of the loop and skips it altogether for "none". Both id lists have the same length in
        // every case, so one bound serves both menus.
        for (size_t i = 2; i < c.shopIds.size(); ++i) {
            EXPECT_EQ(shop->GetSubMenu()->FindItemByPosition(i)->GetItemLabel(), c.browsers[i - 2]);
            EXPECT_EQ(product->GetSubMenu()->FindItemByPosition(i)->GetItemLabel(), c.browsers[i - 2]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Browsers, BrowserSubmenus, ::testing::ValuesIn(kBrowserCases),
                         NameFromField<&BrowserCase::name>());

TEST_F(MainWindowFixture, BrowserNamesAreLabelsAndIconsShowAtMenuSize)
{
    const wxString picture = m_folders.Root().File("browser.png");
    wxImage(32, 32).SaveFile(picture, wxBITMAP_TYPE_PNG);
    // Each name is also written as the entry's icon. The three thus cover a name that is no icon,
    // the full path of a picture file and the name of an icon from the theme.
    InstalledBrowsers installed(m_folders.Root().File("data"), {"Fish & Chips", picture, "document-open"});
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created) << window.GetLastError();
    wxMenu *shop = window.GetMenuBar()->FindItem(18)->GetSubMenu();
    // In a menu label a single "&" marks the mnemonic letter, so a literal one has to be doubled.
    EXPECT_EQ(shop->FindItem(65)->GetItemLabel(), "Fish && Chips");
    EXPECT_FALSE(shop->FindItem(65)->GetBitmap().IsOk());
    // The file holds a 32 by 32 picture, so this size shows that it was scaled down.
    EXPECT_EQ(shop->FindItem(66)->GetBitmap().GetSize(), wxSize(16, 16));
    EXPECT_EQ(shop->FindItem(67)->GetBitmap().GetSize(), wxSize(16, 16));
}

TEST_F(MainWindowFixture, ShortcutsRaiseTheirCommandsThroughTheAcceleratorTable)
{
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created) << window.GetLastError();
    std::vector<int> raised;
    // Handlers bound later are asked first, and these do not call Skip, so the commands are only
    // recorded: nothing is deleted and no product is selected.
    window.Bind(wxEVT_MENU, [&](wxCommandEvent &event) { raised.push_back(event.GetId()); }, 10);
    window.Bind(wxEVT_MENU, [&](wxCommandEvent &event) { raised.push_back(event.GetId()); }, 39);
    window.Show();
    window.Raise();
    // The keys go to whatever has the focus, so it is put on a control inside the window.
    window.Frame().itemsNoteBook->SetFocus();
    // The result is not checked: activation is waited for, and the expectation on the raised
    // commands decides the test.
    RunUntil([&] { return window.IsActive(); });
    wxUIActionSimulator keys;
    // Shift+Del belongs to "Delete Product/Category", id 10, and Alt+Down to "Last Product", id
    // 39, as in the table of menu items.
    keys.Char(WXK_DELETE, wxMOD_SHIFT);
    keys.Char(WXK_DOWN, wxMOD_ALT);
    // Waits for both commands, since the key events come in through the event loop; the comparison
    // after it then checks their order as well.
    EXPECT_TRUE(RunUntil([&] { return raised.size() == 2; }));
    EXPECT_EQ(raised, (std::vector<int>{10, 39}));
}
