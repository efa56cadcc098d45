// The " More Options " page of the product properties is made when it is first shown. What it is
// given before then is kept, worked out from the catalogue at the time it is given, and given to
// the page once made: the page then shows what it would have shown had it been there from start.
#include "mainwindow/CInterfaz.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "editors/OptionsGrid.h"
#include "foundation/ProductRecord.h"
#include "foundation/ResultCodes.h"
#include "mainwindow/StylesTakenNow.h"
#include "settings/ConfigWLM.h"
#include "widgets/CCustomNoteBook.h"
#include "widgets/CCustomNumericalTextCtrl.h"
#include "widgets/CCustomTextCtrl.h"
#include "widgets/PictureAction.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {
const wxColour kStandInBackground(230, 230, 230);
}

// A product's values as the page shows them, read from the catalogue when they were given.
struct MoreOptionsFill
{
    // A copy, not a reference: the page may be filled long after ShowMoreOptions has returned and
    // the caller's record is gone.
    ProductRecord record;
    bool noProduct = false;
    bool stocks = false;
    bool editablePrices = false;
    wxString stockTip;
    int digits = 0;
    std::vector<wxString> lists;
    // Stay -1 when no single product is selected. They go to the grid only when the record's own
    // values are shown.
    int categoryId = -1, productId = -1;
    // The first list from the single selected product, with its sharing; else the record's own.
    bool selectedList = false;
    // Filled by FindSelectedList and meaningful only while selectedList is true. They are kept
    // apart from the two ids above because that call may write them and still fail.
    int listCategoryId = -1, listProductId = -1;
    std::vector<OptionValue> listValues;
    bool shared = false;

    // Whether the page keeps nothing of what it showed before.
    bool SetsAll() const
    {
        // Each condition matches something FillMoreOptions leaves as it was: without a product,
        // the weight unit and the quantity mode; with a typequantity outside 0 to 2, the mode
        // buttons; with a list that is not the selected product's, the sharing box. So
        // typequantity 3 gives false even when the lists are empty. A new early exit in
        // FillMoreOptions needs its condition here, or an earlier fill that still counts would be
        // dropped.
        return !noProduct && record.typequantity >= 0 && record.typequantity < 3 && (lists.empty() || selectedList);
    }
};

// Looks the name up in the catalogue's present record of the single selected product. On false the
// two ids may already be written, while values and shared are untouched, so callers test the
// result before using anything.
bool CInterfaz::FindSelectedList(const wxString &name, int &categoryId, int &productId,
                                 std::vector<OptionValue> &values, bool &shared)
{
    CProductManager *products = CProductManager::GetInstance();
    ProductRecord record;
    if (products->GetSingleSelectedProduct(categoryId, productId) != WL_OK ||
        products->GetProduct(categoryId, productId, record) != WL_OK)
        return false;
    const auto list = record.options.find(name);
    if (list == record.options.end())
        return false;
    values = list->second;
    // Set first because the result of the lookup below is not tested: a lookup that writes nothing
    // then reads as not shared.
    shared = false;
    CCategoriesManager::GetInstance()->IsSharedOption(categoryId, name, shared);
    return true;
}

// Runs the call at once when the page exists, else queues it under its kind; supersedes is a mask
// of the kinds of waiting calls it makes needless. As the call may run much later, it must own
// what it uses and capture no reference to a caller's local.
void CInterfaz::OnMoreOptionsPage(unsigned kind, unsigned supersedes, DeferredPageCalls::Call call)
{
    if (m_moreOptionsMade)
        call();
    else
        m_moreOptionsCalls.Add(kind, supersedes, std::move(call));
}

void CInterfaz::MakeMoreOptionsPage()
{
    // Before the window's layout there is no page to make it in.
    if (m_moreOptionsMade || !m_properties.moreOptions)
        return;
    // Set before the building starts, so that a nested request stops at the test above, and a call
    // given during the replay runs directly instead of joining the queue being replayed.
    m_moreOptionsMade = true;
    BuildMoreOptionsPage();
    WireMoreOptionsFields();
    const PropertiesPictures &pictures = m_propertiesPictures;
    m_pOptionsGrid->SetSkin(pictures.gridCopy, pictures.gridCut, pictures.gridPaste, pictures.remove,
                            pictures.rename, pictures.up, pictures.down);
    // Uses the state that SetUpOptionButtons stored in m_optionButtons while there were no buttons
    // to apply it to.
    SetUpMoreOptionButtons();
    // The note book gave the page its size already: its contents are laid out at that size, then
    // given what they would have been given since the start.
    m_properties.moreOptions->Layout();
    TakeStylesNow(*m_properties.moreOptions);
    // Comes last because the queued calls use the controls and the grid without testing that they
    // exist.
    m_moreOptionsCalls.Replay();
}

void CInterfaz::ClearMoreOptions()
{
    // Replaces earlier clearings only. A waiting fill also sets the code, the stock and the
    // quantities, which this call does not touch, so the fill must still be replayed before it.
    OnMoreOptionsPage(kMoreOptionsClear, kMoreOptionsClear, [this] {
        PropertiesControls &p = m_properties;
        p.weight->ChangeValue(wxEmptyString);
        p.optionalField->Clear();
        m_pOptionsGrid->RefreshGrid(-1, -1, wxEmptyString, {});
    });
}

void CInterfaz::ShowMoreOptionsStandIns()
{
    OnMoreOptionsPage(kMoreOptionsStandIns, kMoreOptionsStandIns, [this] {
        PropertiesControls &p = m_properties;
        // The casts give the braced list a single element type; with two different control classes
        // the loop could not deduce one.
        for (wxWindow *field : {static_cast<wxWindow *>(p.weight), static_cast<wxWindow *>(p.weightUnit)})
            field->SetBackgroundColour(kStandInBackground);
        m_placeholders.Show(p.weight, "#.##");
        for (CCustomTextCtrl *field : {p.defaultQuantity, p.minimumQuantity, p.maximumQuantity})
            m_placeholders.Show(field, "##");
        // A new background colour does not by itself repaint a window that is already on the
        // screen.
        p.weight->Refresh();
        p.weightUnit->Refresh();
    });
}

// Takes a snapshot of the catalogue now and leaves the controls to FillMoreOptions, now or at the
// replay. The number of lists is returned at once, whether or not the page exists, so it must not
// be read from the choice control.
int CInterfaz::ShowMoreOptions(const ProductRecord &record, bool noProduct, bool usestocks, bool showprice)
{
    auto fill = std::make_shared<MoreOptionsFill>();
    fill->record = record;
    fill->noProduct = noProduct;
    // Without a product the stock fields stay off whatever usestocks says, and no tip is given
    // either.
    fill->stocks = !noProduct && usestocks;
    fill->editablePrices = showprice;
    // A greyed stock field says what turns it on.
    if (!noProduct && !usestocks)
        fill->stockTip = _("To set the stock, turn on \"Enable Inventory Tracking\" in Shop Settings, "
                           "Your Shop, Inventory.");
    // The record's own number of decimals is the fallback, kept when the lookup for the weight
    // unit writes none.
    fill->digits = record.weight.GetDecimals();
    ConfigWLM::GetInstance()->GetWeightUnitDigits(record.weightunits, fill->digits);
    // Keeps the order of the slots and drops empty slots and names without values. With slots
    // "Size", "" and "Color" and values for "Size" alone, one list remains and 1 is returned.
    // FillMoreOptions relies on this: its options.at(name) would throw for a name that has no
    // values.
    for (const wxString &name : record.optionslots)
        if (!name.empty() && record.options.count(name))
            fill->lists.push_back(name);
    CProductManager::GetInstance()->GetSingleSelectedProduct(fill->categoryId, fill->productId);
    if (!noProduct && !fill->lists.empty())
        fill->selectedList = FindSelectedList(fill->lists.front(), fill->listCategoryId, fill->listProductId,
                                              fill->listValues, fill->shared);
    // A fill writes over what the stand-ins and a clearing wrote; one that sets every value, over
    // the fills before it too. Texts of another language stay.
    const unsigned supersedes = fill->SetsAll() ? unsigned(kMoreOptionsValues)
                                                : unsigned(kMoreOptionsStandIns | kMoreOptionsClear);
    // The call holds the snapshot through a shared pointer, so the snapshot outlives this function
    // and copying the call does not copy the record.
    OnMoreOptionsPage(kMoreOptionsFill, supersedes, [this, fill] { FillMoreOptions(*fill); });
    return int(fill->lists.size());
}

// Writes a snapshot to the controls, which must exist. It reads nothing from the catalogue, so a
// late replay shows the values of the time they were given. Enabling comes first for both cases;
// the case without a product then blanks the fields and returns.
void CInterfaz::FillMoreOptions(const MoreOptionsFill &fill)
{
    PropertiesControls &p = m_properties;
    const ProductRecord &record = fill.record;
    const bool one = !fill.noProduct;
    for (wxWindow *field : {static_cast<wxWindow *>(p.weight), static_cast<wxWindow *>(p.weightUnit)})
        field->SetBackgroundColour(wxNullColour);
    for (wxWindow *control :
         std::initializer_list<wxWindow *>{p.weight, p.weightUnit, p.showWeight, p.optionalField, p.sharing,
                                           p.requireOption, p.defaultMode, p.rangeMode, p.buyerMode,
                                           p.defaultQuantity, p.minimumQuantity, p.toLabel, p.maximumQuantity,
                                           p.sku})
        control->Enable(one);
    for (wxWindow *control : std::initializer_list<wxWindow *>{p.stock, p.remaining, p.showRemaining})
        control->Enable(fill.stocks);
    // Set on every fill, also when the tip is empty, so that a tip from a product without stock
    // tracking does not linger on the next one.
    for (wxWindow *field : {static_cast<wxWindow *>(p.stock), static_cast<wxWindow *>(p.remaining)})
        field->SetToolTip(fill.stockTip);

    // The weight unit and the quantity mode are only greyed here and keep their last choice, which
    // is why SetsAll is false in this case.
    if (fill.noProduct) {
        for (CCustomTextCtrl *field : {p.defaultQuantity, p.minimumQuantity, p.maximumQuantity, p.sku, p.stock})
            field->ChangeValue(wxEmptyString);
        p.weight->ChangeValue(wxEmptyString);
        for (wxCheckBox *box : {p.showWeight, p.sharing, p.requireOption, p.showRemaining})
            box->SetValue(false);
        p.optionalField->Clear();
        m_pOptionsGrid->RefreshGrid(-1, -1, wxEmptyString, {});
        m_pOptionsGrid->ClearCellSelection();
        m_pOptionsGrid->Enable(false);
        p.remaining->SetLabel("0");
        p.remaining->Enable(false);
        return;
    }
    p.weight->SetNumericalValue(record.weight);
    p.weight->SetDecimalNumbers(fill.digits);
    p.weightUnit->SetSelection(record.weightunits);
    p.showWeight->SetValue(record.showweight);
    // Emptied before the names are appended, as otherwise each fill would add its lists to those
    // of the product before.
    p.optionalField->Clear();
    for (const wxString &name : fill.lists)
        p.optionalField->Append(name);
    if (!fill.lists.empty()) {
        p.optionalField->SetSelection(0);
        const wxString &name = fill.lists.front();
        // Whether a list is shared is known only when it was found in the selected product. In the
        // other branch the sharing box keeps its state, which SetsAll takes into account.
        if (fill.selectedList) {
            m_pOptionsGrid->RefreshGrid(fill.listCategoryId, fill.listProductId, name, fill.listValues);
            p.sharing->SetValue(fill.shared);
        } else {
            // The record's own values where it is not the selected product's.
            m_pOptionsGrid->RefreshGrid(fill.categoryId, fill.productId, name, record.options.at(name));
        }
    } else {
        m_pOptionsGrid->RefreshGrid(fill.categoryId, fill.productId, wxEmptyString, {});
        p.sharing->SetValue(false);
    }
    m_pOptionsGrid->ClearCellSelection();
    m_pOptionsGrid->Enable(true);
    m_pOptionsGrid->EnableEditing(fill.editablePrices);
    p.requireOption->SetValue(record.forceoptions);
    // The order must follow the values of typequantity: 0 is defaultMode, 1 rangeMode, 2
    // buyerMode. The range test below guards the array, and another value leaves the buttons as
    // they are.
    wxRadioButton *modes[] = {p.defaultMode, p.rangeMode, p.buyerMode};
    if (record.typequantity >= 0 && record.typequantity < 3)
        modes[record.typequantity]->SetValue(true);
    p.defaultQuantity->ChangeValue(wxString::Format("%d", record.defaultquantity));
    p.minimumQuantity->ChangeValue(wxString::Format("%d", record.minrangequantity));
    p.maximumQuantity->ChangeValue(wxString::Format("%d", record.maxrangequantity));
    p.sku->ChangeValue(record.sku);
    // A stock of -1 means that none is set and shows as an empty field; a stock of 0 shows as "0".
    p.stock->ChangeValue(record.stockunits == -1 ? wxString() : wxString::Format("%d", record.stockunits));
    // Here too -1 is a marker: it gives the grey text, while 0 is a real amount, shown in black.
    // Both branches set the colour because the label is reused from product to product.
    if (record.storeunits == -1) {
        p.remaining->SetForegroundColour(wxColour(100, 100, 100));
        p.remaining->SetLabel(_("Not sold yet"));
    } else {
        p.remaining->SetForegroundColour(*wxBLACK);
        p.remaining->SetLabel(wxString::Format("%d", record.storeunits));
    }
    p.showRemaining->SetValue(record.showstock);
}

// Needs the page to be made, so SetUpOptionButtons calls it only then, and MakeMoreOptionsPage
// calls it once after building. The three flags are independent: after a fifth list is added, add
// is false while deleteAndEdit is true, so the add picture is greyed and the list can still be
// deleted or renamed.
void CInterfaz::SetUpMoreOptionButtons()
{
    const PropertiesPictures &pictures = m_propertiesPictures;
    PropertiesControls &p = m_properties;
    const OptionButtonsState &state = m_optionButtons;
    PictureAction::Set(p.addField, state.add, pictures.add, pictures.addDisabled, [this] { OnAddOptionList(); });
    PictureAction::Set(p.deleteField, state.deleteAndEdit, pictures.remove, pictures.removeDisabled,
                       [this] { OnDeleteOptionList(); });
    PictureAction::Set(p.editField, state.deleteAndEdit, pictures.rename, pictures.renameDisabled,
                       [this] { OnEditOptionLabels(); });
    PictureAction::Set(p.optionUp, state.enabled, pictures.up, pictures.upDisabled,
                       [this] { m_pOptionsGrid->MoveUp(); });
    PictureAction::Set(p.optionDown, state.enabled, pictures.down, pictures.downDisabled,
                       [this] { m_pOptionsGrid->MoveDown(); });
}
