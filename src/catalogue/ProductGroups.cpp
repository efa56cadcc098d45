// The undo groups of the list view's gestures in CProductManager: a click on a product, a click on
// the empty space of a category pane, and a drop of a product on another category. Each gesture
// undoes and redoes as one step under descriptions composed before it.
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "catalogue/UndoCaption.h"
#include "foundation/TraceReturn.h"

#include <wx/intl.h>

// Goes through FindProduct, which creates nothing, so an unknown category or product gives an
// empty title rather than a new record.
wxString CProductManager::StoredTitle(int categoryId, int productId)
{
    const ProductRecord *r = FindProduct(categoryId, productId);
    return r ? r->title : wxString();
}

// Found tells the caller whether the selection query answered WL_OK; the title alone cannot, since
// a selected product may have an empty one.
wxString CProductManager::SingleSelectedTitle(bool &found)
{
    int categoryId = -1, productId = -1;
    found = GetSingleSelectedProduct(categoryId, productId) == WL_OK;
    return found ? StoredTitle(categoryId, productId) : wxString();
}

// Must run before the click changes the selection, because the undo text names what is selected
// now. With "Mug" selected and "Cap" clicked, undo reads as selecting "Mug" and redo as selecting
// "Cap". A refusal before Init opens no group.
int CProductManager::SelectProductBeginActions(int categoryId, int productId)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    const wxString clicked = StoredTitle(categoryId, productId);
    bool single = false;
    const wxString selected = SingleSelectedTitle(single);
    int selectedCategory = -1;
    wxString undoText;
    // A selected product takes precedence over a selected category. With neither there is nothing
    // to return to, so undo is described as deselecting the clicked product.
    if (single) {
        undoText = Quoted("Select product \"", selected);
    } else if (categories->GetTheSelectedCategory(selectedCategory) == WL_OK) {
        wxString label;
        categories->GetLabel(selectedCategory, label);
        undoText = Quoted("Select category \"", label);
    } else {
        undoText = Quoted("Deselect product \"", clicked);
    }
    BeginGroupActions(undoText, Quoted("Select product \"", clicked));
    WL_RETURN(WL_OK, "");
}

// Works out from the present state which of three effects the click will have on the pane: drop
// the product selection, drop the category selection, or highlight the category. As in
// SelectProductBeginActions, the state has to be read before the click is carried out.
int CProductManager::WhiteSpaceBeginActions(int categoryId)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    int highlighted = -1, selectedCategory = -1;
    const bool isHighlighted = categories->GetHighLightCategory(highlighted) == WL_OK;
    const bool oneSelected = categories->GetTheSelectedCategory(selectedCategory) == WL_OK;
    auto label = [categories](int id) {
        wxString text;
        categories->GetLabel(id, text);
        return text;
    };
    bool single = false;
    const wxString selected = SingleSelectedTitle(single);
    wxString undoText, redoText;
    // The pane is highlighted already, so the click can only take away a product selection.
    // Without a single selected product both texts stay empty, and the group is still opened.
    if (isHighlighted && highlighted == categoryId) {
        if (single) {
            undoText = Quoted("Select product \"", selected);
            redoText = Quoted("Deselect product \"", selected);
        }
    } else if (oneSelected && selectedCategory == categoryId) {
        undoText = Quoted("Select category \"", label(categoryId));
        redoText = Quoted("Deselect category \"", label(categoryId));
    } else {
        // The click moves the highlight here from elsewhere. Undo is named after the first of
        // these that exists: the single selected product, the selected category, the category
        // highlighted until now.
        redoText = Quoted("HighLight category \"", label(categoryId));
        if (single)
            undoText = Quoted("Select product \"", selected);
        else if (oneSelected)
            undoText = Quoted("Select category \"", label(selectedCategory));
        else
            undoText = Quoted("HighLight category \"", isHighlighted ? label(highlighted) : wxString());
    }
    BeginGroupActions(undoText, redoText);
    WL_RETURN(WL_OK, "");
}

// Has to run while the product is still filed under fromCategoryId, since its title is looked up
// there. DropProductEndActions must follow, to close the group and switch off the SKU recording.
int CProductManager::DropProductBeginActions(int productId, int fromCategoryId, int toCategoryId)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    wxString from, to;
    categories->GetLabel(fromCategoryId, from);
    categories->GetLabel(toCategoryId, to);
    const wxString title = StoredTitle(fromCategoryId, productId);
    auto caption = [&](const wxString &source, const wxString &target) {
        return wxGetTranslation("Move product \"") + title + wxGetTranslation("\" from \"") + source +
               wxGetTranslation("\" category to \"") + target + wxGetTranslation("\" category");
    };
    // Undo is the same sentence with the categories exchanged. For "Mug" dragged from "Kitchen" to
    // "Gifts", redo says from "Kitchen" to "Gifts" and undo from "Gifts" to "Kitchen".
    BeginGroupActions(caption(to, from), caption(from, to));
    // The copy takes the moved product's SKU inside the group; that handover is recorded so that
    // undoing the move gives the product its SKU back before it returns.
    m_bRecordSkuChanges = true;
    WL_RETURN(WL_OK, "");
}

// Shared end of the three gestures. It clears the SKU recording for each of them, though only a
// drop sets it, so the flag does not outlast a group. It writes no trace itself because its three
// callers do.
int CProductManager::EndActions()
{
    if (!m_bInitialized)
        return WL_NOT_INITIALISED;
    m_bRecordSkuChanges = false;
    EndGroupActions();
    return WL_OK;
}

int CProductManager::SelectProductEndActions()
{
    WL_TRACE_ENTRY();
    WL_RETURN(EndActions(), "");
}

int CProductManager::WhiteSpaceEndActions()
{
    WL_TRACE_ENTRY();
    WL_RETURN(EndActions(), "");
}

int CProductManager::DropProductEndActions()
{
    WL_TRACE_ENTRY();
    WL_RETURN(EndActions(), "");
}
