// Tab and Shift+Tab among the product properties: three closed cycles, one per page. A text field
// that takes the focus has its whole text selected; the options grid opens its current cell.
#include "mainwindow/CInterfaz.h"

#include "editors/OptionsGrid.h"
#include "widgets/CCustomNumericalTextCtrl.h"
#include "widgets/CCustomTextCtrl.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/utils.h>

// Moves the focus between property controls by looking up the current one in a table of
// neighbours. Key events arrive at OnPropertyKeyDown, which reads Shift from the event; callbacks
// such as OnWeightTab get no event and ask ShiftDown, where m_shiftDown, if set, replaces the real
// keyboard. Both ways lead through MoveFocus to NextInFocusCycle, whose null answer leaves the
// focus where it is.
bool CInterfaz::ShiftDown() const
{
    return m_shiftDown ? m_shiftDown() : wxGetKeyState(WXK_SHIFT);
}

// The pointer must be the CInterfaz given to SetCallbacks, since the cast is unchecked.
void CInterfaz::OnWeightTab(void *window)
{
    auto *self = static_cast<CInterfaz *>(window);
    self->MoveFocus(self->m_properties.weight, self->ShiftDown());
}

wxWindow *CInterfaz::NextInFocusCycle(wxWindow *from, bool backwards) const
{
    const PropertiesControls &p = m_properties;
    const bool options = p.optionalField && p.optionalField->GetCount() > 0;
    struct Step
    {
        wxWindow *from, *next, *previous;
    };
    // Built anew on each call because some neighbours depend on the present state. With shipping
    // disabled, Tab from tax goes straight to defaultShipping; with handling disabled, Shift+Tab
    // from there returns to tax. The grid is a stop only while optionalField has entries. A new
    // control must be entered in its neighbours' rows too, or the cycle breaks.
    const Step steps[] = {
        {p.title, p.shortDescription, p.publish},
        {p.shortDescription, p.retailPrice, p.title},
        {p.retailPrice, p.discount, p.shortDescription},
        {p.discount, p.asPercent, p.retailPrice},
        {p.asPercent, p.tax, p.discount},
        {p.tax, p.shipping->IsEnabled() ? static_cast<wxWindow *>(p.shipping) : p.defaultShipping, p.asPercent},
        {p.shipping, p.handling, p.tax},
        {p.handling, p.defaultShipping, p.shipping},
        {p.defaultShipping, p.feature, p.handling->IsEnabled() ? static_cast<wxWindow *>(p.handling) : p.tax},
        {p.feature, p.publish, p.defaultShipping},
        {p.publish, p.title, p.feature},
        {p.weight, p.weightUnit, p.showRemaining},
        {p.weightUnit, p.showWeight, p.weight},
        {p.showWeight, p.optionalField, p.weightUnit},
        {p.optionalField, options ? static_cast<wxWindow *>(m_pOptionsGrid) : p.sharing, p.showWeight},
        {p.sharing, p.requireOption, options ? static_cast<wxWindow *>(m_pOptionsGrid) : p.optionalField},
        {p.requireOption, p.defaultQuantity, p.sharing},
        {p.defaultQuantity, p.minimumQuantity, p.requireOption},
        {p.minimumQuantity, p.maximumQuantity, p.defaultQuantity},
        {p.maximumQuantity, p.sku, p.minimumQuantity},
        {p.sku, p.stock, p.maximumQuantity},
        {p.stock, p.showRemaining, p.sku},
        {p.showRemaining, p.weight, p.stock},
        {p.seoKeywords, p.seoDescription, p.seoDescription},
        {p.seoDescription, p.seoKeywords, p.seoKeywords},
    };
    for (const Step &step : steps)
        if (step.from == from)
            return backwards ? step.previous : step.next;
    return nullptr;
}

void CInterfaz::MoveFocus(wxWindow *from, bool backwards)
{
    wxWindow *to = NextInFocusCycle(from, backwards);
    if (!to)
        return;
    if (auto *text = dynamic_cast<wxTextCtrl *>(to))
        text->SelectAll();
    to->SetFocus();
    if (to == m_pOptionsGrid)
        m_pOptionsGrid->EnableCellEditControl();
}

void CInterfaz::OnPropertyKeyDown(wxKeyEvent &event)
{
    auto *control = dynamic_cast<wxWindow *>(event.GetEventObject());
    // Tab is consumed only when the control has a row in the table; otherwise it goes on like
    // other keys.
    if (event.GetKeyCode() == WXK_TAB && NextInFocusCycle(control, event.ShiftDown())) {
        MoveFocus(control, event.ShiftDown());
        return;
    }
    // These boxes take no key of their own.
    const PropertiesControls &p = m_properties;
    if (control == p.showWeight || control == p.requireOption || control == p.showRemaining)
        return;
    // Without Skip the control would never see the key, and choices and combo boxes could not be
    // used from the keyboard.
    event.Skip();
}
