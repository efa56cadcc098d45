// The list view's life, its categories, layout and search, and the calls that show one product
// or category again; products, clicks and drops are in the two files beside it.
#include "views/CCategoriesCollection.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/MainWindowServices.h"
#include "core/Core.h"
#include "foundation/CategoryRecord.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "settings/ConfigWLM.h"
#include "views/CProduct.h"
#include "views/CategoryListCanvas.h"
#include "views/CategoryTileGrid.h"
#include "views/ListLimits.h"
#include "views/UndoGroupGuard.h"

#include <wx/toplevel.h>

namespace {
CCategoriesManager *Categories()
{
    return CCategoriesManager::GetInstance();
}

// A failed query reads as false too, so false does not prove a subcategory; OnEraseCategory looks
// for a pane before it treats an id as one.
bool IsMainCategory(int id)
{
    bool main = false;
    return Categories()->IsMainCategory(id, main) == WL_OK && main;
}
}

// The handler captured this in Init and would otherwise call into a destroyed object. The window
// is used here, so it has to outlive the collection.
CCategoriesCollection::~CCategoriesCollection()
{
    DestroyAllCategories();
    if (m_listWindow)
        m_listWindow->SetEmptyAreaHandler(nullptr);
}

// Panes of an earlier call are destroyed before the argument is checked, so a null window also
// leaves the list empty.
bool CCategoriesCollection::Init(CategoryListCanvas *listWindow)
{
    WL_TRACE_ENTRY();
    DestroyAllCategories();
    if (!listWindow)
        WL_RETURN(false, "CCategoriesCollection::Init -> The parent can't be NULL");
    m_listWindow = listWindow;
    m_listWindow->SetEmptyAreaHandler([this](bool right) { OnListDown(right); });
    m_initialized = true;
    WL_RETURN(true, "");
}

// Subcategory panes go before their main category's, which holds them.
void CCategoriesCollection::DestroyAllCategories()
{
    // Resetting a pane leaves its id in the map with a null pointer, so no lookup may come before
    // the clear below. The clear alone would not promise that subcategory panes are destroyed
    // first.
    for (auto &[id, pane] : m_panes)
        if (!pane->IsMain())
            pane.reset();
    m_panes.clear();
    // The noted layout counts must go with the panes: a new pane under an old id could otherwise
    // look laid out already to RelayoutChangedRows. Resetting the flag lets the next store warn
    // again.
    m_laidOutRows.clear();
    m_loadWarned = false;
}

bool CCategoriesCollection::Clear()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategoriesCollection::Clear -> The Object is not initialized");
    DestroyAllCategories();
    WL_RETURN(true, "");
}

// The collection keeps ownership; the pointer is good until RemovePane or DestroyAllCategories
// drops the pane. An unknown id, such as the -1 that stands for no parent, gives null.
CCategory *CCategoriesCollection::FindCategory(int id) const
{
    const auto found = m_panes.find(id);
    return found == m_panes.end() ? nullptr : found->second.get();
}

bool CCategoriesCollection::CreateNewShop()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategoriesCollection::CreateNewShop -> The Object is not initialized");
    if (!m_panes.empty())
        WL_RETURN(false, "CCategoriesCollection::CreateNewShop -> The first empty category exists now");
    // Two starting categories with autogeneration, otherwise one. Each pass adds a category, but
    // the flags and the first content go only to the pane of the first pass.
    const int count = ConfigWLM::GetInstance()->IsAutogenerationEnabled() ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        wxString name;
        Categories()->GetNextDefaultName(name);
        if (!AddCategory(name, false))
            WL_RETURN(false, "CCategoriesCollection::CreateNewShop -> Calling to the method AddCAtegory");
        if (i > 0)
            continue;
        // Relies on the model giving id 0 to the first category; with another id the call ends in
        // false here, after the category was added.
        CCategory *first = FindCategory(0);
        if (!first)
            WL_RETURN(false, "CCategoriesCollection::CreateNewShop -> Bad Params");
        first->SetFlags(1, true, false, true, true);
        Categories()->SetFlags();
        first->CreateNewShop();
    }
    WL_RETURN(true, "");
}

bool CCategoriesCollection::ChangeSkin()
{
    for (const auto &entry : m_panes)
        entry.second->ChangeSkin();
    return true;
}

bool CCategoriesCollection::ChangeLanguage()
{
    for (const auto &entry : m_panes)
        entry.second->ChangeLanguage();
    return true;
}

bool CCategoriesCollection::SetCurrency(const wxString &currency)
{
    if (!m_initialized)
        return false;
    for (const auto &entry : m_panes)
        entry.second->SetCurrency(currency);
    return true;
}

// ----- Categories.

bool CCategoriesCollection::AddPane(int id, int parentId, const wxString &name, bool selectLabel, int index)
{
    WL_TRACE_ENTRY();
    // The parent's pane must exist already, so a main category has to be added before its
    // subcategories. A parent of -1 marks a main category and skips that lookup. An id that has a
    // pane is refused, so no pane is overwritten.
    if (id < 0 || FindCategory(id) || (parentId != -1 && !FindCategory(parentId)))
        WL_RETURN(false, "CCategoriesCollection::AddCategorie -> Bad Params");
    auto pane = std::make_unique<CCategory>();
    if (!pane->Init(m_listWindow, id, parentId, name, PaneCallbacks(), this, index))
        WL_RETURN(false, "CCategoriesCollection::AddCategorie -> Calling to the method CCategory::Init");
    // Taken before the move, which leaves the unique_ptr empty. The pane enters the map only once
    // its Init succeeded; a failed one is destroyed on return.
    CCategory *made = pane.get();
    m_panes[id] = std::move(pane);
    ScrollToBottom();
    if (selectLabel)
        made->SelectLabelField();
    else
        Categories()->UpdateDefaultGroupName();
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->SetAddCommandsState(2, 2, 2, 2);
    WL_RETURN(true, "");
}

void CCategoriesCollection::ScrollToBottom()
{
    // Scroll counts in scroll units, not pixels: with a unit of 10, a virtual height of 900 gives
    // 90. That lies past the last possible start, and the window limits it to the bottom.
    m_listWindow->Scroll(0, m_listWindow->GetVirtualSize().y / CategoryListCanvas::kScrollUnit);
}

// The model takes the category before the pane is built. The arrows come last, as they are set
// from the model's list on existing panes, and for all main categories, since a longer list
// changes what the former last one may do.
bool CCategoriesCollection::AddCategory(const wxString &name, bool selectLabel)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategoriesCollection::AddCategory -> The Object is not initialized");
    if (!ListLimits::MayAddCategory())
        WL_RETURN(false, "CCategoriesCollection::AddCategory -> The store holds as many categories as it may");
    int id = -1;
    if (Categories()->GetNextFreeId(id) != WL_OK)
        WL_RETURN(false, "CCategoriesCollection::AddCategorie ->Calling to the method CCategoriesManager::GetNextFreeId");
    if (Categories()->AddCategory(id, name, -1) != WL_OK)
        WL_RETURN(false, "CCategoriesCollection::AddCategorie ->Calling to the method CCategoriesManager::AddCategory");
    if (!AddPane(id, -1, name, selectLabel))
        WL_RETURN(false, "CCategoriesCollection::AddCategory -> Calling to the method AddCategory");
    SetUpMaincategoriesArrows();
    WL_RETURN(true, "");
}

// The parent must be a main category, so this call never builds a third level. The new pane's
// label is selected at once, unlike that of a loaded category.
bool CCategoriesCollection::AddSubCategory(int parentId)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategoriesCollection::AddSubCategory -> The Object is not initialized");
    if (!FindCategory(parentId) || !IsMainCategory(parentId))
        WL_RETURN(false, "CCategoriesCollection::AddSubCategory -> Bad Params");
    if (!ListLimits::MayAddCategory())
        WL_RETURN(false, "CCategoriesCollection::AddSubCategory -> The store holds as many categories as it may");
    int id = -1;
    wxString name;
    if (Categories()->GetNextFreeId(id) != WL_OK)
        WL_RETURN(false, "Calling to the method CCategoriesManager::GetNextFreeId");
    Categories()->GetNextSubCategoryDefaultName(name);
    if (Categories()->AddCategory(id, name, parentId) != WL_OK)
        WL_RETURN(false, "Calling to the method CCategoriesManager::AddCategory");
    if (!AddPane(id, parentId, name, true))
        WL_RETURN(false, "Calling to the method AddSubCategory");
    SetUpSubcategoriesArrows(parentId);
    WL_RETURN(true, "");
}

// A loaded store is shown whole; beyond the limit it warns once.
bool CCategoriesCollection::OnLoadCategory(const CategoryRecord &record, int id, int productCount)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategoriesCollection::OnLoadCategory -> The Object is not initialized");
    // The record is expected in the model already: nothing is added there, and the limit below
    // only warns where AddCategory would refuse.
    if (id < 0 || FindCategory(id))
        WL_RETURN(false, "CCategoriesCollection::OnLoadCategory -> Bad Params");
    int total = 0;
    Categories()->GetNumCategories(total);
    // The flag is shared with OnLoadProduct, so whichever limit is passed first gives the one
    // warning until the panes are destroyed.
    if (total > ListLimits::kMaxCategories && !m_loadWarned) {
        m_loadWarned = true;
        ListLimits::WarnCategories();
    }
    if (!AddPane(id, record.parentid, record.name, false))
        WL_RETURN(false, "Calling to the method AddCategory");
    CCategory *pane = FindCategory(id);
    if (productCount > 0)
        pane->FitPaneHeight(productCount);
    // AddPane scrolled to the bottom, which suits a category just added but not a load, so the
    // view goes back to the top.
    m_listWindow->Scroll(0, 0);
    if (!pane->SetFlags(record.collapse, true, record.categoryselected, record.categoryhighlighted,
                        record.categoryupload))
        WL_RETURN(false, "CCategoriesCollection::OnLoadCategory -> Calling to the method CCategory::SetFlags");
    WL_RETURN(true, "");
}

bool CCategoriesCollection::DelCategory(int id)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategoriesCollection::DelCategory -> The Object is not initialized");
    if (id < 0 || !FindCategory(id))
        WL_RETURN(false, "CCategoriesCollection::DelCategory -> Bad Params");
    WL_RETURN(OnEraseCategory(id), "");
}

// Both maps drop the id, so that a later category with the same id is laid out even if its layout
// count is the same.
void CCategoriesCollection::RemovePane(int id)
{
    m_panes.erase(id);
    m_laidOutRows.erase(id);
}

// The model lets a category go first; its pane follows.
bool CCategoriesCollection::OnEraseCategory(int id)
{
    WL_TRACE_ENTRY();
    // A main category takes its subcategories along through DeleteMainCategory. With 2 main
    // categories one may go; with 1 the call fails before anything changes.
    if (IsMainCategory(id)) {
        int mains = 0;
        Categories()->GetNumMainCategories(mains);
        if (mains <= 1)
            WL_RETURN(false, "CCategoriesCollection::OnEraseCategory -> The last main category stays");
        if (!DeleteMainCategory(id))
            WL_RETURN(false, "CCategoriesCollection::OnEraseCategory -> Calling to the method DeleteMainCategory");
        SetUpMaincategoriesArrows();
    } else if (FindCategory(id)) {
        int parent = -1;
        // The parent is read before the deletion, while the model still knows the id; the arrows
        // of the remaining siblings need it.
        Categories()->GetCategoryParent(id, parent);
        if (Categories()->DelCategory(id, false) != WL_OK)
            WL_RETURN(false, "Calling to the method CCategoriesManager::DelCategory");
        RemovePane(id);
        SetUpSubcategoriesArrows(parent);
    }
    m_listWindow->RelayoutPanes();
    WL_RETURN(true, "");
}

bool CCategoriesCollection::DeleteMainCategory(int id)
{
    WL_TRACE_ENTRY();
    if (id < 0 || !FindCategory(id) || !IsMainCategory(id))
        WL_RETURN(false, "CCategoriesCollection::DeleteMainCategory -> Bad Params");
    std::vector<int> subcategories;
    Categories()->GetSubCategories(id, subcategories);
    // Goes from the last subcategory to the first, for example 6, 5, 4, each from the model and
    // then its pane. The main category follows after the loop, because its pane holds theirs. A
    // failure part way returns false and leaves the earlier removals done.
    for (auto sub = subcategories.rbegin(); sub != subcategories.rend(); ++sub) {
        if (!FindCategory(*sub))
            continue;
        if (Categories()->DelCategory(*sub, true) != WL_OK)
            WL_RETURN(false, "Calling to the method CCategoriesManager::DelCategory");
        RemovePane(*sub);
    }
    if (Categories()->DelCategory(id, true) != WL_OK)
        WL_RETURN(false, "Calling to the method CCategoriesManager::DelCategory");
    RemovePane(id);
    WL_RETURN(true, "");
}

bool CCategoriesCollection::ChangeLabelCategory(int id, const wxString &label)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategoriesCollection::ChangeLabelCategory -> The Object is not initialized");
    CCategory *pane = id < 0 ? nullptr : FindCategory(id);
    if (!pane)
        WL_RETURN(false, "CCategoriesCollection::ChangeLabelCategory -> Bad Params");
    WL_RETURN(pane->ChangeLabel(label), "");
}

bool CCategoriesCollection::MoveCategory(int id, int newParentId, int oldParentId)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategoriesCollection::MoveCategory -> The Object is not initialized");
    CCategory *pane = FindCategory(id);
    if (!pane || !pane->MoveCategory(id, newParentId))
        WL_RETURN(false, "CCategoriesCollection::MoveCategory -> Bad Params");
    // The arrows are read from the model, so the move must be there before this call. Both the old
    // and the new sibling list changed, and -1 stands for the main level. The results are ignored,
    // since a parent left without subcategories gives false.
    for (int parent : {oldParentId, newParentId}) {
        if (parent == -1)
            SetUpMaincategoriesArrows();
        else
            SetUpSubcategoriesArrows(parent);
    }
    WL_RETURN(true, "");
}

// Direction 0 moves the category up and 1 down, by one place among its siblings. The model changes
// first and the pane follows; then come selection, arrows and scrolling.
bool CCategoriesCollection::ReArrangeCategories(int id, int direction)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategoriesCollection::ReArrangeCategories -> The Object is not initialized");
    CCategory *pane = FindCategory(id);
    if (!pane || (direction != 0 && direction != 1))
        WL_RETURN(false, "CCategoriesCollection::ReArrangeCategories -> Bad Params");
    int position = 0, siblings = 0;
    const int parent = pane->GetParentId();
    Categories()->GetCategoryPosition(id, position);
    if (parent == -1)
        Categories()->GetNumMainCategories(siblings);
    else
        Categories()->GetNumSubCategories(parent, siblings);
    // The first cannot go up nor the last down: of 3 siblings, position 0 refuses direction 0 and
    // position 2 refuses direction 1, as 2 >= 3 - 1.
    if ((direction == 0 && position == 0) || (direction == 1 && position >= siblings - 1))
        WL_RETURN(false, "CCategoriesCollection::ReArrangeCategories -> No place to move to");
    // The average pane height in scroll units, used as the distance to scroll: 3000 pixels at a
    // unit of 10 with 5 panes give 60.
    const int step = m_panes.empty() ? 0 : m_listWindow->GetVirtualSize().y / CategoryListCanvas::kScrollUnit /
                                               int(m_panes.size());
    int x = 0, y = 0;
    // Read before the move, because moving and selecting may scroll the view, and the new start is
    // reckoned from the old one.
    m_listWindow->GetViewStart(&x, &y);
    {
        // The move and the selection that follows it are one step to undo.
        wxString label;
        Categories()->GetLabel(id, label);
        const wxString caption = "Change position of category \"" + label + "\"";
        // The guard lasts to the end of this block, and the early return leaves its scope as well.
        // AfterSelectCategory is called after the block, outside the undo step.
        UndoGroupGuard group([&] { Categories()->BeginGroupActions(caption, caption); },
                             [] { Categories()->EndGroupActions(); });
        if (Categories()->ReArrangeCategories(id, direction) != WL_OK)
            WL_RETURN(false, "CCategoriesCollection::ReArrangeCategories -> Calling to the method ReArrangeCategories");
        // From position 2, up gives 1 and down gives 3. The check above keeps the result between 0
        // and siblings - 1.
        pane->MoveCategory(id, parent, position + (direction == 0 ? -1 : 1));
        SelectCategoryNow(id);
    }
    AfterSelectCategory(id);
    if (parent == -1)
        SetUpMaincategoriesArrows();
    else
        SetUpSubcategoriesArrows(parent);
    // The view follows the category by one average pane. At a start of 20 and a step of 60, going
    // up would give -40, which becomes 0; a negative start is no valid place, and wxWidgets reads
    // -1 as no change.
    m_listWindow->Scroll(0, std::max(0, y + (direction == 0 ? -step : step)));
    WL_RETURN(true, "");
}

// A replay moved the category in the model: its pane follows to the same place.
bool CCategoriesCollection::ReArrangeCategory(int id, int)
{
    // The direction is ignored: the position the model reports is already the final one, so no
    // step is added as in ReArrangeCategories.
    CCategory *pane = FindCategory(id);
    int position = 0;
    if (!pane || Categories()->GetCategoryPosition(id, position) != WL_OK)
        return false;
    const int parent = pane->GetParentId();
    pane->MoveCategory(id, parent, position);
    if (parent == -1)
        SetUpMaincategoriesArrows();
    else
        SetUpSubcategoriesArrows(parent);
    return true;
}

namespace {
bool SetArrows(const std::map<int, std::unique_ptr<CCategory>> &panes, const std::vector<int> &siblings)
{
    if (siblings.empty())
        return false;
    // A sibling without a pane is passed over but still counts: with siblings 4, 7, 9 and no pane
    // for 7, category 9 is still index 2 of 3, so its arrows match the model.
    for (size_t i = 0; i < siblings.size(); ++i) {
        const auto found = panes.find(siblings[i]);
        if (found == panes.end())
            continue;
        const CategoryTileGrid::Arrows arrows = CategoryTileGrid::ArrowsAt(i, siblings.size());
        found->second->EnableArrowUpButton(arrows.up);
        found->second->EnableArrowDownButton(arrows.down);
    }
    return true;
}
}

bool CCategoriesCollection::SetUpMaincategoriesArrows()
{
    if (!m_initialized)
        return false;
    std::vector<int> mains;
    Categories()->GetMainCategories(mains);
    return SetArrows(m_panes, mains);
}

bool CCategoriesCollection::SetUpSubcategoriesArrows(int parentId)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategoriesCollection::SetUpSubcategoriesArrows -> The Object is not initialized");
    // The main level has its own method, SetUpMaincategoriesArrows. False also comes back for a
    // main category without subcategories, for instance after its last one was deleted.
    if (parentId == -1)
        WL_RETURN(false, "Bad Params.");
    if (!IsMainCategory(parentId))
        WL_RETURN(false, "Category is not a main category");
    std::vector<int> subcategories;
    Categories()->GetSubCategories(parentId, subcategories);
    WL_RETURN(SetArrows(m_panes, subcategories), "");
}

// ----- Layout and search.

bool CCategoriesCollection::CalculateProductsPositions(int categoryId, int startIndex, const std::vector<int> &order)
{
    if (!m_initialized)
        return false;
    CCategory *pane = FindCategory(categoryId);
    return pane && pane->CalculateProductsPositions(startIndex, order);
}

// Every tile placed from the model's order, each pane sized once.
bool CCategoriesCollection::CalculateProductsPositionsByOrder()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategoriesCollection::CalculateProductsPositionsByOrder -> The Object is not initialized");
    if (m_panes.empty())
        WL_RETURN(false, "There are not categories");
    std::map<int, std::list<int>> order;
    CProductManager::GetInstance()->GetProductsOrder(order);
    for (const auto &[id, products] : order) {
        CCategory *pane = FindCategory(id);
        if (!pane)
            continue;
        int n = 1;
        pane->GetWithInProducts(n);
        // Noted so that RelayoutChangedRows passes this pane over until its count changes.
        m_laidOutRows[id] = n;
        // Counts shown tiles alone, so hidden products leave no gap: with products 11, 12 and 13
        // and 12 hidden, 11 gets place 0, 13 gets place 1, and the height is fitted to 2.
        int index = 0;
        for (int productId : products) {
            bool shown = false;
            if (pane->IsShown(productId, shown) && shown)
                pane->SetPosition(productId, CategoryTileGrid::TilePosition(index++, n, pane->IsMain()));
        }
        pane->FitPaneHeight(index);
    }
    WL_RETURN(true, "");
}

bool CCategoriesCollection::RelayoutChangedRows()
{
    if (!m_initialized)
        return false;
    std::vector<int> ids;
    for (const auto &[id, pane] : m_panes) {
        int n = 1;
        pane->GetWithInProducts(n);
        // An id not seen yet gets 0 here, which differs from a count of 1 or more, so a new pane
        // is laid out on its first pass. The reference lets the new count be written back into the
        // map.
        int &laidOut = m_laidOutRows[id];
        if (laidOut == n)
            continue;
        laidOut = n;
        CProductManager::GetInstance()->GetProductsOrder(id, ids);
        pane->CalculateProductsPositions(0, ids);
        int shown = 0;
        CProductManager::GetInstance()->GetShowedProductAmount(id, shown);
        pane->FitPaneHeight(shown);
    }
    return true;
}

bool CCategoriesCollection::FilterProducts(const CProductManager::SearchResult &results)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategoriesCollection::FilterProducts -> The Object is not initialized");
    // Frozen so that the panes change without repainting one by one. Freeze and Thaw count in
    // pairs, so no return may come between them, or the list stays frozen.
    m_listWindow->Freeze();
    // A category missing from the results is left as it is, and a result without a pane is
    // skipped.
    for (const auto &[id, found] : results)
        if (CCategory *pane = FindCategory(id))
            pane->FilterProducts(found);
    m_listWindow->Thaw();
    WL_RETURN(true, "");
}

// Each pane reads only its own category's order, into one buffer.
bool CCategoriesCollection::ShowAllCategories()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCategoriesCollection::ShowAllCategories -> The Object is not initialized");
    std::vector<int> ids;
    m_listWindow->Freeze();
    // Goes over the panes rather than over search results, so categories that a search left out
    // are handled too.
    for (const auto &[id, pane] : m_panes) {
        CProductManager::GetInstance()->GetProductsOrder(id, ids);
        pane->ShowAllProducts(ids);
    }
    m_listWindow->Thaw();
    WL_RETURN(true, "");
}

// ----- One product or category shown again.

namespace {
// The checks every pass-through makes: initialised, ids not negative, the category has a pane.
template <typename Call>
bool OnPane(bool initialized, CCategory *pane, int categoryId, int productId, const char *trace, Call call)
{
    // Callers look the pane up before the initialised check runs, so it may be null and is tested
    // here. They pass 0 as productId when no product is meant or its id is not to be checked. A
    // false from call becomes a false result with the given trace text.
    WL_TRACE_ENTRY();
    if (!initialized)
        WL_RETURN(false, "The Object is not initialized");
    if (categoryId < 0 || productId < 0 || !pane)
        WL_RETURN(false, "Bad Params");
    if (!call(*pane))
        WL_RETURN(false, trace);
    WL_RETURN(true, "");
}
}

bool CCategoriesCollection::ModifyProduct(int categoryId, int productId, const ProductRecord &record)
{
    return OnPane(m_initialized, FindCategory(categoryId), categoryId, 0, "Fail CCategory::ModifyProduct",
                  [&](CCategory &pane) { return pane.ModifyProduct(productId, record); });
}

bool CCategoriesCollection::AddCopyProduct(int categoryId, ProductRecord &record)
{
    return OnPane(m_initialized, FindCategory(categoryId), categoryId, 0,
                  "CCategoriesCollection::AddCopyProduct -> Calling to the method AddCopyProduct",
                  [&](CCategory &pane) { return pane.AddCopyProduct(record); });
}

// The model holds the product already: a store loaded beyond the limit is shown whole, with one
// warning.
bool CCategoriesCollection::OnLoadProduct(int categoryId, int productId, const ProductRecord &record,
                                          bool fitHeight, int index, const std::vector<int> &order)
{
    return OnPane(m_initialized, FindCategory(categoryId), categoryId, 0, "Calling to the method OnLoadProduct",
                  [&](CCategory &pane) {
                      // Counted only until the warning: the count goes over every category.
                      int total = 0;
                      if (!m_loadWarned && CProductManager::GetInstance()->GetTotalNumProducts(total) == WL_OK &&
                          total > ListLimits::kMaxProducts) {
                          m_loadWarned = true;
                          ListLimits::WarnProducts();
                      }
                      // An index of -1 means that no order applies, and the pane gets null.
                      // Otherwise it gets a pointer to the caller's vector, which stays the
                      // caller's.
                      return pane.OnLoadProduct(productId, record, fitHeight, index, index == -1 ? nullptr : &order);
                  });
}

// The setters from here on share this form. Their lambdas may capture arguments by reference
// because OnPane runs them before it returns.
bool CCategoriesCollection::SetSKUProduct(int categoryId, int productId, const wxString &sku)
{
    return OnPane(m_initialized, FindCategory(categoryId), categoryId, productId, "Calling to the method SetSKUProduct",
                  [&](CCategory &pane) { return pane.SetSKUProduct(productId, sku); });
}

bool CCategoriesCollection::SetMainImageProduct(int categoryId, int productId, const wxString &path,
                                                const wxImage &image)
{
    return OnPane(m_initialized, FindCategory(categoryId), categoryId, productId,
                  "CCategoriesCollection::SetMainImageProduct -> Calling to the method SetMainImageProduct",
                  [&](CCategory &pane) { return pane.SetMainImageProduct(productId, path, image); });
}

bool CCategoriesCollection::SetStarProduct(int categoryId, int productId, bool star)
{
    return OnPane(m_initialized, FindCategory(categoryId), categoryId, productId,
                  "CCategoriesCollection::SetStarProduct -> Calling to the method SetStarProduct",
                  [&](CCategory &pane) { return pane.SetStarProduct(productId, star); });
}

bool CCategoriesCollection::SetUploadProduct(int categoryId, int productId, bool upload)
{
    return OnPane(m_initialized, FindCategory(categoryId), categoryId, productId,
                  "CCategoriesCollection::SetUploadProduct -> Calling to the method SetUploadProduct",
                  [&](CCategory &pane) { return pane.SetUploadProduct(productId, upload); });
}

// The || true drops what SetUpload returns, so only OnPane's own checks can give false and the
// empty trace text is never used. SetUpload still runs, being the left operand.
bool CCategoriesCollection::SetUploadCategory(int categoryId, bool upload)
{
    return OnPane(m_initialized, FindCategory(categoryId), categoryId, 0, "",
                  [&](CCategory &pane) { return pane.SetUpload(upload) || true; });
}

bool CCategoriesCollection::SetMainHeaderProductList(int categoryId, int productId, const wxString &title)
{
    return OnPane(m_initialized, FindCategory(categoryId), categoryId, productId,
                  "CCategoriesCollection::SetMainHeaderProductList -> Calling to the method SetMainHeaderProductList",
                  [&](CCategory &pane) { return pane.SetMainHeaderProductList(productId, title); });
}

bool CCategoriesCollection::SetSecondaryHeaderProductList(int categoryId, int productId, const wxString &text)
{
    return OnPane(
        m_initialized, FindCategory(categoryId), categoryId, productId,
        "CCategoriesCollection::SetSecondaryHeaderProductList -> Calling to the method SetSecondaryHeaderProductList",
        [&](CCategory &pane) { return pane.SetSecondaryHeaderProductList(productId, text); });
}

bool CCategoriesCollection::SetPriceProductList(int categoryId, int productId, const wxString &price, bool entry)
{
    return OnPane(m_initialized, FindCategory(categoryId), categoryId, productId,
                  "CCategoriesCollection::SetPriceProductList -> Calling to the method SetPriceProductList",
                  [&](CCategory &pane) { return pane.SetPriceProductList(productId, price, entry); });
}

bool CCategoriesCollection::SetYourPriceProductList(int categoryId, int productId, const wxString &price, bool shown)
{
    return OnPane(m_initialized, FindCategory(categoryId), categoryId, productId,
                  "CCategoriesCollection::SetYourPriceProductList -> Calling to the method SetYourPriceProductList",
                  [&](CCategory &pane) { return pane.SetYourPriceProductList(productId, price, shown); });
}

bool CCategoriesCollection::SelectLabelField(int categoryId)
{
    return OnPane(m_initialized, FindCategory(categoryId), categoryId, 0,
                  "CCategoriesCollection::SelectLabelField -> Calling to the method SelectLabelField",
                  [](CCategory &pane) { return pane.SelectLabelField(); });
}

bool CCategoriesCollection::ToggleCollapseCategory(int categoryId)
{
    return OnPane(m_initialized, FindCategory(categoryId), categoryId, 0,
                  "CCategoriesCollection::CollapseCategory -> Calling to the method CollapseCategory",
                  [](CCategory &pane) { return pane.CollapseCategory(); });
}

bool CCategoriesCollection::CollapseCategory(int categoryId, bool expanded)
{
    return OnPane(m_initialized, FindCategory(categoryId), categoryId, 0, "Calling to the method CollapseCategory",
                  [&](CCategory &pane) { return pane.CollapseCategory(expanded ? 1 : 0); });
}

// The replays set the model themselves: the panes only show it.
bool CCategoriesCollection::SelectCategory(int categoryId)
{
    // Changes the header directly, without SelectCategoryNow, which ReArrangeCategories uses. An
    // id without a pane gives false and no trace text.
    CCategory *pane = FindCategory(categoryId);
    return pane && pane->GetPane()->GetHeader().ShowState(CCollapsableHeaderForWLM::Selected, true);
}

bool CCategoriesCollection::UnSelectCategory(int categoryId)
{
    CCategory *pane = FindCategory(categoryId);
    return pane && pane->GetPane()->GetHeader().ShowState(CCollapsableHeaderForWLM::Selected, false);
}

bool CCategoriesCollection::HighLightCat(int categoryId, bool on)
{
    CCategory *pane = FindCategory(categoryId);
    return pane && pane->GetPane()->GetHeader().ShowState(CCollapsableHeaderForWLM::Highlighted, on);
}

// The product id comes first here and in UnActivateProduct, the other way round from
// MakeProductVisible; both are int, so swapped arguments would compile.
bool CCategoriesCollection::ActivateProduct(int productId, int categoryId)
{
    CCategory *pane = FindCategory(categoryId);
    return pane && pane->Activate(productId);
}

bool CCategoriesCollection::UnActivateProduct(int productId, int categoryId)
{
    CCategory *pane = FindCategory(categoryId);
    return pane && pane->UnActivate(productId);
}

bool CCategoriesCollection::MakeProductVisible(int categoryId, int productId)
{
    return OnPane(m_initialized, FindCategory(categoryId), categoryId, productId,
                  "Calling to the method MakeProductVisible of CCategory",
                  [&](CCategory &pane) { return pane.MakeProductVisible(productId); });
}

// ----- The panes' callbacks.

CCategory::Callbacks CCategoriesCollection::PaneCallbacks()
{
    // The callbacks carry no object of their own and rely on the this pointer that AddPane hands
    // to CCategory::Init beside them.
    CCategory::Callbacks callbacks;
    callbacks.setLabel = OnSetLabel;
    callbacks.selectCategory = OnSelectCategoryCallback;
    callbacks.selectProduct = OnSelectProductCallback;
    callbacks.drop = OnDropCallback;
    callbacks.whiteSpaceClick = OnWhiteSpaceCallback;
    callbacks.itemMenu = OnItemMenuCallback;
    return callbacks;
}

// Adds a main category under the next default name. The callback returns nothing, so a failure,
// such as a reached limit, is only traced.
void CCategoriesCollection::OnSetLabel(void *view)
{
    wxString name;
    Categories()->GetNextDefaultName(name);
    if (!static_cast<CCategoriesCollection *>(view)->AddCategory(name, false))
        WL_TRACE_WRITE(TS_ERROR, "CCategoriesCollection::OnSetLabel -> Calling to the method AddCategory");
}

// The void pointer is cast back without a check, so it must be the CCategoriesCollection that
// AddPane passed as this. The other callbacks count on the same.
void CCategoriesCollection::OnSelectCategoryCallback(void *view, int categoryId)
{
    static_cast<CCategoriesCollection *>(view)->OnSelectCategory(categoryId);
}

void CCategoriesCollection::OnSelectProductCallback(void *view, int categoryId, int productId, int)
{
    static_cast<CCategoriesCollection *>(view)->OnSelectProduct(categoryId, productId);
}

void CCategoriesCollection::OnDropCallback(void *view, int sourceId, int productId, int targetId, int x, int y)
{
    static_cast<CCategoriesCollection *>(view)->OnDropProduct(sourceId, productId, targetId, x, y);
}

void CCategoriesCollection::OnWhiteSpaceCallback(void *view, int categoryId)
{
    static_cast<CCategoriesCollection *>(view)->OnWhiteSpaceClick(categoryId);
}

void CCategoriesCollection::OnItemMenuCallback(void *view, int categoryId)
{
    static_cast<CCategoriesCollection *>(view)->OnShowItemMenu(categoryId);
}
