/*
 * Holds the texts, command ids and picture names of the menu bar and of three pop-up menus as
 * constant tables. Each function builds its table in a local static on the first call and returns
 * a reference to it, which stays valid until the program ends. The labels are stored untranslated,
 * so a table does not depend on the language in force when it was first asked for.
 */
#include "mainwindow/MainMenuRows.h"

#include <wx/defs.h>

namespace {
// wxID_SEPARATOR is negative, so it cannot meet an id of MenuId, which start at 0. Separator rows
// carry a null label and null pictures: code that walks a table has to test the id before it reads
// the label.
constexpr int kSeparator = wxID_SEPARATOR;
}

// A command offered on the menu bar and on a pop-up has an id for each place: Add Product is 34
// here and 31 in ItemMenuRows, so a handler bound to one id does not get the other. Deleting is
// one row here, DeleteSelection, but two on the pop-ups, DeleteCategoryPopup and
// DeleteProductPopup.
const std::vector<MainMenu> &MainMenus()
{
    // A row reads id, label, picture, disabled picture, skin: Undo has id 98, the text "Undo" with
    // Ctrl+Z after the tab, two pictures, and true for the skin. Rows with a bare number, such as
    // 12 or 213, use ids that MenuId does not list, so a new id has to be checked against these
    // tables as well as the enum. No two rows of the menu bar share an accelerator; a new row
    // needs a free key.
    static const std::vector<MainMenu> menus = {
        {"&File",
         nullptr,
         {
             {12, "New Shop\tCtrl+N", "page_white_16.png", nullptr, false},
             {13, "Open Shop\tCtrl+O", "folder_go_16.png", nullptr, false},
             {14, "Save Shop\tCtrl+S", "disk_16.png", nullptr, false},
             {30, "Save Shop As...\tCtrl+Shift+S", "disk_red_16.png", nullptr, false},
             {kSeparator, nullptr, nullptr, nullptr, false},
             {213, "Import Theme Package...", "box_white_theme_wlm_16.png", nullptr, false},
             {103, "Import From .csv", "table_put_16.png", nullptr, false},
             {102, "Export to .csv", "table_get_16.png", nullptr, false},
             {51, "Export Shop for Upload", "page_white_get_16.png", nullptr, false},
             {MenuId::RecentShops, "Recent Shops", "page_white_stack_go_16.png", nullptr, false},
             {kSeparator, nullptr, nullptr, nullptr, false},
             {MenuId::Exit, "Exit\tAlt+X", "door_in_16.png", nullptr, false},
         }},
        {"&Edit",
         "Cannot add Edit menu item.",
         {
             {MenuId::CopyProduct, "Copy Product\tCtrl+C", "CopyItem.png", "CopyItem_disabled.png", false},
             {MenuId::PasteProduct, "Paste Product\tCtrl+V", "PasteItem.png", "PasteItem_disabled.png", false},
             {kSeparator, nullptr, nullptr, nullptr, false},
             {53, "Help Dialogs\tCtrl+H", "help_16.png", nullptr, false},
             {29, "Settings...\tCtrl+E", "wrench_16.png", nullptr, false},
         }},
        {"&Actions",
         "Cannot add Actions menu item.",
         {
             {MenuId::AddProduct, "Add Product\tCtrl+I", "AddItem.png", "AddItem_disabled.png", false},
             {MenuId::AddCategory, "Add Category\tCtrl+G", "AddGroup.png", "AddGroup_disabled.png", false},
             {MenuId::AddSubcategory, "Add Subcategory\tShift+Ctrl+G", "AddSubCategory16.png",
              "AddSubCategory_disabled_16.png", true},
             {MenuId::DeleteSelection, "Delete Product/Category\tShift+Del", "Erase.png", "Erase_disabled.png", false},
             {MenuId::Undo, "Undo\tCtrl+Z", "ArrowUndo.png", "ArrowUndo_disabled.png", true},
             {MenuId::Redo, "Redo\tCtrl+Y", "ArrowRedo.png", "ArrowRedo_disabled.png", true},
             {kSeparator, nullptr, nullptr, nullptr, false},
             {19, "Publish\tCtrl+B", "world_upload_16.png", nullptr, false},
             {MenuId::TransactionLog, "View Transaction Log", "cart_edit_16.png", "cart_edit_disabled_16.png", false},
             {MenuId::PreviewShop, "Preview Shop", "screen_16.png", "", false},
             {MenuId::PreviewProduct, "Preview Product", "screen_16.png", "", false},
         }},
        {"&Web Shop",
         "Cannot add Web Shop menu item.",
         {
             {11, "Your Shop...\tCtrl+U", "wrench_16.png", nullptr, false},
             {17, "Themes...\tCtrl+T", "application_painbrush_16.png", nullptr, false},
             {40, "Payment...\tCtrl+M", "creditcards_16.png", nullptr, false},
             {60, "Shipping...\tCtrl+K", "lorry_16.png", nullptr, false},
             {61, "Taxes...\tCtrl+F", "taxes_16.png", nullptr, false},
             {62, "Server...\tCtrl+J", "server_16.png", nullptr, false},
         }},
        {"&View",
         nullptr,
         {
             {MenuId::SwitchView, "Switch View\tCtrl+R", "arrow_switch_16.png", nullptr, false},
             {MenuId::ProductList, "Product List\tCtrl+L", "box_list_16.png", "box_list_disabled_16.png", false},
             {MenuId::ProductDetail, "Product Detail\tCtrl+D", "box_magnifier_16.png", "box_magnifier_disabled_16.png", false},
             {MenuId::BasicInfo, "Basic Info\tCtrl+Q", "information_16.png", "information_disabled_16.png", false},
             {MenuId::MoreOptions, "More Options\tCtrl+W", "wrench_16.png", "wrench_disabled_16.png", false},
             {MenuId::FirstProduct, "First Product\tAlt+Up", "control_start_16.png", "control_start_disabled_16.png",
              false},
             {MenuId::PreviousProduct, "Previous Product\tAlt+Left", "control_prev_16.png",
              "control_prev_disabled_16.png", false},
             {MenuId::NextProduct, "Next Product\tAlt+Right", "control_play_16.png", "control_play_disabled_16.png",
              false},
             {MenuId::LastProduct, "Last Product\tAlt+Down", "control_end_16.png", "control_end_disabled_16.png",
              false},
         }},
        {"&Help",
         "Cannot add Help menu item.",
         {
             {MenuId::Help, "Help (PDF)\tF1", "help_16.png", nullptr, false},
             {MenuId::OnlineHelp, "Online Help\tShift+F1", "helponline_16.png", nullptr, false},
             {MenuId::TipOfTheDay, "Tip of the Day\tF2", "comment_16.png", nullptr, false},
             {kSeparator, nullptr, nullptr, nullptr, false},
             {MenuId::CheckForUpdates, "Check for Updates", "arrow_circle_double_16.png", nullptr, false},
             {kSeparator, nullptr, nullptr, nullptr, false},
             {MenuId::About, "About Wareloom\tF3", "information_16.png", nullptr, false},
         }},
    };
    return menus;
}

// The four rows repeat labels and accelerators of MainMenus under ids of their own. A shortcut
// changed in one table has to be changed in the other too, or the two menus show different keys.
const std::vector<MenuRow> &ItemMenuRows()
{
    // Add Subcategory alone takes its pictures from the skin, as its row on the menu bar does.
    static const std::vector<MenuRow> rows = {
        {MenuId::AddProductPopup, "Add Product\tCtrl+I", "AddItem.png", "AddItem_disabled.png", false},
        {MenuId::AddCategoryPopup, "Add Category\tCtrl+G", "AddGroup.png", "AddGroup_disabled.png", false},
        {MenuId::AddSubcategoryPopup, "Add Subcategory\tShift+Ctrl+G", "AddSubCategory16.png",
         "AddSubCategory_disabled_16.png", true},
        {MenuId::PastePopup, "Paste Product\tCtrl+V", "PasteItem.png", "PasteItem_disabled.png", false},
    };
    return rows;
}

// Delete Category shares Shift+Del with Delete Product of ProductMenuRows and with the menu bar's
// single delete row, under a different id each time.
const std::vector<MenuRow> &CategoryMenuRows()
{
    static const std::vector<MenuRow> rows = {
        {MenuId::DeleteCategoryPopup, "Delete Category\tShift+Del", "Erase.png", "Erase_disabled.png", false},
        {MenuId::RenameCategoryPopup, "Rename Category", "RenameGroup.png", nullptr, false},
        {MenuId::ExpandCategoryPopup, "Expand Category", "ExpanGroup.png", nullptr, false},
    };
    return rows;
}

const std::vector<MenuRow> &ProductMenuRows()
{
    // Copy Product has no disabled picture here, though its menu bar row has one. The labels of
    // the last two rows name both directions, "Set/Unset", so the text holds whichever state the
    // product is in.
    static const std::vector<MenuRow> rows = {
        {MenuId::CopyProductPopup, "Copy Product\tCtrl+C", "CopyItem.png", nullptr, false},
        {MenuId::DeleteProductPopup, "Delete Product\tShift+Del", "Erase.png", "Erase_disabled.png", false},
        {MenuId::ShowDetailPopup, "Show Detail\tCtrl+D", "box_magnifier_16.png", nullptr, false},
        {MenuId::FeaturePopup, "Set/Unset Feature Product", "StarEnabled.png", nullptr, true},
        {MenuId::PublishPopup, "Set/Unset Uploading Product", "UploadItemDisabled.png", nullptr, true},
    };
    return rows;
}
