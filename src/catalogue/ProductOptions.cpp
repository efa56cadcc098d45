// The option lists of CProductManager: per product, for the selection and for a whole category,
// and the lists a category shares with its products. None of these is an undo step; each change
// counts as a change to the project.
#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "catalogue/ProductOptionLists.h"
#include "foundation/TraceReturn.h"

#include <algorithm>

namespace {
// The name is judged before the values, and the first check that fails supplies the code and
// message. Callers that have only a name to check leave the values out.
TraceOutcome CheckList(const wxString &name, const std::vector<OptionValue> &values = {})
{
    const TraceOutcome rc = ProductOptionLists::CheckName(name);
    return rc.code == WL_OK ? ProductOptionLists::CheckValues(values) : rc;
}
}

// Runs one change on the lists of one product and hands its code back. ProductOptionLists wraps
// the stored record by reference, so the change lands in the catalogue at once. The window is not
// told from here.
int CProductManager::OnOptionLists(int categoryId, int productId,
                                   const std::function<int(ProductOptionLists &)> &change)
{
    ProductRecord *r = FindProduct(categoryId, productId);
    if (!r)
        return WL_BAD_PARAMS;
    ProductOptionLists lists(*r);
    const int rc = change(lists);
    // The test is >= and not == because Add answers 1 when the product takes its fifth list, which
    // is a success and has changed the record.
    if (rc >= WL_OK)
        ProjectChangeCounter::Bump();
    return rc;
}

int CProductManager::AddProductOptionList(int categoryId, int productId, const wxString &name)
{
    WL_TRACE_ENTRY();
    const TraceOutcome check = CheckList(name);
    if (check.code != WL_OK)
        WL_RETURN(check.code, check.message);
    WL_RETURN(OnOptionLists(categoryId, productId, [&](ProductOptionLists &lists) { return lists.Add(name); }), "");
}

// Only the new name is checked for what the text form cannot hold. The old one is merely looked
// up, and Rename answers WL_FAILED when no list has it.
int CProductManager::RenameProductOptionList(int categoryId, int productId, const wxString &oldName,
                                             const wxString &newName)
{
    WL_TRACE_ENTRY();
    const TraceOutcome check = CheckList(newName);
    if (check.code != WL_OK)
        WL_RETURN(check.code, check.message);
    WL_RETURN(OnOptionLists(categoryId, productId,
                            [&](ProductOptionLists &lists) { return lists.Rename(oldName, newName); }),
              "");
}

int CProductManager::RemoveProductOptionList(int categoryId, int productId, const wxString &name)
{
    WL_TRACE_ENTRY();
    WL_RETURN(OnOptionLists(categoryId, productId, [&](ProductOptionLists &lists) { return lists.Remove(name); }),
              "");
}

int CProductManager::SetProductOptionList(int categoryId, int productId, const wxString &name,
                                          const std::vector<OptionValue> &values, int slot)
{
    WL_TRACE_ENTRY();
    // An empty name with no values and a real slot is the request to clear that slot, so it skips
    // CheckList, as a list name may not be empty. Slot 2 clears the third slot; with slot -1 or 5
    // the empty name goes through the check.
    const bool clears = name.empty() && values.empty() && slot >= 0 && slot < ProductRecord::kOptionSlots;
    const TraceOutcome check = clears ? TraceOutcome{WL_OK, ""} : CheckList(name, values);
    if (check.code != WL_OK)
        WL_RETURN(check.code, check.message);
    WL_RETURN(OnOptionLists(categoryId, productId,
                            [&](ProductOptionLists &lists) { return lists.Set(name, values, slot); }),
              "");
}

int CProductManager::AddOptionListToAllSelected(const wxString &name)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    const TraceOutcome check = CheckList(name);
    if (check.code != WL_OK)
        WL_RETURN(check.code, check.message);
    if (!CheckSelectedProducts())
        WL_RETURN(WL_OK, "");
    // A product that takes the list as its fifth does not stop the others; a name in use or a
    // full product stops the walk there.
    int result = WL_OK;
    std::map<int, std::vector<int>> changed;
    // A failed Add leaves both loops: break ends the products of this category, and the condition
    // on result ends the walk over the categories.
    for (auto cat = m_categories.begin(); cat != m_categories.end() && result >= WL_OK; ++cat)
        for (int productId : cat->second.selected.ToVector()) {
            ProductRecord *record = FindProduct(cat->first, productId);
            if (!record)
                continue;
            const int rc = ProductOptionLists(*record).Add(name);
            if (rc < WL_OK) {
                result = rc;
                break;
            }
            // Only products that took the list are noted. Those changed before a stop keep it, so
            // they are still refreshed below even when the call returns a failure.
            changed[cat->first].push_back(productId);
            // A later 0 must not hide an earlier 1: answers of 0, 1, 0 give 1, telling the caller
            // that some product is now full. With 0, 1 and then WL_IN_USE the failure wins, as it
            // is assigned directly above.
            result = std::max(result, rc);
        }
    RefreshChanged(changed);
    WL_RETURN(result, "");
}

// Runs a change on each product of the category and gathers the ids for which it returns true. A
// product that refuses is passed over without stopping the walk, and the outcome is WL_OK even
// when no product changed.
TraceOutcome CProductManager::ChangeListsInCategory(int categoryId, const char *notFound,
                                                    const std::function<bool(ProductOptionLists &)> &change)
{
    if (!m_bInitialized)
        return {WL_NOT_INITIALISED, "The Object is not initialized"};
    Category *cat = Find(categoryId);
    if (!cat)
        return {WL_BAD_PARAMS, notFound};
    std::map<int, std::vector<int>> changed;
    for (auto &entry : cat->products) {
        ProductOptionLists lists(entry.second);
        if (change(lists))
            changed[categoryId].push_back(entry.first);
    }
    RefreshChanged(changed);
    return {WL_OK, ""};
}

int CProductManager::RenameOptionListAllCategory(int categoryId, const wxString &oldName, const wxString &newName)
{
    WL_TRACE_ENTRY();
    const char *notFound = "CProductManager::RenameOptionListAllCategory -> The Category is not found";
    TraceOutcome rc = CheckList(newName);
    // An unusable new name ends the call before a product is touched. Products without the old
    // list, or with a list of the new name, are skipped by Rename's WL_FAILED and keep their
    // lists.
    if (rc.code == WL_OK)
        rc = ChangeListsInCategory(categoryId, notFound, [&](ProductOptionLists &lists) {
            return lists.Rename(oldName, newName) == WL_OK;
        });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::RemoveOptionListToAllCategory(int categoryId, const wxString &name)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc =
        ChangeListsInCategory(categoryId, "CProductManager::RemoveOptionListToAllCategory -> The Category is not found",
                              [&](ProductOptionLists &lists) { return lists.Remove(name) == WL_OK; });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetOptionListToCategory(int categoryId, int sourceProductId, const wxString &name)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    const ProductRecord *source = FindProduct(categoryId, sourceProductId);
    if (!source)
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    auto list = source->options.find(name);
    if (list == source->options.end())
        WL_RETURN(WL_OK, "");
    const std::vector<OptionValue> values = list->second; // the source itself takes them too
    // Share returns false for a product with no room, which then stays as it was without the
    // caller being told. CheckCanSharedOption gives the titles of such products beforehand.
    const TraceOutcome rc = ChangeListsInCategory(categoryId, "Bad Params", [&](ProductOptionLists &lists) {
        return lists.Share(name, values);
    });
    WL_RETURN(rc.code, rc.message);
}

// Applies a category operation to the category of the one selected product; with no single
// selection the answer is WL_OK and nothing happens. The code from apply is not passed on: a
// failure reaches the caller as WL_NOT_INITIALISED with the failure text.
TraceOutcome CProductManager::ToCategoryOfSelected(const std::function<int(int, int)> &apply, const char *failure)
{
    if (!m_bInitialized)
        return {WL_NOT_INITIALISED, "The Object is not initialized"};
    int categoryId = -1, productId = -1;
    if (!CheckSelectedProducts() || GetSingleSelectedProduct(categoryId, productId) != WL_OK)
        return {WL_OK, ""};
    if (apply(categoryId, productId) != WL_OK)
        return {WL_NOT_INITIALISED, failure};
    return {WL_OK, ""};
}

int CProductManager::SetOptionListToCategorySelected(const wxString &name)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = ToCategoryOfSelected(
        [&](int categoryId, int productId) { return SetOptionListToCategory(categoryId, productId, name); },
        "Couldn't set the list to the category");
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::SetForceOptionToCategory(int categoryId, bool force)
{
    WL_TRACE_ENTRY();
    Category *cat = Find(categoryId);
    if (!cat)
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    std::map<int, std::vector<int>> changed;
    for (auto &entry : cat->products) {
        entry.second.forceoptions = force;
        // Products are noted whether or not the flag differed before, so a category with products
        // is refreshed whole and counts as a project change each time.
        changed[categoryId].push_back(entry.first);
    }
    RefreshChanged(changed);
    WL_RETURN(WL_OK, "");
}

int CProductManager::SetForceOptionToCategorySelected(bool force)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc =
        ToCategoryOfSelected([&](int categoryId, int) { return SetForceOptionToCategory(categoryId, force); },
                             "Couldn't set the force option to the category");
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::CheckCanSharedOption(int categoryId, const wxString &name, std::vector<wxString> &titles)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    Category *cat = Find(categoryId);
    if (!cat)
        WL_RETURN(WL_BAD_PARAMS, "CheckCanSharedOption -> The id for the category not found");
    for (auto &entry : cat->products) {
        ProductOptionLists lists(entry.second);
        // A full product can still take a list it already has, because Share replaces the values
        // and needs no new slot. With five lists including Size, sharing Size works, while sharing
        // Colour reports the title. Titles are appended; the vector is not cleared first.
        if (lists.Count() >= ProductRecord::kOptionSlots && !lists.Has(name))
            titles.push_back(entry.second.title);
    }
    WL_RETURN(WL_OK, "");
}

int CProductManager::GetSharedOptionList(int categoryId, OptionLists &lists)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    Category *cat = Find(categoryId);
    if (!cat)
        WL_RETURN(WL_BAD_PARAMS, "The id for the category not found");
    // The first product is read below, so an empty category has to leave before begin() is
    // dereferenced.
    if (cat->products.empty())
        WL_RETURN(WL_OK, "The category is empty");
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    for (const auto &list : cat->products.begin()->second.options) { // the lowest id
        bool shared = false;
        if (categories->IsSharedOption(categoryId, list.first, shared) == WL_OK && shared)
            lists[list.first] = list.second;
    }
    WL_RETURN(WL_OK, "");
}

int CProductManager::GetProductOptions(int categoryId, int productId, OptionLists &lists, OptionSlots &slots)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = OnProduct(categoryId, productId, [&](const ProductRecord &r) {
        lists = r.options;
        slots = r.optionslots;
    });
    WL_RETURN(rc.code, rc.message);
}

// Replaces lists and slots as a pair. The checks on both run before the record is written, so
// input refused by them leaves the product with its former options.
int CProductManager::SetProductOptions(int categoryId, int productId, const OptionLists &lists,
                                       const OptionSlots &slots)
{
    WL_TRACE_ENTRY();
    for (const auto &list : lists) {
        const TraceOutcome check = CheckList(list.first, list.second);
        if (check.code != WL_OK)
            WL_RETURN(check.code, check.message);
    }
    // A list without a slot would be dropped by the next save.
    if (!ProductOptionLists::SlotsHoldTheLists(lists, slots))
        WL_RETURN(WL_BAD_PARAMS, "Each option list needs exactly one slot, and each used slot a list");
    const TraceOutcome rc = ChangeProduct(categoryId, productId, [&](ProductRecord &r) {
        r.options = lists;
        r.optionslots = slots;
    });
    WL_RETURN(rc.code, rc.message);
}

// Takes product ids by category id. An empty map means that nothing changed, and then neither the
// project counter nor the window is touched. Without a main window the change is still counted.
void CProductManager::RefreshChanged(const std::map<int, std::vector<int>> &changed)
{
    if (changed.empty())
        return;
    ProjectChangeCounter::Bump();
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->ModifyProducts(changed);
}
