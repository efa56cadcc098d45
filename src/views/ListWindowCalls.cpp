/*
 * Passes command and arrow updates on to the main window if there is one, and derives from the
 * products manager whether a product may be copied or deleted.
 */
#include "views/ListWindowCalls.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/ProductManager.h"
#include "settings/ConfigWLM.h"

void ListWindowCalls::Switch(MainWindowServices::ListCommand command, bool enable)
{
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->EnableListCommand(command, enable);
}

void ListWindowCalls::SetUpArrows()
{
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->SetUpArrows();
}

bool ListWindowCalls::HoldsBlank(int categoryId)
{
    int blanks = 0;
    CProductManager::GetInstance()->GetEmptyProductSize(categoryId, blanks);
    return blanks != 0;
}

void ListWindowCalls::FollowSelectedProduct(int categoryId, int productId)
{
    ProductRecord record;
    CProductManager::GetInstance()->GetProduct(categoryId, productId, record);
    // Both conditions are needed: with automatic generation off, a placeholder product can be
    // copied and deleted like any other.
    const bool blank = ConfigWLM::GetInstance()->IsAutogenerationEnabled() && CProductManager::IsPlaceholder(record);
    Switch(MainWindowServices::ListCommand::CopyProduct, !blank);
    Switch(MainWindowServices::ListCommand::Delete, !blank);
}
