// The commands that change the catalogue's structure from the menus, the action tool bar and the
// list's pop-up menus: adding products, categories and subcategories, deleting, copying and
// pasting products. The managers record every change for undo; these commands choose the target
// and ask the user.
#include "mainwindow/CInterfaz.h"
#include "mainwindow/MainMenuRows.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceLog.h"
#include "settings/ConfigWLM.h"
#include "views/CCategoriesCollection.h"
#include "views/ItemsGrid.h"
#include "widgets/CCustomNoteBook.h"
#include "widgets/WarningDialog.h"

#include <wx/artprov.h>
#include <wx/choicdlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>
#include <wx/textentry.h>
#include <wx/toolbar.h>

#include <list>

namespace {
// The values are compared with itemsNoteBook's GetSelection(), so they have to follow the
// positions of its pages. With no page selected GetSelection() gives -1, which matches none of
// them.
enum : int
{
    ListPage = 0,
    DetailPage = 1,
    GridPage = 2,
};

CCategoriesManager *Categories()
{
    return CCategoriesManager::GetInstance();
}

CProductManager *Products()
{
    return CProductManager::GetInstance();
}

// A count that can't be read is taken as no blank product, so the commands that stop on true go
// ahead in that case.
bool HoldsBlankProduct(int categoryId)
{
    int blanks = 0;
    return Products()->GetEmptyProductSize(categoryId, blanks) == WL_OK && blanks > 0;
}

// The text field that has the keyboard focus; null when the focus is elsewhere. The menus'
// Ctrl+C and Ctrl+V reach the window before the field: they are the field's own there.
wxTextEntry *FocusedTextField()
{
    // wxTextEntry is not a wxWindow but a second base of the text controls, hence the cross-cast
    // with dynamic_cast. It gives null both for another kind of window and for a null focus.
    return dynamic_cast<wxTextEntry *>(wxWindow::FindFocus());
}
}

void CInterfaz::BindCatalogueCommands()
{
    // Each command lists the ids it has in the tool bar, the menus and the pop-ups, and they all
    // reach one handler on this window. A handler that works on m_popupCategory is bound to a
    // pop-up id only, since elsewhere that member doesn't tell what the user means.
    const auto bind = [this](void (CInterfaz::*handler)(wxCommandEvent &), std::initializer_list<int> ids) {
        for (int id : ids)
            Bind(wxEVT_MENU, handler, this, id);
    };
    bind(&CInterfaz::OnAddProduct, {MenuId::AddProductTool, MenuId::AddProduct});
    bind(&CInterfaz::OnPopupAddProduct, {MenuId::AddProductPopup});
    bind(&CInterfaz::OnAddCategory, {MenuId::AddCategoryTool, MenuId::AddCategory, MenuId::AddCategoryPopup});
    bind(&CInterfaz::OnAddSubCategory,
         {MenuId::AddSubcategoryTool, MenuId::AddSubcategory, MenuId::AddSubcategoryPopup});
    bind(&CInterfaz::OnEraseTool, {MenuId::EraseTool, MenuId::DeleteSelection, MenuId::DeleteProductPopup});
    bind(&CInterfaz::OnPopupDeleteCategory, {MenuId::DeleteCategoryPopup});
    bind(&CInterfaz::OnCopyProduct, {MenuId::CopyProduct, MenuId::CopyProductPopup});
    bind(&CInterfaz::OnPasteProduct, {MenuId::PasteProduct, MenuId::PastePopup});
    bind(&CInterfaz::OnDetailMenu, {MenuId::ShowDetailPopup});
}

// The selected category goes before the highlighted one: with 4 selected and 7 highlighted the
// result is 4. The result is -1 when neither query succeeds, and callers must test for a negative
// id before using it.
int CInterfaz::TargetCategory() const
{
    int id = -1;
    if (Categories()->GetTheSelectedCategory(id) == WL_OK)
        return id;
    if (Categories()->GetHighLightCategory(id) == WL_OK)
        return id;
    return -1;
}

void CInterfaz::ShowProductList()
{
    // The handler is called directly with a made-up menu event, not through the event queue, so it
    // has run by the time this returns and callers can go on to work on the list.
    wxCommandEvent list(wxEVT_MENU, MenuId::ProductList);
    OnMinimalMenu(list);
}

// The note after a blank product was added, while it is switched on; its box switches it off.
void CInterfaz::ShowAddItemNote(const wxBitmap &picture)
{
    ConfigWLM *config = ConfigWLM::GetInstance();
    if (!config->GetAddItemWarning())
        return;
    WarningDialog box(this, wxID_ANY, wxGetTranslation("Attention"));
    box.SetYesNo(false);
    box.ShowCancelButton(false);
    box.ShowDontShowAgain(true);
    if (picture.IsOk())
        box.SetBitmap(picture);
    box.SetMessage(wxGetTranslation("You have just added a blank product to this category. You will not be \nable "
                                    "to add any more products until you have configured this one."));
    box.Centre(wxBOTH);
    box.ShowModal();
    // The choice is stored however the box was closed. A ticked box stores false, and the next
    // call then returns at the check at the top.
    config->SetAddItemWarning(!box.IsDontShowAgainTicked());
}

void CInterfaz::OnAddProduct(wxCommandEvent &)
{
    // While autogeneration is on, the command does nothing and shows no message.
    if (ConfigWLM::GetInstance()->IsAutogenerationEnabled())
        return;
    const int page = m_frame.itemsNoteBook->GetSelection();
    if (page == GridPage) {
        AddProductFromGrid();
        return;
    }
    if (page != ListPage && page != DetailPage)
        return;
    // The target and its blank product are checked before the page changes, so a refused command
    // leaves the user on the detail page.
    const int categoryId = TargetCategory();
    if (categoryId < 0 || HoldsBlankProduct(categoryId))
        return;
    if (page == DetailPage)
        ShowProductList();
    int productId = -1;
    if (!m_pCategoriesCollection->AddProduct(categoryId, productId))
        return;
    // The new product is the selected one, so that what the user types next goes to it.
    m_pCategoriesCollection->OnSelectProduct(categoryId, productId);
    wxBitmap picture;
    GetSkinBitmap("info_32.png", picture);
    ShowAddItemNote(picture);
}

// On the grid page no category is highlighted: the user chooses one.
void CInterfaz::AddProductFromGrid()
{
    std::list<int> order;
    Categories()->GetCategoriesOrder(order);
    wxArrayString labels;
    for (int id : order) {
        wxString label;
        if (id >= 0 && Categories()->GetLabel(id, label) == WL_OK)
            labels.Add(label);
    }
    if (labels.empty()) {
        wxMessageBox(wxGetTranslation("All of your categories are empty."), wxGetTranslation("Warning"), wxOK, this);
        return;
    }
    wxSingleChoiceDialog chooser(this, wxGetTranslation("Select a category for the new product: "),
                                 wxGetTranslation("Choose a category"), labels);
    if (chooser.ShowModal() != wxID_OK)
        return;
    int position = chooser.GetSelection();
    int categoryId = -1;
    if (!Categories()->GetCategoryIdByPosition(position, categoryId))
        return;
    // Here the refusal is explained, because the user has just picked the category by name;
    // OnAddProduct refuses the same case silently.
    if (HoldsBlankProduct(categoryId)) {
        AskUser("\n" + wxGetTranslation("The category selected already has an empty product."), wxOK,
                wxGetTranslation("Warning"), "alert_32.png");
        return;
    }
    int productId = -1;
    if (!m_pCategoriesCollection->AddProduct(categoryId, productId))
        return;
    SetAddCommandsState(1, 0, 0, 1);
    // The product was added through the categories collection, so the grid has to be refreshed to
    // show it.
    m_pItemsGrid->RefreshGrid();
}

void CInterfaz::OnPopupAddProduct(wxCommandEvent &)
{
    // The target is the category the pop-up was opened on, whatever is selected or highlighted. A
    // negative id means there is none, and it is tested before HoldsBlankProduct gets to use it.
    if (ConfigWLM::GetInstance()->IsAutogenerationEnabled() || m_popupCategory < 0 ||
        HoldsBlankProduct(m_popupCategory))
        return;
    int productId = -1;
    if (!m_pCategoriesCollection->AddProduct(m_popupCategory, productId))
        return;
    m_pCategoriesCollection->OnSelectProduct(m_popupCategory, productId);
    ShowAddItemNote(wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_OTHER));
}

void CInterfaz::OnAddCategory(wxCommandEvent &)
{
    if (ConfigWLM::GetInstance()->IsAutogenerationEnabled())
        return;
    const int page = m_frame.itemsNoteBook->GetSelection();
    wxString name;
    Categories()->GetNextDefaultName(name);
    if (page == ListPage || page == DetailPage) {
        // One empty category is enough to block another from the list and detail pages. A count
        // that fails doesn't block. The test comes before the page switch, so a refusal leaves the
        // page as it was.
        int empty = 0;
        if (Categories()->GetEmptyCategorySize(empty) == WL_OK && empty > 0)
            return;
        if (page == DetailPage)
            ShowProductList();
        m_pCategoriesCollection->AddCategory(name, true);
    } else if (page == GridPage) {
        // The default name is only a proposal here. Cancelling skips AddCategory altogether, and
        // the grid is refreshed only when the category was really added.
        wxTextEntryDialog prompt(this, wxGetTranslation("Please enter a name for the new category."),
                                 wxGetTranslation("New Category"), name, wxOK | wxCANCEL);
        if (prompt.ShowModal() == wxID_OK && m_pCategoriesCollection->AddCategory(prompt.GetValue(), false))
            m_pItemsGrid->RefreshGrid();
    }
}

void CInterfaz::OnAddSubCategory(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    // When the target is itself a subcategory, or there is none, nothing is added and the page
    // stays as it is.
    const int categoryId = TargetCategory();
    bool isMain = false;
    // Subcategories are made only under a main category.
    if (categoryId >= 0 && Categories()->IsMainCategory(categoryId, isMain) == WL_OK && isMain) {
        if (m_frame.itemsNoteBook->GetSelection() == DetailPage)
            ShowProductList();
        m_pCategoriesCollection->AddSubCategory(categoryId);
    }
    WL_TRACE_RETURN(0, "");
}

bool CInterfaz::ConfirmDelete(const wxString &question)
{
    // 2 is the value of wxYES. Any other answer counts as a refusal, so nothing is deleted without
    // a clear yes.
    return AskUser(question, wxYES_NO, wxGetTranslation("Warning"), "alert_32.png") == 2;
}

void CInterfaz::OnEraseTool(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    int categoryId = -1;
    // Read before ShowProductList, so whether a category or products are deleted depends on the
    // selection at the time of the command, not on what the page switch may do to it.
    const bool oneCategory = Categories()->GetTheSelectedCategory(categoryId) == WL_OK;
    if (m_frame.itemsNoteBook->GetSelection() == GridPage) {
        EraseGridRow();
        // The trace entry is closed on this early way out too.
        WL_TRACE_RETURN(0, "");
        return;
    }
    if (m_frame.itemsNoteBook->GetSelection() == DetailPage)
        ShowProductList();
    if (oneCategory)
        EraseSelectedCategory(categoryId);
    else
        EraseSelectedProducts();
    WL_TRACE_RETURN(0, "");
}

void CInterfaz::EraseGridRow()
{
    wxGridCellCoordsArray cells;
    m_pItemsGrid->GetSelectedCells(cells);
    // Several cells are accepted as long as they share a row: row 3, columns 0 and 5 pass, while
    // rows 3 and 4 are refused. An empty selection is refused as well, which keeps cells[0] below
    // valid.
    bool oneRow = !cells.empty();
    for (size_t i = 1; oneRow && i < cells.size(); ++i)
        oneRow = cells[i].GetRow() == cells[0].GetRow();
    if (!oneRow) {
        AskUser("\n" + wxGetTranslation("Select only a product for erasing."), wxOK, wxGetTranslation("Warning"),
                "alert_32.png");
        return;
    }
    if (ConfirmDelete(wxGetTranslation("Are you sure you want to delete this product?")))
        m_pItemsGrid->DeleteRowProduct(cells[0].GetRow());
}

void CInterfaz::EraseSelectedProducts()
{
    if (!ConfirmDelete("\n" + wxGetTranslation("Are you sure you want to delete this product?")))
        return;
    int selected = 0;
    if (Products()->GetNumSelectedProducts(selected) != WL_OK) {
        WL_TRACE_WRITE(TS_ERROR, "CInterfaz::OnEraseTool -> Calling to the method CProductManager::GetNumSelectedProducts");
        return;
    }
    if (selected < 1)
        return;
    m_pCategoriesCollection->EraseProducts();
    SetAddCommandsState(0, 0, 2, 0);
    EnableMenuBarItem(false, MenuId::CopyProduct);
    int copied = -1;
    bool copiedBlank = false;
    // Asked after the deletion, so the answer takes into account that the copied product may have
    // been among the deleted ones.
    const bool hasCopy = Products()->GetTheCopiedProduct(copied, copiedBlank) == WL_OK;
    if (!hasCopy)
        EnablePaste(false);
    int highlighted = -1;
    if (Categories()->GetHighLightCategory(highlighted) != WL_OK)
        return;
    // A category takes one blank product at most.
    const bool blank = HoldsBlankProduct(highlighted);
    SetAddCommandsState(0, 0, 0, blank ? 2 : 1);
    // Only a blank copy depends on the category: paste goes off if the highlighted category still
    // holds a blank product and on if its blank was just deleted. An ordinary copy leaves the
    // paste commands as they were.
    if (hasCopy && copiedBlank)
        EnablePaste(!blank);
}

void CInterfaz::EraseSelectedCategory(int categoryId)
{
    // The order matters: DelCategory runs only after a yes, and if it fails the highlight and the
    // commands stay untouched.
    if (!ConfirmDelete("\n" + wxGetTranslation("Are you sure you want to delete this category and all its products?")) ||
        !m_pCategoriesCollection->DelCategory(categoryId))
        return;
    std::vector<int> mainCategories;
    Categories()->GetMainCategories(mainCategories);
    if (mainCategories.empty())
        return;
    // The last main category in the returned list takes over the highlight, so that the add
    // commands have a target again.
    const int highlighted = mainCategories.back();
    m_pCategoriesCollection->HighLightCat(highlighted, true);
    // The collection and the manager are both told of the highlight. TargetCategory asks the
    // manager, so leaving out this call would separate what is shown from where new products go.
    Categories()->AddHighLightCategory(highlighted);
    const bool blank = HoldsBlankProduct(highlighted);
    SetAddCommandsState(1, 1, 2, blank ? 2 : 1);
    int copied = -1;
    bool copiedBlank = false;
    const bool hasCopy = Products()->GetTheCopiedProduct(copied, copiedBlank) == WL_OK;
    // Paste is off without a copy, and also when both the copy and the highlighted category's
    // product are blank. A blank copy with no blank in the category, or an ordinary copy in either
    // case, leaves it on.
    EnablePaste(hasCopy && !(copiedBlank && blank));
}

void CInterfaz::OnPopupDeleteCategory(wxCommandEvent &)
{
    // Works on the pop-up's category, not the selected one, and doesn't move the highlight to
    // another category as EraseSelectedCategory does.
    if (ConfirmDelete("\n" + wxGetTranslation("Are you sure you want to delete this category and all its products?")) &&
        m_pCategoriesCollection->DelCategory(m_popupCategory))
        SetAddCommandsState(0, 0, 2, 0);
}

void CInterfaz::EnablePaste(bool enable)
{
    // The menu bar and the item pop-up each have a paste entry; going through here keeps the two
    // in the same state.
    EnableMenuBarItem(enable, MenuId::PasteProduct);
    EnableItemPopupItem(enable, MenuId::PastePopup);
}

// Paste is offered for a copied product that is not a blank one.
void CInterfaz::FollowCopyBuffer()
{
    // When there is no copied product to ask about, the paste commands keep their present state.
    int copied = -1;
    bool blank = false;
    if (Products()->GetTheCopiedProduct(copied, blank) == WL_OK)
        EnablePaste(!blank);
}

// The grid's window, where its cells are drawn, or the grid itself, which takes the focus in its
// place on GTK.
bool CInterfaz::GridHasFocus() const
{
    const wxWindow *focus = wxWindow::FindFocus();
    return m_pItemsGrid && focus && (focus == m_pItemsGrid || focus == m_pItemsGrid->GetGridWindow());
}

void CInterfaz::OnCopyProduct(wxCommandEvent &event)
{
    // Skipped first, so that the event goes on to other handlers on every path, the grid's own
    // copy among them.
    event.Skip();
    // The grid copies its own cells.
    if (GridHasFocus())
        return;
    if (wxTextEntry *field = FocusedTextField()) {
        field->Copy();
        return;
    }
    Products()->CopySelectedProducts();
    FollowCopyBuffer();
}

void CInterfaz::OnPasteProduct(wxCommandEvent &event)
{
    // Unlike in OnCopyProduct, the event is skipped only for the grid. A repeated copy changes
    // nothing, but a paste handled a second time could insert its content twice.
    if (GridHasFocus()) {
        event.Skip();
        return;
    }
    if (wxTextEntry *field = FocusedTextField()) {
        field->Paste();
        return;
    }
    Products()->PasteCopiedProducts();
    if (m_frame.itemsNoteBook->GetSelection() == DetailPage)
        ShowProductList();
    // Brings the paste commands in line with the copy buffer as the paste has left it.
    FollowCopyBuffer();
}

void CInterfaz::ShowProductInList(int categoryId, int productId)
{
    // Holds back repainting while the highlight, selection and size change. Each Freeze needs its
    // Thaw, so an early return added in between would leave the window frozen.
    Freeze();
    int highlighted = -1;
    // Only another category's highlight is removed, in the view and in the manager alike; if the
    // target is already highlighted it stays so.
    if (Categories()->GetHighLightCategory(highlighted) == WL_OK && highlighted != categoryId) {
        m_pCategoriesCollection->HighLightCat(highlighted, false);
        Categories()->DelHighLightCategory();
    }
    int selected = -1;
    // A selected category has to be cleared, because TargetCategory prefers it to the highlighted
    // one and the add commands would keep going to the old category.
    if (Categories()->GetTheSelectedCategory(selected) == WL_OK) {
        m_pCategoriesCollection->UnSelectCategory(selected);
        Categories()->EraseSelectedCategory(selected);
    }
    m_pCategoriesCollection->HighLightCat(categoryId, true);
    Categories()->AddHighLightCategory(categoryId);
    m_pCategoriesCollection->CollapseCategory(categoryId, true);
    SetSelectedProduct(categoryId, productId);
    const wxSize size = GetSize();
    // Setting the size it already has would not cause a new layout, so the window grows by one
    // pixel each way and goes back, for example 800x600 to 801x601 and back to 800x600.
    SetSize(size + wxSize(1, 1));
    SetSize(size);
    // Done after the expansion and the layout, since the scroll position depends on where the
    // product ends up.
    m_pCategoriesCollection->MakeProductVisible(categoryId, productId);
    Thaw();
}
