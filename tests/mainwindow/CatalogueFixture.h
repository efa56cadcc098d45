#pragma once
// The real window over the real core with its category list, made once for a test program's suite.
// Each case starts from a new store (its first category holds a blank product) and builds what it
// needs through the list, as the user does; pop-up menus are recorded instead of shown.
#include "PropertiesFixture.h"

#include "mainwindow/MainMenuRows.h"
#include "support/AutogenerationSetting.h"
#include "views/CCategoriesCollection.h"
#include "views/CCategory.h"
#include "views/CProduct.h"
#include "views/CategoryListCanvas.h"
#include "views/ItemsGrid.h"
#include "widgets/CCustomNoteBook.h"
#include "widgets/CCustomTextCtrl.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

#include <list>
#include <vector>

class CatalogueWindow : public PropertiesWindow
{
public:
    // A new store as the user gets it, its first category kept.
    void SetUp() override
    {
        SetAutogeneration(false);
        ConfigWLM::GetInstance()->SetAddItemWarning(false);
        ASSERT_EQ(ProjectManager::GetInstance()->NewProject(true), WL_OK);
        window().SetShiftQuery(nullptr);
        popped.clear();
        window().SetMenuPopper([this](wxMenu *menu, const wxPoint &) { popped.push_back(menu); });
        ShowPage(0);
    }
    void TearDown() override
    {
        window().SetMenuPopper(nullptr);
        SetAutogeneration(false);
    }

    static CCategoriesCollection &list() { return *window().GetCategoriesList(); }
    static ItemsGrid &grid() { return *window().GetItemsGrid(); }

    // A menu or tool command, as a click or a shortcut sends it.
    static void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(&window());
        window().ProcessWindowEvent(event);
    }
    static void ShowPage(int page) { window().Frame().itemsNoteBook->SetSelection(size_t(page)); }
    static int Page() { return window().Frame().itemsNoteBook->GetSelection(); }

    // Whether a command is offered in the menu bar, or on the action tool bar for a tool id.
    static bool MenuEnabled(int id) { return window().GetMenuBar()->IsEnabled(id); }
    static bool ToolEnabled(int id) { return window().Frame().actionToolBar->GetToolEnabled(id); }

    // The store's first category, which a new store makes.
    static int FirstCategory()
    {
        std::list<int> order;
        cm()->GetCategoriesOrder(order);
        return order.empty() ? -1 : order.front();
    }
    // The categories in display order (the order's markers left out), and the main ones.
    static std::vector<int> Categories()
    {
        std::list<int> order;
        cm()->GetCategoriesOrder(order);
        std::vector<int> ids;
        for (int id : order)
            if (id >= 0)
                ids.push_back(id);
        return ids;
    }
    static std::vector<int> MainCategories()
    {
        std::vector<int> ids;
        cm()->GetMainCategories(ids);
        return ids;
    }
    static wxString Label(int category)
    {
        wxString label;
        cm()->GetLabel(category, label);
        return label;
    }
    static int ProductCount(int category)
    {
        int count = 0;
        pm()->GetNumProducts(category, count);
        return count;
    }
    static int Blanks(int category)
    {
        int count = 0;
        pm()->GetEmptyProductSize(category, count);
        return count;
    }

    // A main category added through the list with this name; its id.
    static int AddMain(const wxString &name)
    {
        EXPECT_TRUE(list().AddCategory(name, false));
        return MainCategories().back();
    }
    // A subcategory added through the list under the main category; its id.
    static int AddSub(int parent)
    {
        std::vector<int> before;
        cm()->GetSubCategories(parent, before);
        EXPECT_TRUE(list().AddSubCategory(parent));
        std::vector<int> after;
        cm()->GetSubCategories(parent, after);
        return after.empty() ? -1 : after.back();
    }
    // A product added through the list and filled in as the user does, typing its title on its
    // tile; its id.
    static int AddFilled(int category, const wxString &title)
    {
        int id = -1;
        EXPECT_TRUE(list().AddProduct(category, id));
        FillIn(category, id, title);
        return id;
    }
    static void FillIn(int category, int product, const wxString &title)
    {
        CCategory *pane = list().FindCategory(category);
        CProduct *tile = pane ? pane->FindTile(product) : nullptr;
        ASSERT_NE(tile, nullptr);
        EXPECT_TRUE(tile->SetMainHeader(title, true));
    }
    // The category's blank product, -1 for none.
    static int BlankOf(int category)
    {
        std::map<int, std::list<int>> order;
        pm()->GetProductsOrder(order);
        for (int id : order[category]) {
            ProductRecord r;
            pm()->GetProduct(category, id, r);
            if (CProductManager::IsPlaceholder(r))
                return id;
        }
        return -1;
    }

    // No product or category selected, none highlighted.
    static void SelectNothing()
    {
        list().UnActivateAllProducts();
        int id = -1;
        if (cm()->GetTheSelectedCategory(id) == WL_OK) {
            list().UnSelectCategory(id);
            cm()->EraseSelectedCategory(id);
        }
        if (cm()->GetHighLightCategory(id) == WL_OK) {
            list().HighLightCat(id, false);
            cm()->DelHighLightCategory();
        }
    }

    std::vector<wxMenu *> popped;
};
