// The user's clicks and drops on the list, each one undo group closed on every path, and the
// commands that follow the new selection.
#include "views/CCategoriesCollection.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceLog.h"
#include "views/CProduct.h"
#include "views/CategoryListCanvas.h"
#include "views/ListWindowCalls.h"
#include "views/UndoGroupGuard.h"
#include "views/ViewSeams.h"

namespace {
using Command = MainWindowServices::ListCommand;

CProductManager *Products()
{
    return CProductManager::GetInstance();
}

CCategoriesManager *Categories()
{
    return CCategoriesManager::GetInstance();
}

// Add Subcategory only for a main category.
void ApplySubcategoryRule(int categoryId)
{
    // The manager's return value is not checked: main starts as false, so Add Subcategory stays
    // off unless the manager reports a main category.
    bool main = false;
    Categories()->IsMainCategory(categoryId, main);
    ListWindowCalls::Switch(Command::AddSubcategory, main);
}
}

// The pane lowest in the list is the last subcategory of the last main category, or that main
// category itself when it has none. With mains 3 and 8, and 9 and 12 under 8, the press goes to
// 12. This relies on both lists arriving in display order.
void CCategoriesCollection::OnListDown(bool rightButton)
{
    std::vector<int> mains;
    Categories()->GetMainCategories(mains);
    if (mains.empty())
        return;
    int last = mains.back();
    std::vector<int> subcategories;
    Categories()->GetSubCategories(last, subcategories);
    if (!subcategories.empty())
        last = subcategories.back();
    // Focus is taken before the click is handled, because OnWhiteSpaceClick returns early when
    // nothing would change.
    m_listWindow->FocusList();
    OnWhiteSpaceClick(last);
    // The menu opens after the click has been handled, so the category it is opened for is already
    // the highlighted one.
    if (rightButton)
        OnShowItemMenu(last);
}

// The old mark is read from the model and cleared before the new one is set. When both are the
// same category, that order leaves it lit; the reverse would leave it dark.
void CCategoriesCollection::MoveHighlightTo(int categoryId)
{
    int highlighted = -1;
    if (Categories()->GetHighLightCategory(highlighted) == WL_OK && highlighted >= 0)
        if (CCategory *pane = FindCategory(highlighted))
            pane->HighLighting(false);
    if (CCategory *pane = FindCategory(categoryId))
        pane->HighLighting(true);
}

void CCategoriesCollection::OnWhiteSpaceClick(int categoryId)
{
    int highlighted = -1, selected = 0;
    Categories()->GetHighLightCategory(highlighted);
    Products()->GetNumSelectedProductsInCategory(categoryId, selected);
    // The category is already highlighted and none of its products is selected, so the click
    // returns here and no empty undo group is recorded.
    if (highlighted == categoryId && selected == 0)
        return;
    {
        // The selection changes stay inside this block so that the group closes at its brace,
        // before the commands and arrows are updated.
        UndoGroupGuard group([&] { Products()->WhiteSpaceBeginActions(categoryId); },
                             [] { Products()->WhiteSpaceEndActions(); });
        int single = -1;
        if (Categories()->GetTheSelectedCategory(single) == WL_OK)
            if (CCategory *pane = FindCategory(single))
                pane->UnSelectCategory();
        DeselectAllProducts();
        MoveHighlightTo(categoryId);
    }
    // After a click on white space no product or category is selected, so the commands that act on
    // a selection go off.
    for (Command command :
         {Command::Delete, Command::CopyProduct, Command::ProductList, Command::ProductDetail, Command::PreviewProduct})
        ListWindowCalls::Switch(command, false);
    ApplySubcategoryRule(categoryId);
    CCategory::ApplyPasteRule(categoryId);
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->DisableAllArrows();
}

void CCategoriesCollection::OnShowItemMenu(int categoryId)
{
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->PopupWLMMenu(categoryId);
}

// Opens no undo group of its own, so the caller must hold one. What was selected before is cleared
// first, the category, then the products, then the highlight, and the new category is selected
// last so that none of those steps can undo it.
void CCategoriesCollection::SelectCategoryNow(int categoryId)
{
    int single = -1;
    if (Categories()->GetTheSelectedCategory(single) == WL_OK)
        if (CCategory *pane = FindCategory(single))
            pane->UnSelectCategory();
    DeselectAllProducts();
    // Products that a search hid while selected are remembered apart from the selection. If they
    // were kept here, the next search that shows them would select them again beside the category.
    Products()->ClearAllHiddedSelectedProducts();
    int highlighted = -1;
    if (Categories()->GetHighLightCategory(highlighted) == WL_OK && highlighted >= 0)
        if (CCategory *pane = FindCategory(highlighted))
            pane->HighLighting(false);
    if (CCategory *pane = FindCategory(categoryId))
        pane->SelectCategory();
}

void CCategoriesCollection::AfterSelectCategory(int categoryId)
{
    ListWindowCalls::Switch(Command::CopyProduct, false);
    ListWindowCalls::Switch(Command::PreviewProduct, false);
    ApplySubcategoryRule(categoryId);
    CCategory::ApplyPasteRule(categoryId);
    int count = 0;
    Categories()->GetNumCategories(count);
    // The only category left cannot be deleted: a count of 1 switches Delete off, a count of 2
    // switches it on.
    ListWindowCalls::Switch(Command::Delete, count != 1);
    ListWindowCalls::SetUpArrows();
}

void CCategoriesCollection::OnSelectCategory(int categoryId)
{
    int single = -1;
    // A click on the category that is already the selected one ends here, before a group is
    // opened.
    if (Categories()->GetTheSelectedCategory(single) == WL_OK && single == categoryId)
        return;
    {
        UndoGroupGuard group([&] { Categories()->SelectCategoryBeginActions(categoryId); },
                             [] { Categories()->SelectCategoryEndActions(); });
        SelectCategoryNow(categoryId);
    }
    AfterSelectCategory(categoryId);
}

void CCategoriesCollection::OnSelectProduct(int categoryId, int productId)
{
    int alreadySelected = -1, selectedCount = 0;
    // The click is ignored only if this product is the whole selection. If product 5 is selected
    // here and another product in a second category, the total is 2, so the click goes on and
    // reduces the selection to product 5.
    if (Products()->GetTheSelectedProductsInCategory(categoryId, alreadySelected) == WL_OK &&
        alreadySelected == productId && Products()->GetNumSelectedProducts(selectedCount) == WL_OK &&
        selectedCount == 1)
        return;
    CCategory *pane = FindCategory(categoryId);
    // Pane and tile are checked before the group opens, so a click that names an unknown product
    // changes nothing and records nothing.
    if (!pane || !pane->FindTile(productId))
        return;
    {
        UndoGroupGuard group([&] { Products()->SelectProductBeginActions(categoryId, productId); },
                             [] { Products()->SelectProductEndActions(); });
        int single = -1;
        if (Categories()->GetTheSelectedCategory(single) == WL_OK)
            if (CCategory *selected = FindCategory(single))
                selected->UnSelectCategory();
        DeselectAllProducts();
        MoveHighlightTo(categoryId);
        // The tile's look and the model's selection are set separately and must agree. Both come
        // after DeselectAllProducts, which would otherwise clear them again.
        pane->Activate(productId);
        Products()->AddSelectedProduct(categoryId, productId);
    }
    ListWindowCalls::FollowSelectedProduct(categoryId, productId);
    ListWindowCalls::Switch(Command::ProductList, false);
    ListWindowCalls::Switch(Command::ProductDetail, true);
    ListWindowCalls::Switch(Command::PreviewProduct, true);
    ListWindowCalls::SetUpArrows();
}

// Both ids are checked against the model before anything moves or is copied: a drop names a
// product that exists in the source category, and a target that has a pane.
void CCategoriesCollection::OnDropProduct(int sourceId, int productId, int targetId, int x, int y)
{
    CCategory *source = FindCategory(sourceId);
    CCategory *target = FindCategory(targetId);
    ProductRecord record;
    if (!source || !target || Products()->GetProduct(sourceId, productId, record) != WL_OK ||
        !source->FindTile(productId)) {
        WL_TRACE_WRITE(TS_ERROR, "CCategoriesCollection::OnDropProduct -> Bad Params");
        return;
    }
    // A drop inside one category only changes the order, so no copy is made and no drop group is
    // opened here.
    if (sourceId == targetId) {
        target->ReArrangeProducts(x, y, productId);
        return;
    }
    // A category takes one blank product at most, so a blank one is not dropped where another
    // already stands.
    if (record.prevstatus == CProduct::Empty && ListWindowCalls::HoldsBlank(targetId))
        return;
    // The SKU is kept now because AddCopyProduct takes the record by reference; after that call
    // record.id names the copy, while productId still names the source product.
    const wxString sku = record.sku;
    const bool copy = ViewSeams::IsKeyDown(WXK_CONTROL);
    {
        UndoGroupGuard group([&] { Products()->DropProductBeginActions(productId, sourceId, targetId); },
                             [] { Products()->DropProductEndActions(); });
        // Leaving from inside the block still closes the undo group, through the guard.
        if (!target->AddCopyProduct(record))
            return;
        target->ReArrangeProducts(x, y, record.id);
        source->UnActivate(productId);
        Products()->EraseSelectedProduct(sourceId, productId);
        // Without Control the drop is a move: the source product is deleted first, then its SKU
        // goes to the copy in the model and on the tile. With Control both products stay and the
        // SKU step is skipped.
        if (!copy) {
            source->DelProduct(productId);
            Products()->SetSKU(targetId, record.id, sku);
            target->SetSKUProduct(record.id, sku);
        }
    }
    ListWindowCalls::SetUpArrows();
}
