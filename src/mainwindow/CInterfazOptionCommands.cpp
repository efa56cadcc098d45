// The optional fields of the single selected product: its option lists added, deleted and shared
// with its category, the chosen list shown in the options grid, and the grid's rows moved.
#include "mainwindow/CInterfaz.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "core/Core.h"
#include "editors/OptionsGrid.h"
#include "foundation/ProductRecord.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceLog.h"
#include "mainwindow/MainWindowIds.h"
#include "widgets/PictureAction.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/statbmp.h>
#include <wx/textdlg.h>

namespace {
// Characters an option list's name keeps.
constexpr size_t kOptionNameLength = 25;
// Titles listed when a list cannot go to every product of a category.
constexpr size_t kListedTitles = 10;
}

// Bound on the window by id: command events rise from a control to its parents, so this works
// before the page that holds the two controls is made. The buttons are not bound here but get
// their actions in SetUpMoreOptionButtons.
void CInterfaz::BindOptionCommands()
{
    Bind(wxEVT_CHOICE, &CInterfaz::OnOptionChoiceSelected, this, MainWindowId::OptionalField);
    Bind(wxEVT_CHECKBOX, &CInterfaz::OnOptionSharingClick, this, MainWindowId::OptionSharing);
}

void CInterfaz::SetUpOptionButtons(bool enabled, bool add, bool deleteAndEdit)
{
    // Stored whether or not the page exists, because MakeMoreOptionsPage reads it when it sets up
    // the buttons for the first time. The two pictures below are set at once, as they do not wait
    // for that page.
    m_optionButtons = {enabled, add, deleteAndEdit};
    const PropertiesPictures &pictures = m_propertiesPictures;
    m_properties.featuredPicture->SetBitmap(enabled ? pictures.starOn : pictures.starOff);
    m_properties.publishPicture->SetBitmap(enabled ? pictures.publishOn : pictures.publishOff);
    if (m_moreOptionsMade)
        SetUpMoreOptionButtons();
}

bool CInterfaz::ShowOptionList(const wxString &name)
{
    // Needed first, since the grid and the sharing box exist only on the made page. Making it also
    // replays the waiting calls, so they cannot later write over the list shown here.
    MakeMoreOptionsPage();
    int categoryId = -1, productId = -1;
    std::vector<OptionValue> values;
    bool shared = false;
    // False leaves the grid and the box as they were; it means there is no single selected product
    // or it has no list of that name.
    if (!FindSelectedList(name, categoryId, productId, values, shared))
        return false;
    m_pOptionsGrid->RefreshGrid(categoryId, productId, name, values);
    m_properties.sharing->SetValue(shared);
    return true;
}

void CInterfaz::OpenOptionEditor()
{
    // A grid that is not on the screen has no editor to show; opening one would leave it half made.
    if (!m_pOptionsGrid->IsShownOnScreen())
        return;
    // The focus goes to the grid before its cell editor opens, so that the editor is the last to
    // take the keyboard.
    m_pOptionsGrid->SetFocus();
    m_pOptionsGrid->EnableCellEditControl();
}

void CInterfaz::OnOptionChoiceSelected(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    ShowOptionList(m_properties.optionalField->GetStringSelection());
    OpenOptionEditor();
    WL_TRACE_RETURN(1, "");
}

// Adds one list to all the selected products, but updates the choice, the grid and the buttons
// only when a single product is selected. The result of the catalogue call decides between a name
// in use, a failure, a success that used the last place, and a plain success.
void CInterfaz::OnAddOptionList()
{
    WL_TRACE_ENTRY();
    CProductManager *products = CProductManager::GetInstance();
    // A list is added to the selected products: without one there is nothing to name.
    int selected = 0;
    if (products->GetNumSelectedProducts(selected) != WL_OK || selected == 0) {
        WL_TRACE_RETURN(0, "");
        return;
    }
    wxTextEntryDialog prompt(this, _("Enter a name for the new optional field."), _("Enter Name"), wxEmptyString,
                             wxOK | wxCANCEL | wxCENTRE);
    // An empty name is treated like Cancel, without a message.
    if (prompt.ShowModal() != wxID_OK || prompt.GetValue().empty()) {
        WL_TRACE_RETURN(0, "");
        return;
    }
    // The cut name is the one used from here on, for the catalogue, the choice and the grid. A
    // name of 30 characters loses its last 5; if the rest is already in use, the user is told that
    // the option exists.
    const wxString name = prompt.GetValue().Left(kOptionNameLength);
    const int result = products->AddOptionListToAllSelected(name);
    wxChoice *choice = m_properties.optionalField;
    // Tested before the general failure below so that it keeps its own message and shows the
    // existing list, even if its code also lies below WL_OK.
    if (result == WL_IN_USE) {
        ShowWarning(_("The option already exists."));
        choice->SetStringSelection(name);
        ShowOptionList(name);
        WL_TRACE_RETURN(0, "");
        return;
    }
    if (result < WL_OK) {
        // A name the option text cannot hold, or a selected product that holds five lists
        // already: that product and those after it did not take the list.
        ShowWarning(result == WL_BAD_PARAMS ? _("The name of an optional field cannot contain \":\".")
                                            : _("A selected product already has the maximum number of options "
                                                "allowed per product."));
        WL_TRACE_RETURN(0, "");
        return;
    }
    // Not a failure: the list was added and took the last place, so the code goes on to show it.
    if (result == 1)
        ShowWarning(_("You have reached the maximum number of options allowed per product."));
    // Several products show no lists of their own: the one product's panel follows the new list.
    if (selected > 1) {
        WL_TRACE_RETURN(1, "");
        return;
    }
    // The fifth list leaves no room for another; any list can be deleted and renamed.
    SetUpOptionButtons(m_optionButtons.enabled, result != 1, true);
    choice->Append(name);
    // The new name is last, so with 3 entries its index is 2. Selecting it from code sends no
    // choice event, which is why ShowOptionList is called by hand next.
    choice->SetSelection(int(choice->GetCount()) - 1);
    ShowOptionList(name);
    OpenOptionEditor();
    WL_TRACE_RETURN(1, "");
}

void CInterfaz::OnDeleteOptionList()
{
    WL_TRACE_ENTRY();
    const wxString name = m_properties.optionalField->GetStringSelection();
    int categoryId = -1, productId = -1;
    if (name.empty() || CProductManager::GetInstance()->GetSingleSelectedProduct(categoryId, productId) != WL_OK) {
        WL_TRACE_RETURN(0, "");
        return;
    }
    // Asked of the catalogue rather than read from the check box. It decides both which question
    // is put and how far the deletion reaches.
    bool shared = false;
    CCategoriesManager::GetInstance()->IsSharedOption(categoryId, name, shared);
    const wxString question =
        shared ? _("Are you sure you want to delete this optional field from all the products in this category?\n\n"
                   "If you want to remove it from the selected product only, click No, uncheck the \"Enable \n"
                   "optional field shared state\" checkbox, and then delete the optional field.")
               : "\n" + _("Are you sure you want to delete this optional field?");
    // Any answer other than Yes leaves everything as it was.
    if (AskUser(question, wxYES_NO, _("Warning"), "alert_32.png") != wxYES) {
        WL_TRACE_RETURN(0, "");
        return;
    }
    // A shared list is taken from all the products of the category, and the category's sharing
    // entry goes with it; otherwise a list that no longer exists would still count as shared. A
    // list that is not shared is removed from the selected product alone.
    if (shared) {
        CProductManager::GetInstance()->RemoveOptionListToAllCategory(categoryId, name);
        CCategoriesManager::GetInstance()->RemoveSharedOption(categoryId, name);
    } else {
        CProductManager::GetInstance()->RemoveProductOptionList(categoryId, productId, name);
    }
    // Nothing on the page is changed here directly; the choice, the grid and the buttons rely on
    // the properties being set again from the catalogue.
    CCore::GetInstance()->SetPropertiesTabInfo();
    WL_TRACE_RETURN(1, "");
}

// The box has already changed when this runs, so its value is what the user asks for, and a
// refusal has to put it back. Setting it from code sends no event, so the handler does not call
// itself.
void CInterfaz::OnOptionSharingClick(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    wxCheckBox *box = m_properties.sharing;
    const wxString name = m_properties.optionalField->GetStringSelection();
    int categoryId = -1, productId = -1;
    if (name.empty() || CProductManager::GetInstance()->GetSingleSelectedProduct(categoryId, productId) != WL_OK) {
        box->SetValue(false);
        WL_TRACE_RETURN(0, "");
        return;
    }
    if (box->GetValue()) {
        ShareOptionList(categoryId, name);
    } else if (AskUser(_("Deselecting this checkbox disables sharing of this optional field and its \ncontents with "
                         "the products in this category.\n\nAny changes you have made in the shared state will be "
                         "preserved,\n but future changes will only be applied to this product. To share these \n"
                         "changes with the other products in this category, reselect this checkbox.\n\nAre you sure "
                         "you want to continue?"),
                       wxYES_NO, _("Warning"), "info_32.png") == wxYES) {
        // Removes only the sharing entry. The other products keep their copy of the list, as the
        // question promises.
        CCategoriesManager::GetInstance()->RemoveSharedOption(categoryId, name);
    } else {
        box->SetValue(true);
    }
    WL_TRACE_RETURN(1, "");
}

// Works in a fixed order: check that there is room, ask the user, give the list to the products,
// then record it as shared. The first two steps change no product, so refusing there only needs
// the box unchecked.
void CInterfaz::ShareOptionList(int categoryId, const wxString &name)
{
    CProductManager *products = CProductManager::GetInstance();
    wxCheckBox *box = m_properties.sharing;
    std::vector<wxString> full;
    // Collects the titles of the products that have no room for the list. A single one is enough
    // to refuse the sharing for the whole category, before any product is changed.
    products->CheckCanSharedOption(categoryId, name, full);
    if (!full.empty()) {
        wxString text = wxString::Format(_("The optional field \"%s\" cannot be applied to all your products.\nThe "
                                           "following products have reached the maximum number of optional "
                                           "fields:\n\n"),
                                         name);
        // Keeps the message short: with 14 full products, the first 10 are named and the other 4
        // are left out.
        for (size_t i = 0; i < full.size() && i < kListedTitles; ++i)
            text += "\t" + full[i] + "\n";
        AskUser(text, wxOK, _("Warning"), "alert_32.png");
        box->SetValue(false);
        return;
    }
    const wxString question = wxString::Format(
        _("Selecting this checkbox shares the optional field \"%s\" and its contents\nwith all the products in this "
          "category.\n\nThis means that this optional field, its contents, and any future changes \nyou make will be "
          "applied to all the other products in this category. To \ndisable this option, uncheck this checkbox.\n\n"
          "Are you sure you want to continue?"),
        name);
    if (AskUser(question, wxYES_NO, _("Warning"), "info_32.png") != wxYES) {
        box->SetValue(false);
        return;
    }
    // The list must reach the products before the category is marked as sharing it; the entry is
    // not added when this step fails.
    if (products->SetOptionListToCategorySelected(name) != WL_OK)
        return;
    CCategoriesManager::GetInstance()->AddSharedOptionList(categoryId, name);
    // Products that receive the list also take over the demand to choose an option, but only when
    // it is on. When it is off, their own setting is left alone.
    if (m_properties.requireOption->GetValue())
        products->SetForceOptionToCategorySelected(true);
}
