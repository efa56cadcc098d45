// The four pop-up menus: their items, pictures and start states.
#include "MainWindowFixture.h"
#include "MenuPictures.h"
#include "support/CaseName.h"

#include <wx/menu.h>

namespace {
// PopupCaseName uses these values as indexes into its array of names, so the two orders must stay
// the same.
enum class Popup
{
    Items,
    Categories,
    Products,
    Preview
};

struct PopupItemCase
{
    Popup menu;
    // Zero-based, so a row also fixes the item's place in its menu.
    int position;
    int id;
    const char *label;
    bool enabled;
    const char *picture;  // shown now
    const char *disabled; // the menu image map's disabled picture; null: no entry
};

// Adding or removing a row also means changing the counts in the last test. Paste Product starts
// disabled, so its picture shown now is already the disabled one.
const PopupItemCase kPopupItems[] = {
    {Popup::Items, 0, 31, "Add Product\tCtrl+I", true, "AddItem.png", "AddItem_disabled.png"},
    {Popup::Items, 1, 32, "Add Category\tCtrl+G", true, "AddGroup.png", "AddGroup_disabled.png"},
    {Popup::Items, 2, 106, "Add Subcategory\tShift+Ctrl+G", true, "skin:AddSubCategory16.png",
     "skin:AddSubCategory_disabled_16.png"},
    {Popup::Items, 3, 59, "Paste Product\tCtrl+V", false, "PasteItem_disabled.png", "PasteItem_disabled.png"},
    {Popup::Categories, 0, 44, "Delete Category\tShift+Del", true, "Erase.png", "Erase_disabled.png"},
    {Popup::Categories, 1, 45, "Rename Category", true, "RenameGroup.png", nullptr},
    {Popup::Categories, 2, 46, "Expand Category", true, "ExpanGroup.png", nullptr},
    {Popup::Categories, 3, 159, "Move to Category", true, "MoveItem.png", nullptr},
    {Popup::Products, 0, 54, "Copy Product\tCtrl+C", true, "CopyItem.png", nullptr},
    {Popup::Products, 1, 55, "Delete Product\tShift+Del", true, "Erase.png", "Erase_disabled.png"},
    {Popup::Products, 2, 56, "Show Detail\tCtrl+D", true, "box_magnifier_16.png", nullptr},
    {Popup::Products, 3, 57, "Set/Unset Feature Product", true, "skin:StarEnabled.png", nullptr},
    {Popup::Products, 4, 58, "Set/Unset Uploading Product", true, "skin:UploadItemDisabled.png", nullptr},
    {Popup::Products, 5, 108, "Move to Category", true, "MoveItem.png", nullptr},
    {Popup::Preview, 0, 18, "Preview Shop", true, "screen_16.png", ""},
    {Popup::Preview, 1, 64, "Preview Product", false, "", ""},
};

class PopupItems : public SharedMainWindow<PopupItemCase>
{
protected:
    static wxMenu *MenuOf(Popup popup)
    {
        switch (popup) {
        case Popup::Items:
            return s_window->GetItemMenu();
        case Popup::Categories:
            return s_window->GetCategoryMenu();
        case Popup::Products:
            return s_window->GetProductMenu();
        case Popup::Preview:
            return s_window->GetPreviewMenu();
        }
        // Reached only for a value outside the enumeration; the test then stops at its check for a
        // null menu.
        return nullptr;
    }
};

std::string PopupCaseName(const ::testing::TestParamInfo<PopupItemCase> &info)
{
    const char *menus[] = {"Items", "Categories", "Products", "Preview"};
    // Joins menu and id, so the first row becomes "ItemsId31". GoogleTest accepts only unique
    // names without spaces or punctuation, which rules out using the labels.
    return std::string(menus[int(info.param.menu)]) + "Id" + std::to_string(info.param.id);
}
}

TEST_P(PopupItems, CarryLabelStateAndPicture)
{
    // Without a created window the menus cannot be relied on, so the test stops here and prints
    // the window's last error.
    ASSERT_TRUE(s_created) << s_window->GetLastError();
    const PopupItemCase &c = GetParam();
    wxMenu *menu = MenuOf(c.menu);
    ASSERT_TRUE(menu);
    wxMenuItem *item = menu->FindItemByPosition(size_t(c.position));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetId(), c.id);
    EXPECT_EQ(item->GetItemLabel(), c.label);
    EXPECT_EQ(item->IsEnabled(), c.enabled);
    EXPECT_TRUE(SamePicture(item->GetBitmap(), ExpectedPicture(*s_window, c.picture)));
    const auto entry = s_window->MenuImages().find(c.id);
    // Whether an entry must exist depends on the pointer alone, so an item with an unexpected
    // entry fails as well. It is an ASSERT because the iterator is read below and must not be the
    // end of the map.
    ASSERT_EQ(entry != s_window->MenuImages().end(), c.disabled != nullptr);
    if (c.disabled) {
        EXPECT_TRUE(SamePicture(entry->second.second, ExpectedPicture(*s_window, c.disabled)));
    }
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupItems, ::testing::ValuesIn(kPopupItems), PopupCaseName);

// The table finds missing or wrong items but not extra ones, so the totals are checked here: 4, 4,
// 6 and 2 match its sixteen rows.
TEST_F(PopupItems, HoldNoMoreItemsThanTheirRowsAndEmptyMoveMenus)
{
    ASSERT_TRUE(s_created) << s_window->GetLastError();
    EXPECT_EQ(s_window->GetItemMenu()->GetMenuItemCount(), 4u);
    EXPECT_EQ(s_window->GetCategoryMenu()->GetMenuItemCount(), 4u);
    EXPECT_EQ(s_window->GetProductMenu()->GetMenuItemCount(), 6u);
    EXPECT_EQ(s_window->GetPreviewMenu()->GetMenuItemCount(), 2u);
    // Both move items own a submenu from the start, but it holds nothing yet.
    EXPECT_EQ(s_window->GetCategoryMenu()->FindItem(159)->GetSubMenu()->GetMenuItemCount(), 0u);
    EXPECT_EQ(s_window->GetProductMenu()->FindItem(108)->GetSubMenu()->GetMenuItemCount(), 0u);
}
