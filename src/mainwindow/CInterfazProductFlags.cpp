// The product's check boxes, choices and quantity mode: each change goes at once to all selected
// products.
#include "mainwindow/CInterfaz.h"

#include "catalogue/ProductManager.h"
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/Money.h"
#include "foundation/ShopSettingsRecord.h"
#include "foundation/TraceLog.h"
#include "foundation/Vocabulary.h"
#include "mainwindow/MainWindowIds.h"
#include "settings/ConfigWLM.h"
#include "widgets/CCustomNumericalTextCtrl.h"
#include "widgets/CCustomTextCtrl.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>

namespace {
// Passes changes of the check boxes, the tax and weight unit choices and the quantity mode to
// CProductManager. A handler takes the new state from its event or its control, calls the matching
// setter and has Failed log a negative result. Some have more to do: the percent box checks the
// discount, the weight unit brings the weight to its decimals, default shipping fills and locks
// two fields, and the option box may reach the category. ChangeStarValue and ChangeUploadingValue
// switch a box from code and then call its handler themselves.
CProductManager *Products() { return CProductManager::GetInstance(); }

// True only for a negative code, which is also logged. Handlers with work that depends on the
// setter stop on it; the others call this for the log alone.
bool Failed(int rc, const char *text)
{
    if (rc >= 0)
        return false;
    WL_TRACE_WRITE(TS_ERROR, text);
    return true;
}
}

// The setting is stored before the discount is checked, so the warning informs the user but does
// not take the change back.
void CInterfaz::OnApplyAsPercent(wxCommandEvent &event)
{
    WL_TRACE_ENTRY();
    if (Failed(Products()->SetApplyAsPercentToAllSelectedProducts(event.IsChecked()),
               "CInterfaz::OnApplyAsPercent -> Calling to the method "
               "CProductManager::SetApplyAsPercentToAllSelectedProducts")) {
        WL_TRACE_RETURN(0, "");
        return;
    }
    CCore *core = CCore::GetInstance();
    // Uses the same flag as CheckPriceAndDiscount, so the two checks cannot stack their warnings.
    if (core->IsInitialized() && !core->m_bWarningOpen) {
        const int64_t discount = ParseMoneyText(m_properties.discount->GetValue());
        const int64_t price = ParseMoneyText(m_properties.retailPrice->GetValue());
        // Ticking the box changes the limit. A discount of 150.00 on a price of 200.00 is 15000
        // against 20000 in hundredths: as a percentage it exceeds 10000 and warns, as an amount it
        // stays below the price.
        const wxString warning = event.IsChecked() ? (discount > 10000 ? _("The discount is greater than 100.00%") : "")
                                                   : (discount > price ? _("The price is negative.") : "");
        if (!warning.empty()) {
            // Set only around the modal box. If it stayed set, later discount warnings would be
            // suppressed.
            core->m_bWarningOpen = true;
            ShowWarning(warning);
            core->m_bWarningOpen = false;
        }
    }
    WL_TRACE_RETURN(1, "");
}

void CInterfaz::OnWeightUnits(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    const int unit = WeightUnitFromText(m_properties.weightUnit->GetStringSelection());
    // The unit is stored first. If that fails, the weight field keeps its number and its decimals.
    if (Failed(Products()->SetWeightUnitsToAllSelectedProducts(unit),
               "CInterfaz::OnWeightUnits -> Calling to the method "
               "CProductManager::SetWeightUnitsToAllSelectedProducts")) {
        WL_TRACE_RETURN(0, "");
        return;
    }
    FixedDecimal weight = m_properties.weight->GetNumericalValue();
    // Begins with the decimals the weight already has, so they remain in force if the settings
    // supply none for this unit.
    int digits = weight.GetDecimals();
    ConfigWLM::GetInstance()->GetWeightUnitDigits(unit, digits);
    weight.SetDecimals(digits);
    // The field learns the new number of decimals before it gets the number, so that it can show
    // it at that precision.
    m_properties.weight->SetDecimalNumbers(digits);
    m_properties.weight->SetNumericalValue(weight);
    // The weight is stored again because its number of decimals may have changed with the unit.
    Failed(Products()->SetWeightToAllSelectedProducts(weight),
           "CInterfaz::OnWeightTextEnter -> Calling to the method CProductManager::SetWeightToAllSelectedProducts");
    WL_TRACE_RETURN(1, "");
}

void CInterfaz::OnCheckBoxQuantity(wxCommandEvent &event)
{
    WL_TRACE_ENTRY();
    const int id = event.GetId();
    // An id that belongs to none of the three modes gives -1, and the products are then left
    // alone.
    const int mode = id == MainWindowId::DefaultQuantityMode ? 0
                     : id == MainWindowId::RangeQuantityMode ? 1
                     : id == MainWindowId::BuyerQuantityMode ? 2
                                                             : -1;
    if (mode >= 0)
        Failed(Products()->SetTypeQuantityToSelectedProducts(mode),
               "CInterfaz::OnCheckBoxQuantity -> Calling to the method "
               "CProductManager::SetWeightToAllSelectedProducts");
    WL_TRACE_RETURN(1, "");
}

// Reads the box and not the event, which lets ChangeStarValue call it with an empty event.
void CInterfaz::OnShowInMainPage(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    Failed(Products()->SetStarToAllSelectedProducts(m_properties.feature->GetValue()),
           "CInterfaz::OnShowInMainPage -> Calling to the method CProductManager::SetStarToAllSelectedProducts");
    WL_TRACE_RETURN(1, "");
}

void CInterfaz::OnCheckBoxUploadItem(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    Failed(Products()->SetUploadToAllSelectedProducts(m_properties.publish->GetValue()),
           "CInterfaz::OnShowInMainPage -> Calling to the method CProductManager::SetStarToAllSelectedProducts");
    WL_TRACE_RETURN(1, "");
}

// Setting a check box from code sends no command event, so the handler is called by hand. The box
// must be switched first, as the handler stores what it shows.
bool CInterfaz::ChangeStarValue()
{
    m_properties.feature->SetValue(!m_properties.feature->GetValue());
    wxCommandEvent event;
    OnShowInMainPage(event);
    return true;
}

// Same order as in ChangeStarValue: switch the box, then let OnCheckBoxUploadItem store its state.
bool CInterfaz::ChangeUploadingValue()
{
    m_properties.publish->SetValue(!m_properties.publish->GetValue());
    wxCommandEvent event;
    OnCheckBoxUploadItem(event);
    return true;
}

void CInterfaz::OnCheckDefaultShippingClick(wxCommandEvent &event)
{
    WL_TRACE_ENTRY();
    ShopSettingsRecord shop;
    ProjectManager *project = ProjectManager::GetInstance();
    // Without an initialized project the record keeps the values it was created with, and the
    // amounts are formatted from those.
    if (project->IsInitialized())
        project->GetProject(shop);
    const wxString shipping = FormatMoney(shop.defaultshipprod);
    const wxString handling = FormatMoney(shop.defaulthandprod);
    const bool useDefault = event.IsChecked();
    // Ticking replaces both amounts with the shop's. Unticking leaves them in the fields as a
    // starting point and only makes them editable again.
    if (useDefault) {
        m_properties.shipping->SetValue(shipping);
        m_properties.handling->SetValue(handling);
    }
    m_properties.shipping->Enable(!useDefault);
    m_properties.handling->Enable(!useDefault);
    // The shop's amounts are passed in either case; useDefault tells the manager which way the box
    // went.
    Failed(Products()->SetDefaultShippingToAllSelected(shipping, handling, useDefault),
           "CInterfaz::OnCombotaxSelected -> Calling to the method CProductManager::SetTaxToAllSelectedProducts");
    WL_TRACE_RETURN(1, "");
}

void CInterfaz::OnCombotaxSelected(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    Failed(Products()->SetTaxToAllSelectedProducts(m_properties.tax->GetValue()),
           "Calling to the method CProductManager::SetTaxToAllSelectedProducts");
    WL_TRACE_RETURN(1, "");
}

void CInterfaz::OnCheckboxShowStocksClick(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    Failed(Products()->SetShowStocksToAllSelected(m_properties.showRemaining->GetValue()),
           "Calling to the method CProductManager::SetShowStocksToAllSelected");
    WL_TRACE_RETURN(1, "");
}

void CInterfaz::OnCheckboxShowWeightClick(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    Failed(Products()->SetShowWeightToAllSelectedProducts(m_properties.showWeight->GetValue()),
           "Calling to the method CProductManager::SetShowWeightToAllSelectedProducts");
    WL_TRACE_RETURN(1, "");
}

void CInterfaz::OnCheckboxForceOptionsClick(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    const bool force = m_properties.requireOption->GetValue();
    Failed(Products()->SetForceOptionsToAllSelected(force),
           "Calling to the method CProductManager::SetShowStocksToAllSelected");
    // The flag also goes to the category, but only for a single selected product whose category
    // has a shared option list that is not empty. The order of the conditions matters: the first
    // call supplies the categoryId that the second one needs.
    int categoryId = -1, productId = -1;
    CProductManager::OptionLists shared;
    if (Products()->GetSingleSelectedProduct(categoryId, productId) == 0 &&
        Products()->GetSharedOptionList(categoryId, shared) == 0 && !shared.empty())
        Products()->SetForceOptionToCategorySelected(force);
    WL_TRACE_RETURN(1, "");
}
