// Stepping through the products of a category with the four arrows, the position counter between
// them, and the search bar's handlers.
#include "mainwindow/CInterfaz.h"
#include "mainwindow/MainMenuRows.h"

#include "catalogue/ProductManager.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceLog.h"
#include "mainwindow/MainWindowIds.h"
#include "views/CCategoriesCollection.h"
#include "views/ItemsGrid.h"
#include "widgets/CCustomNoteBook.h"
#include "widgets/CCustomTextCtrl.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/stattext.h>

namespace {
// The values serve as indexes into the tables of BindNavigationCommands and EnableArrow, and the
// loops run from First to Last. They must stay consecutive from 0 and in the same order as those
// tables.
enum Direction : int
{
    First = 0,
    Previous = 1,
    Next = 2,
    Last = 3,
};

// The search field position that lists the featured products and takes no text.
constexpr int kMainPageProducts = 5;
}

void CInterfaz::BindNavigationCommands()
{
    // Each row pairs the menu item's id with the button's id, in the order of Direction.
    const std::pair<int, int> arrows[] = {
        {MenuId::FirstProduct, MainWindowId::FirstProduct},
        {MenuId::PreviousProduct, MainWindowId::PreviousProduct},
        {MenuId::NextProduct, MainWindowId::NextProduct},
        {MenuId::LastProduct, MainWindowId::LastProduct},
    };
    for (int direction = First; direction <= Last; ++direction) {
        // Captured by value, so each handler keeps its own direction after the loop has moved on.
        // The menu item and the button share it and cannot drift apart.
        const auto step = [this, direction](wxCommandEvent &) { ArrowDown(direction); };
        Bind(wxEVT_MENU, step, arrows[direction].first);
        Bind(wxEVT_BUTTON, step, arrows[direction].second);
    }
    Bind(wxEVT_CHOICE, &CInterfaz::OnSearchFieldChoice, this, MainWindowId::SearchField);
    Bind(wxEVT_BUTTON, &CInterfaz::OnClearSearch, this, MainWindowId::SearchClear);
}

// Selects the first, previous, next or last product within the category of the single selected
// one; it does not step into another category.
void CInterfaz::ArrowDown(int direction)
{
    WL_TRACE_ENTRY();
    CProductManager *products = CProductManager::GetInstance();
    int categoryId = -1, productId = -1;
    if (products->GetSingleSelectedProduct(categoryId, productId) != WL_OK) {
        WL_TRACE_RETURN(0, "CCategoriesCollection::ArrowDown -> Not a only selected product");
        return;
    }
    int target = -1;
    // The neighbour calls require it, but the step is decided by the target alone.
    bool edge = false;
    switch (direction) {
    case First:
        products->GetFirstProductId(categoryId, target);
        break;
    case Previous:
        products->GetPrevProductId(categoryId, productId, target, edge);
        break;
    case Next:
        products->GetNextProductId(categoryId, productId, target, edge);
        break;
    case Last:
        products->GetLastProductId(categoryId, target);
        break;
    default:
        break;
    }
    // A target still at -1 means there is no product to go to, and the selection stays as it is.
    if (target >= 0)
        SetSelectedProduct(categoryId, target);
    WL_TRACE_RETURN(1, "");
}

// Keeps a button and its menu bar item in the same state, so it should be the one way to switch an
// arrow. A direction outside the four is ignored, which also guards the two arrays.
void CInterfaz::EnableArrow(int direction, bool enable)
{
    WL_TRACE_ENTRY();
    const MainFrameControls &f = m_frame;
    wxBitmapButton *const buttons[] = {f.firstProduct, f.previousProduct, f.nextProduct, f.lastProduct};
    const int items[] = {MenuId::FirstProduct, MenuId::PreviousProduct, MenuId::NextProduct, MenuId::LastProduct};
    if (direction >= First && direction <= Last) {
        buttons[direction]->Enable(enable);
        EnableMenuBarItem(enable, items[direction]);
    }
    WL_TRACE_RETURN(1, "");
}

// Has to be called again whenever the selection or the set of shown products changes, as
// FollowSearch does after a filter; the arrows do not follow by themselves.
void CInterfaz::SetUpArrows()
{
    WL_TRACE_ENTRY();
    int categoryId = -1, productId = -1;
    if (CProductManager::GetInstance()->GetSingleSelectedProduct(categoryId, productId) == WL_OK)
        SetUpArrowsAtPosition(categoryId, productId);
    else
        DisableAllArrows();
    WL_TRACE_RETURN(1, "");
}

void CInterfaz::SetUpArrowsAtPosition(int categoryId, int productId)
{
    WL_TRACE_ENTRY();
    CProductManager *products = CProductManager::GetInstance();
    int neighbour = -1;
    bool edge = false;
    products->GetNextProductId(categoryId, productId, neighbour, edge);
    // Only -1 together with edge means the end of the list. On the last product both hold, so Next
    // and Last go off together; -1 without edge leaves them on.
    const bool after = !(neighbour == -1 && edge);
    EnableArrow(Next, after);
    EnableArrow(Last, after);
    // Both are set back so that the answer about the next product cannot be taken for one about
    // the previous.
    neighbour = -1;
    edge = false;
    products->GetPrevProductId(categoryId, productId, neighbour, edge);
    const bool before = !(neighbour == -1 && edge);
    EnableArrow(Previous, before);
    EnableArrow(First, before);
    int position = 0, shown = 0;
    products->GetProductPosition(categoryId, productId, position);
    products->GetShowedProductAmount(categoryId, shown);
    // Undoes the greying that DisableAllArrows leaves on the counter.
    m_frame.positionCounter->Enable();
    // The precision of 3 pads with zeros and cuts nothing: position 7 of 42 gives " 007 / 042 ",
    // and 1234 keeps its four digits.
    m_frame.positionCounter->SetLabel(wxString::Format(" %0.3d / %0.3d ", position, shown));
    m_frame.searchBar->Refresh();
    WL_TRACE_RETURN(1, "");
}

void CInterfaz::DisableAllArrows()
{
    WL_TRACE_ENTRY();
    for (int direction = First; direction <= Last; ++direction)
        EnableArrow(direction, false);
    m_frame.positionCounter->SetLabel(" 000 / 000 ");
    m_frame.positionCounter->Disable();
    m_frame.searchBar->Refresh();
    WL_TRACE_RETURN(1, "");
}

// Resets the controls only. Neither ChangeValue nor SetSelection sends an event, so the product
// list keeps its filter until someone calls ShowAllProducts or its like.
bool CInterfaz::ResetSearchBar()
{
    WL_TRACE_ENTRY();
    MainFrameControls &f = m_frame;
    f.searchClear->Disable();
    f.searchText->Enable();
    f.searchText->ChangeValue(wxEmptyString);
    f.searchField->Enable();
    f.searchField->SetSelection(0);
    f.searchInLabel->Enable();
    f.forLabel->Enable();
    WL_TRACE_RETURN(1, "");
    return true;
}

void CInterfaz::OnSearchRequest(void *window, const wxString &)
{
    // The void pointer must have been made from a CInterfaz pointer itself: one made from a base
    // class pointer could hold another address, and this cast would not correct it. The text
    // argument is not used, as the handler below reads the field.
    auto *self = static_cast<CInterfaz *>(window);
    // A search asked for from page 1 first switches to the product list, through the same handler
    // as the menu item. The focus is then given to the search text so that typing can go on.
    if (self->m_frame.itemsNoteBook->GetSelection() == 1) {
        wxCommandEvent list(wxEVT_MENU, MenuId::ProductList);
        self->OnMinimalMenu(list);
        self->m_frame.searchText->SetFocus();
    }
    // The handler is called directly with an event made for the purpose, so a search request and a
    // change of the field choice take one path.
    wxCommandEvent choice(wxEVT_CHOICE, MainWindowId::SearchField);
    self->OnSearchFieldChoice(choice);
}

// Decides between three cases: the featured products, which need no text; an empty text, which
// shows everything; and a text to search for in the chosen field.
void CInterfaz::OnSearchFieldChoice(wxCommandEvent &)
{
    MainFrameControls &f = m_frame;
    // The grey hint is no text to search for.
    const wxString text = f.searchText->GetRealValue();
    const int field = f.searchField->GetSelection();
    if (field == kMainPageProducts) {
        f.searchText->ChangeValue(wxEmptyString);
        f.searchText->Disable();
    } else {
        f.searchText->Enable();
        if (text.empty()) {
            f.searchClear->Disable();
            ShowAllProducts();
            return;
        }
    }
    // Also enabled for the featured products, where the text field is off and this button offers a
    // way back to the whole list.
    f.searchClear->Enable();
    CProductManager::SearchResult found;
    CProductManager::GetInstance()->SearchProducts(text, field, found, false);
    // The filter must be applied before FollowSearch, because the arrows and the counter ask for
    // the products now shown.
    m_pCategoriesCollection->FilterProducts(found);
    FollowSearch();
}

void CInterfaz::OnClearSearch(wxCommandEvent &)
{
    MainFrameControls &f = m_frame;
    f.searchClear->Disable();
    f.searchText->ChangeValue(wxEmptyString);
    // The chosen search field is kept, except for the featured products: that choice is itself the
    // filter, so it goes back to 0 and the text field is opened again.
    if (f.searchField->GetSelection() == kMainPageProducts) {
        f.searchField->SetSelection(0);
        f.searchText->Enable();
    }
    ShowAllProducts();
}

void CInterfaz::ShowAllProducts()
{
    m_pCategoriesCollection->ShowAllCategories();
    FollowSearch();
}

// The grid, while its page shows, and the arrows follow the products the list now shows.
void CInterfaz::FollowSearch()
{
    // The grid may not exist yet, hence the first test. The arrows are brought up to date
    // whichever page shows.
    if (m_pItemsGrid && m_frame.itemsNoteBook->GetSelection() == 2)
        m_pItemsGrid->RefreshGrid();
    SetUpArrows();
}
