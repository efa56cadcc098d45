// The whole window brought in line with the catalogue after larger changes: which catalogue
// commands are offered, the undo state, the pages panel's buttons and the inventory tool.
#include "mainwindow/CInterfaz.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "core/ProjectManager.h"
#include "foundation/ProductRecord.h"
#include "foundation/ShopSettingsRecord.h"
#include "foundation/TraceLog.h"
#include "foundation/UndoRedoManager.h"
#include "mainwindow/CatalogueCommandRule.h"
#include "mainwindow/MainMenuRows.h"
#include "settings/ConfigWLM.h"
#include "widgets/CCustomNoteBook.h"

#include <wx/toolbar.h>

namespace {
// The catalogue as the commands see it; the current category is the single selected product's,
// else the single selected category, else the highlighted one (-1: none).
CatalogueSituation ReadSituation(int &current)
{
    CProductManager *products = CProductManager::GetInstance();
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    CatalogueSituation s;
    // Read before any selection query, so the switch is filled in even when nothing is selected.
    s.autogeneration = ConfigWLM::GetInstance()->IsAutogenerationEnabled();
    current = -1;
    int productId = -1;
    // The manager calls here answer 0 for success. When this one succeeds, current already holds
    // the product's category, yet singleCategorySelected and categoryCount keep their defaults: a
    // selected product takes precedence over a selected category.
    if (products->GetSingleSelectedProduct(current, productId) == 0) {
        s.productSelected = true;
        products->GetNumProducts(current, s.productsInCategory);
        ProductRecord record;
        products->GetProduct(current, productId, record);
        // Status 3 is what marks a placeholder product here.
        s.productIsPlaceholder = record.status == 3;
    } else {
        // Clears whatever the failed product query may have left, so that it can't pass for a
        // category.
        current = -1;
        // Only a selected category sets the flag and the count. A merely highlighted one gives
        // current a value and leaves both alone.
        if (categories->GetTheSelectedCategory(current) == 0) {
            s.singleCategorySelected = true;
            categories->GetNumCategories(s.categoryCount);
        } else if (categories->GetHighLightCategory(current) != 0) {
            current = -1;
        }
    }
    if (categories->GetEmptyCategorySize(s.emptyCategories) != 0)
        s.emptyCategories = 0;
    // The test for -1 comes first because without a current category there is nothing to count in;
    // the field then keeps its default.
    if (current != -1 && products->GetEmptyProductSize(current, s.placeholdersInCurrent) != 0)
        s.placeholdersInCurrent = 0;
    int copied = -1;
    // Only the fact that a copy exists and its placeholder flag are kept; the copied id itself is
    // dropped.
    s.copiedProduct = products->GetTheCopiedProduct(copied, s.copiedIsPlaceholder) == 0;
    return s;
}
}

void CInterfaz::SetUpInterface()
{
    WL_TRACE_ENTRY();
    int current = -1;
    const CatalogueSituation situation = ReadSituation(current);
    EnableMenuBarItem(situation.productSelected, MenuId::PreviewProduct);
    if (m_pPreviewMenu)
        EnableMenuItem(m_pPreviewMenu.get(), situation.productSelected, MenuId::PreviewProduct);

    bool canUndo = false, canRedo = false;
    CUndoRedoManager::GetInstance()->GetUndoRedoState(canUndo, canRedo);
    ProjectManager *project = ProjectManager::GetInstance();
    // Without an initialised project this record stays as constructed, and both the transaction
    // log entry and the inventory tool below follow its default values.
    ShopSettingsRecord shop;
    if (project->IsInitialized())
        project->GetProject(shop);
    // The log needs both an address in the project and the shop's own switch.
    const bool transactionLog = !project->GetTransactionLogUrl().empty() && shop.usetransaction;

    const CatalogueCommandStates states = CatalogueCommandRule(situation);
    SetAddCommandsState(states.addCategory, 0, states.erase, states.addProduct);
    EnableMenuBarItem(states.copy, MenuId::CopyProduct);
    EnableMenuBarItem(states.paste, MenuId::PasteProduct);
    EnableItemPopupItem(states.paste, MenuId::PastePopup);
    // These four view entries are set as if both notebooks stood on page 0, without asking them:
    // SetUpInterfaceForChangePage reaches the same values when both selections are 0.
    EnableMenuBarItem(false, MenuId::ProductList);
    EnableMenuBarItem(situation.productSelected, MenuId::ProductDetail);
    EnableMenuBarItem(false, MenuId::BasicInfo);
    EnableMenuBarItem(true, MenuId::MoreOptions);
    EnableMenuBarItem(transactionLog, MenuId::TransactionLog);
    EnableUndoRedo(canUndo, canRedo);

    SetUpAddDeletePageButtons();
    if (wxToolBar *tools = GetToolBar())
        tools->EnableTool(MenuId::InventoryTool, shop.usestocks);
    WL_TRACE_RETURN(0, "");
}

// The narrower update for a page change: it reads the notebooks and sets the arrows, but leaves
// undo, preview, the transaction log and the inventory tool as SetUpInterface left them.
int CInterfaz::SetUpInterfaceForChangePage()
{
    WL_TRACE_ENTRY();
    int current = -1;
    const CatalogueSituation situation = ReadSituation(current);
    const CatalogueCommandStates states = CatalogueCommandRule(situation);
    const bool listShown = m_frame.itemsNoteBook->GetSelection() == 0;
    const bool basicInfoShown = m_frame.propertiesNoteBook->GetSelection() == 0;
    SetAddCommandsState(states.addCategory, 0, states.erase, states.addProduct);
    EnableMenuBarItem(states.copy, MenuId::CopyProduct);
    EnableMenuBarItem(states.paste, MenuId::PasteProduct);
    EnableMenuBarItem(!listShown, MenuId::ProductList);
    // With the items notebook on page 1, ProductList is offered and ProductDetail is not, even if
    // a product is selected.
    EnableMenuBarItem(listShown && situation.productSelected, MenuId::ProductDetail);
    EnableMenuBarItem(!basicInfoShown, MenuId::BasicInfo);
    EnableMenuBarItem(basicInfoShown, MenuId::MoreOptions);
    SetUpArrows();
    WL_TRACE_RETURN(0, "");
    return 0;
}
