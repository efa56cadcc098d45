// The whole window brought in line with the catalogue: the commands SetUpInterface and
// SetUpInterfaceForChangePage offer for the real managers' state.
#include "PropertiesFixture.h"

#include "catalogue/PagesManager.h"
#include "foundation/ShopSettingsRecord.h"
#include "mainwindow/MainMenuRows.h"
#include "support/AutogenerationSetting.h"
#include "support/CaseName.h"

#include <wx/menu.h>
#include <wx/statbmp.h>
#include <wx/toolbar.h>

namespace {
// Puts the real managers into a given state, refreshes the main window and checks which commands
// it then offers. Each case arranges products, shop settings or static pages, and lists item ids
// with the state they must have. The test checks them after SetUpInterface, and for the catalogue
// cases turns five menu items to their opposite state and checks again after
// SetUpInterfaceForChangePage. The automatic generation setting goes in before the arrangement.
struct RefreshCase
{
    const char *name;
    bool autogeneration;
    std::function<void()> arrange;
    // Menu bar items (and the tool 95) with the state they must have; -1 is the Add Page button.
    std::vector<std::pair<int, bool>> expected;
};

// Hands back a filled copy of the current project, so that a case changes a few fields and stores
// the rest as they were.
ShopSettingsRecord Shop()
{
    ShopSettingsRecord shop;
    ProjectManager::GetInstance()->GetProject(shop);
    return shop;
}

int AddProductTo(int category)
{
    ProductRecord r;
    r.title = "Mug";
    return PropertiesWindow::NewProduct(category, r);
}

const RefreshCase kRefresh[] = {
    {"copy buffer holds a product", false,
     [] {
         const int c = PropertiesWindow::NewCategory("A");
         // The product has to be selected before the copy, which takes the selected products.
         PropertiesWindow::pm()->AddSelectedProduct(c, AddProductTo(c));
         PropertiesWindow::pm()->CopySelectedProducts();
     },
     {{MenuId::CopyProduct, true}, {MenuId::PasteProduct, true}, {21, true}, {20, false}}},
    {"nothing copied", false,
     [] {
         const int c = PropertiesWindow::NewCategory("A");
         PropertiesWindow::pm()->AddSelectedProduct(c, AddProductTo(c));
     },
     {{MenuId::CopyProduct, true}, {MenuId::PasteProduct, false}}},
    {"an empty category", false, [] { PropertiesWindow::cm()->AddEmptyCategory(PropertiesWindow::NewCategory("A")); },
     {{MenuId::AddCategory, false}, {21, false}, {MenuId::PreviewProduct, false}}},
    {"automatic generation", true,
     [] {
         const int c = PropertiesWindow::NewCategory("A");
         PropertiesWindow::pm()->AddSelectedProduct(c, AddProductTo(c));
     },
     {{MenuId::AddProduct, false}, {MenuId::AddCategory, false}, {MenuId::DeleteSelection, false}}},
    {"transaction log on", false,
     [] {
         ShopSettingsRecord shop = Shop();
         shop.usetransaction = true;
         shop.is_nimbrel = false;
         shop.shopurl = "http://shop.example/";
         ProjectManager::GetInstance()->SetProject(shop);
     },
     {{211, true}}},
    {"transaction log off", false, [] {}, {{211, false}}},
    {"inventory on", false,
     [] {
         ShopSettingsRecord shop = Shop();
         shop.usestocks = true;
         ProjectManager::GetInstance()->SetProject(shop);
     },
     {{MenuId::InventoryTool, true}}},
    {"five static pages", false,
     [] {
         // Tops the static pages up to five from whatever number already exists, so the case does
         // not depend on the starting count. The id filled in for a new page is not used.
         int pages = 0, id = -1;
         CPagesManager *pm = CPagesManager::GetInstance();
         pm->GetStaticPagesAmount(pages);
         for (; pages < 5; ++pages)
             pm->AddStaticPage(wxString::Format("Page %d", pages), id);
     },
     {{-1, false}}},
    {"fewer static pages", false, [] {}, {{-1, true}}},
};

class WindowRefresh : public PropertiesWindow, public ::testing::WithParamInterface<RefreshCase>
{
protected:
    // Switches the setting off after each case, also after a failed one, so that it cannot reach
    // the next.
    void TearDown() override { SetAutogeneration(false); }
    static bool StateOf(int id)
    {
        // The state is read from the control that carries it: the tool bar for the inventory tool,
        // the button itself for -1, the menu bar for the rest.
        if (id == MenuId::InventoryTool)
            return window().GetToolBar()->GetToolEnabled(id);
        if (id == -1)
            return window().PageSide().addPage->IsEnabled();
        return window().GetMenuBar()->IsEnabled(id);
    }
};

TEST_P(WindowRefresh, OffersTheCommandsOfTheCatalogue)
{
    const RefreshCase &c = GetParam();
    SetAutogeneration(c.autogeneration);
    c.arrange();
    window().SetUpInterface();
    for (const auto &[id, enabled] : c.expected) {
        EXPECT_EQ(StateOf(id), enabled) << "SetUpInterface, item " << id;
    }
    // Only the first expected item decides, so the order inside a row matters. The empty category
    // row has PreviewProduct last and AddCategory first, and so goes on to the page change.
    if (c.expected.front().first == MenuId::InventoryTool || c.expected.front().first < 0 ||
        c.expected.front().first == 211 || c.expected.front().first == MenuId::PreviewProduct)
        return; // not among the commands of a page change
    // The page change offers the same catalogue commands from the other state.
    for (int id : {MenuId::CopyProduct, MenuId::PasteProduct, MenuId::AddCategory, MenuId::AddProduct,
                   MenuId::DeleteSelection})
        window().EnableMenuBarItem(!window().GetMenuBar()->IsEnabled(id), id);
    // The five items have just been inverted, so a right state from here on was set by this call
    // and is not left over from SetUpInterface.
    window().SetUpInterfaceForChangePage();
    for (const auto &[id, enabled] : c.expected) {
        // Items 20 and 21 were not inverted above, so their state would prove nothing about the
        // page change.
        if (id != 20 && id != 21) {
            EXPECT_EQ(StateOf(id), enabled) << "SetUpInterfaceForChangePage, item " << id;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowRefresh, ::testing::ValuesIn(kRefresh), NameFromField<&RefreshCase::name>());
}
