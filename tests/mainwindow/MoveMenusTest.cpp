// The list's category and product pop-up menus: their changing items, the "Move to Category"
// submenus and the moves their items make, which never take another command's id.
#include "CatalogueFixture.h"
#include "support/DialogAnswers.h"

#include <wx/checkbox.h>
#include <wx/menu.h>

#include <set>

namespace {
std::vector<wxString> Labels(wxMenu *menu)
{
    std::vector<wxString> labels;
    for (wxMenuItem *item : menu->GetMenuItems())
        labels.push_back(item->GetItemLabelText());
    return labels;
}

// Every id that a menu, submenu or tool of the window carries (the move submenus aside), and every
// window id.
std::set<int> CommandIds(CInterfaz &window)
{
    std::set<int> ids;
    std::function<void(wxMenu *)> walk = [&](wxMenu *menu) {
        for (wxMenuItem *item : menu->GetMenuItems()) {
            ids.insert(item->GetId());
            if (item->GetSubMenu() && item->GetSubMenu() != window.GetProductMoveMenu() &&
                item->GetSubMenu() != window.GetCategoryMoveMenu())
                walk(item->GetSubMenu());
        }
    };
    for (size_t i = 0; i < window.GetMenuBar()->GetMenuCount(); ++i)
        walk(window.GetMenuBar()->GetMenu(i));
    for (wxMenu *popup : {window.GetItemMenu(), window.GetCategoryMenu(), window.GetProductMenu(),
                          window.GetPreviewMenu()})
        walk(popup);
    for (wxToolBar *tools : {window.GetToolBar(), window.Frame().actionToolBar})
        for (size_t i = 0; i < tools->GetToolsCount(); ++i)
            ids.insert(tools->GetToolByPos(int(i))->GetId());
    std::function<void(wxWindow *)> windows = [&](wxWindow *parent) {
        for (wxWindow *child : parent->GetChildren()) {
            if (child->GetId() >= 0)
                ids.insert(child->GetId());
            windows(child);
        }
    };
    windows(&window);
    return ids;
}

int ItemIdLabelled(wxMenu *menu, const wxString &label)
{
    for (wxMenuItem *item : menu->GetMenuItems())
        if (item->GetItemLabelText() == label)
            return item->GetId();
    return wxID_NONE;
}
}

TEST_F(CatalogueWindow, TheCategoryMenuOffersTheOtherMainCategories)
{
    const int first = FirstCategory();
    const int hats = AddMain("Hats");
    const int caps = AddSub(hats);
    AddMain("Shoes");
    ASSERT_TRUE(window().PopupWLMMenuForGroups(hats));
    ASSERT_EQ(popped, std::vector<wxMenu *>{window().GetCategoryMenu()});
    // A main category is not offered itself.
    EXPECT_EQ(Labels(window().GetCategoryMoveMenu()), (std::vector<wxString>{Label(first), "Shoes"}));
    // An expanded category offers to collapse.
    int expanded = 0;
    cm()->GetExpandCollapse(hats, expanded);
    EXPECT_EQ(window().GetCategoryMenu()->FindItemByPosition(2)->GetItemLabelText(),
              expanded ? "Collapse Category" : "Expand Category");

    // A subcategory goes to the top level first, or under another main category than its own.
    ASSERT_TRUE(window().PopupWLMMenuForGroups(caps));
    EXPECT_EQ(Labels(window().GetCategoryMoveMenu()),
              (std::vector<wxString>{"Top Level Category", Label(first), "Shoes"}));
    EXPECT_EQ(window().GetCategoryMoveMenu()->FindItemByPosition(0)->GetId(), MenuId::TopLevelCategory);
}

TEST_F(CatalogueWindow, MovingACategoryTakesTheChosenTarget)
{
    const int hats = AddMain("Hats");
    const int caps = AddSub(hats);
    const int shoes = AddMain("Shoes");
    list().OnSelectCategory(caps);
    ASSERT_TRUE(window().PopupWLMMenuForGroups(caps));
    Command(ItemIdLabelled(window().GetCategoryMoveMenu(), "Shoes"));
    int parent = -1;
    cm()->GetCategoryParent(caps, parent);
    EXPECT_EQ(parent, shoes);

    ASSERT_TRUE(window().PopupWLMMenuForGroups(caps));
    Command(MenuId::TopLevelCategory);
    cm()->GetCategoryParent(caps, parent);
    EXPECT_EQ(parent, -1);

    // A main category with subcategories stays where it is.
    list().OnSelectCategory(shoes);
    AddSub(shoes);
    list().OnSelectCategory(shoes);
    ASSERT_TRUE(window().PopupWLMMenuForGroups(shoes));
    const std::string before = CatalogueState();
    wxTEST_DIALOG(Command(ItemIdLabelled(window().GetCategoryMoveMenu(), "Hats")),
                  ExpectMessage("Error.", "You cannot move a category with subcategories into another main category."));
    EXPECT_EQ(CatalogueState(), before);
}

TEST_F(CatalogueWindow, TheProductMenuFollowsTheProductAndMovesIt)
{
    const int first = FirstCategory();
    const int hats = AddMain("Hats");
    const int caps = AddSub(hats);
    const int fedora = AddFilled(hats, "Fedora");
    ASSERT_EQ(pm()->SetStar(hats, fedora, true), WL_OK);
    window().SetSelectedProduct(hats, fedora);
    ASSERT_TRUE(window().PopupWLMMenuForProducts(fedora, hats));
    wxMenu *menu = window().GetProductMenu();
    EXPECT_EQ(menu->FindItemByPosition(3)->GetItemLabelText(), "Don't Feature Product");
    EXPECT_EQ(menu->FindItemByPosition(4)->GetItemLabelText(), "Don't Publish Product");
    // Every category but the product's own, subcategories too.
    EXPECT_EQ(Labels(window().GetProductMoveMenu()), (std::vector<wxString>{Label(first), Label(caps)}));

    // Feature acts on the selection with the target's flag inverted.
    Command(MenuId::FeaturePopup);
    bool featured = true;
    pm()->GetStar(hats, fedora, featured);
    EXPECT_FALSE(featured);
    EXPECT_FALSE(fields().feature->GetValue());
    ASSERT_TRUE(window().PopupWLMMenuForProducts(fedora, hats));
    EXPECT_EQ(menu->FindItemByPosition(3)->GetItemLabelText(), "Feature Product");

    Command(ItemIdLabelled(window().GetProductMoveMenu(), Label(caps)));
    EXPECT_EQ(ProductCount(hats), 0);
    EXPECT_EQ(ProductCount(caps), 1);
}

// With many categories the targets once took the ids of other commands (View Transaction Log,
// Import Theme Package, the category targets): choosing those commands then moved a product.
TEST_F(CatalogueWindow, ManyCategoriesNeverTakeAnotherCommandsId)
{
    const int hats = AddMain("Hats");
    const int fedora = AddFilled(hats, "Fedora");
    for (int i = 0; i < 130; ++i) {
        int id = -1;
        cm()->GetNextFreeId(id);
        ASSERT_EQ(cm()->AddCategory(id, wxString::Format("Shelf %d", i), -1), WL_OK);
    }
    window().SetSelectedProduct(hats, fedora);
    const std::set<int> commands = CommandIds(window());
    ASSERT_TRUE(window().PopupWLMMenuForProducts(fedora, hats));
    ASSERT_TRUE(window().PopupWLMMenuForGroups(hats));
    std::set<int> targets;
    for (wxMenu *menu : {window().GetProductMoveMenu(), window().GetCategoryMoveMenu()})
        for (wxMenuItem *item : menu->GetMenuItems())
            EXPECT_TRUE(targets.insert(item->GetId()).second) << item->GetId();
    EXPECT_EQ(window().GetProductMoveMenu()->GetMenuItemCount(), size_t(Categories().size() - 1));
    for (int id : targets)
        EXPECT_EQ(commands.count(id), 0u) << id;
}
