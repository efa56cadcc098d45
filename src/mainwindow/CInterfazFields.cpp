// The last steps of the properties panel: the edit menu that every text field shares, the
// options grid, and the wiring of each product field to its handlers, limits and Tab keys.
#include "mainwindow/CInterfaz.h"

#include "editors/OptionsGrid.h"
#include "foundation/TraceLog.h"
#include "foundation/Vocabulary.h"
#include "mainwindow/MainWindowIds.h"
#include "widgets/CCustomNumericalTextCtrl.h"
#include "widgets/CCustomTextCtrl.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/utils.h>

// Loads the pictures of the shared edit menu, creates the options grid and connects the property
// fields to their handlers. InitTextControls stops at the first picture it cannot get and leaves
// the reason in m_sLastError. InitPropertiesPanel and WireMoreOptionsFields each describe their
// text fields in a table, which WireFields applies with this window as callback data; the static
// handlers cast that pointer back. UnbindPropertyFields takes the callbacks away again.
bool CInterfaz::InitTextControls()
{
    WL_TRACE_ENTRY();
    const char *const names[] = {"cut_red.png",         "cut_red_disabled.png", "page_copy.png",
                                 "page_copy_disabled.png", "page_paste.png",    "page_paste_disabled.png",
                                 "Rubber.png",          "Rubber_disabled.png",  "TextSelect.png"};
    const wxBitmap *pictures[9] = {};
    for (int i = 0; i < 9; ++i)
        if (!GetSkinBitmapPtr(names[i], pictures[i])) {
            m_sLastError = wxString("Error loading image ") + names[i] + ".";
            WL_TRACE_RETURN(0, m_sLastError);
            return false;
        }
    if (!CCustomTextCtrlThreeClick::InitEditMenu({*pictures[0], *pictures[1]}, {*pictures[2], *pictures[3]},
                                                 {*pictures[4], *pictures[5]}, {*pictures[6], *pictures[7]},
                                                 {*pictures[8], *pictures[8]})) {
        m_sLastError = "Cannot initialize pop-up menu.";
        WL_TRACE_RETURN(0, m_sLastError);
        return false;
    }
    WL_TRACE_RETURN(1, "");
    return true;
}

// One static function is made for each field. The callback receives only the window, so the field
// it belongs to has to be part of the function itself, as a template argument.
template <CCustomTextCtrl *PropertiesControls::*field>
void CInterfaz::OnFieldTab(void *window)
{
    auto *self = static_cast<CInterfaz *>(window);
    self->MoveFocus(self->m_properties.*field, self->ShiftDown());
}

namespace {
// One row of a wiring table. The field is a pointer to member, so a row can be compared with a
// certain field, as WireFields does for sku. Callbacks that a field does not use are null.
struct TextField
{
    CCustomTextCtrl *PropertiesControls::*field;
    CCustomTextCtrl::Callback enter;
    CCustomTextCtrl::ChangeCallback change;
    CCustomTextCtrl::Callback focusOut;
    CCustomTextCtrl::Callback tab;
    // Characters at most; 0: a money-like field (999999.99 in 10 characters).
    int chars;
};

// The window must be the CInterfaz itself, because the callbacks cast it back unchecked. Each
// listed control must already exist, as the pointers are followed without a test.
template <size_t N>
void WireFields(PropertiesControls &p, const TextField (&fields)[N], void *window)
{
    for (const TextField &f : fields) {
        CCustomTextCtrl *field = p.*f.field;
        field->SetCallbacks(f.enter, f.change, f.focusOut, f.tab, window);
        if (f.chars == 0) {
            field->SetMaxValue(999999.99);
            field->SetWithInChars(10);
            // The width of sku is fixed here, so the number in its row serves only to keep it out
            // of the branch above; changing the row alone would not change the limit.
            field->SetManageWith();
        } else if (f.field == &PropertiesControls::sku) {
            field->SetWithInChars(12);
            field->SetManageWith();
        } else {
            field->SetManageWith();
            field->SetWithInChars(f.chars);
        }
    }
}
}

bool CInterfaz::InitPropertiesPanel()
{
    WL_TRACE_ENTRY();
    PropertiesControls &p = m_properties;
    SetSkinPropertiesPannel();

    using P = PropertiesControls;
    const TextField fields[] = {
        {&P::title, nullptr, &OnTitleKey, &OnTitleLostFocus, &OnFieldTab<&P::title>, 50},
        {&P::shortDescription, nullptr, &OnDescriptionKey, &OnDescriptionLostFocus, &OnFieldTab<&P::shortDescription>,
         75},
        {&P::retailPrice, nullptr, &OnRetailPriceKey, &OnRetailPriceLostFocus, &OnFieldTab<&P::retailPrice>, 0},
        {&P::discount, nullptr, &OnDiscountKey, &OnDiscountLostFocus, &OnFieldTab<&P::discount>, 0},
        {&P::shipping, nullptr, &OnShippingKey, &OnShippingLostFocus, &OnFieldTab<&P::shipping>, 0},
        {&P::handling, nullptr, &OnHandlingKey, &OnHandlingLostFocus, &OnFieldTab<&P::handling>, 0},
        {&P::seoKeywords, nullptr, &OnSEOMetaKeywordKey, &OnSEOMetaKeywordLostFocus, &OnFieldTab<&P::seoKeywords>,
         256},
        {&P::seoDescription, nullptr, &OnSEOMetaDescKey, &OnSEOMetaDescriptionLostFocus,
         &OnFieldTab<&P::seoDescription>, 256},
    };
    WireFields(p, fields, this);
    // These controls have no Tab callback, so their key events go to OnPropertyKeyDown, which
    // looks up the same focus table. The list type is spelled out because the controls are of
    // different classes.
    for (wxWindow *control : std::initializer_list<wxWindow *>{p.asPercent, p.defaultShipping, p.feature, p.publish,
                                                                p.tax})
        control->Bind(wxEVT_CHAR, &CInterfaz::OnPropertyKeyDown, this);
    WL_TRACE_RETURN(1, "");
    return true;
}

void CInterfaz::WireMoreOptionsFields()
{
    PropertiesControls &p = m_properties;
    // The grid is a child of optionsPanel, which destroys it along with itself, so m_pOptionsGrid
    // must not be deleted separately.
    m_pOptionsGrid = new OptionsGrid(p.optionsPanel, wxDefaultPosition, wxSize(220, 135), "OptionsGrid");
    using P = PropertiesControls;
    // The quantities and the stock have 0 characters and so get the same limit as the prices,
    // 999999.99. The sku is the one row with an enter callback and no change callback.
    const TextField fields[] = {
        {&P::defaultQuantity, nullptr, &OnDefaultQuantityKey, &OnDefaultQuantityLostFocus,
         &OnFieldTab<&P::defaultQuantity>, 0},
        {&P::minimumQuantity, nullptr, &OnMinRangeQuantityKey, &OnMinRangeQuantityLostFocus,
         &OnFieldTab<&P::minimumQuantity>, 0},
        {&P::maximumQuantity, nullptr, &OnMaxRangeQuantityKey, &OnMaxRangeQuantityLostFocus,
         &OnFieldTab<&P::maximumQuantity>, 0},
        {&P::sku, &OnSKUKey, nullptr, &OnSKULostFocus, &OnFieldTab<&P::sku>, 12},
        {&P::stock, nullptr, &OnStockQuantityKey, &OnStockQuantityLostFocus, &OnFieldTab<&P::stock>, 0},
    };
    WireFields(p, fields, this);
    // The weight control takes three callbacks and the window instead of four, so it cannot be a
    // row of the table and has its own Tab function.
    p.weight->SetCallbacks(&OnWeightKey, &OnWeightLostFocus, &OnWeightTab, this);
    p.weight->SetMaxValue(99999999);
    for (wxWindow *control : std::initializer_list<wxWindow *>{p.weightUnit, p.showWeight, p.optionalField, p.sharing,
                                                                p.showRemaining, p.requireOption})
        control->Bind(wxEVT_CHAR, &CInterfaz::OnPropertyKeyDown, this);
    p.weightUnit->Clear();
    // The units are added in order, so the position in the list is also the unit number passed to
    // WeightUnitText, 0 to 7. Clearing first keeps earlier entries from shifting them.
    for (int unit = 0; unit < 8; ++unit)
        p.weightUnit->Append(WeightUnitText(unit));
    p.weightUnit->SetSelection(0);
}

// The callbacks hold a bare pointer to this window, so a field that loses the focus after the
// window's data is gone would still call into it. Fields that were never made are skipped. The
// three page-side fields are cleared here too, although they are not wired in the tables above.
void CInterfaz::UnbindPropertyFields()
{
    PropertiesControls &p = m_properties;
    for (CCustomTextCtrl *field : {p.title, p.shortDescription, p.retailPrice, p.discount, p.shipping, p.handling,
                                   p.defaultQuantity, p.minimumQuantity, p.maximumQuantity, p.sku, p.stock,
                                   p.seoKeywords, p.seoDescription, m_pageSide.keywords, m_pageSide.description,
                                   m_pageSide.titleText})
        if (field)
            field->SetCallbacks(nullptr, nullptr, nullptr, nullptr, nullptr);
    if (p.weight)
        p.weight->SetCallbacks(nullptr, nullptr, nullptr, nullptr);
}
