// Edits of the products grid's cells: each column's rule over the products manager's setters, and
// the one undo step that an edit (or a batch of them) leaves.
#include "views/ItemsGridTable.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "catalogue/ProductOptionLists.h"
#include "catalogue/SkinPictures.h"
#include "core/ProjectManager.h"
#include "foundation/Money.h"
#include "foundation/ProductOption.h"
#include "foundation/StoredPicture.h"
#include "foundation/TextConversions.h"
#include "foundation/TraceReturn.h"
#include "foundation/UndoRedoManager.h"
#include "foundation/Vocabulary.h"
#include "settings/ConfigWLM.h"
#include "views/GridWarning.h"
#include "views/ItemsGridTableUndoRedoInfo.h"
#include "views/QuantityModeLabels.h"

#include <wx/intl.h>
#include <wx/toplevel.h>

namespace {
// Holds back the undo steps that the manager's setters record on their own (a featured mark, a
// picture): the grid records the whole edit as its own step.
class ManagerStepsHeld
{
public:
    // Recording is turned off only when it was on, and m_restore is set only when turning it off
    // worked. If recording was already off, or its state could not be read, this object changes
    // nothing.
    ManagerStepsHeld()
    {
        bool on = false;
        if (m_manager->IsEnabledRegisterActions(on) == WL_OK && on)
            m_restore = m_manager->EnableRegisterActions(false) == WL_OK;
    }
    // Puts back just what the constructor changed, so a caller that had already switched recording
    // off finds it still off afterwards.
    ~ManagerStepsHeld()
    {
        if (m_restore)
            m_manager->EnableRegisterActions(true);
    }
    // Not copyable: a copy with m_restore set would switch recording on again at its own end,
    // while the first object still means to hold it back.
    ManagerStepsHeld(const ManagerStepsHeld &) = delete;
    ManagerStepsHeld &operator=(const ManagerStepsHeld &) = delete;

private:
    CUndoRedoManager *m_manager = CUndoRedoManager::GetInstance();
    bool m_restore = false;
};

CProductManager *Products()
{
    return CProductManager::GetInstance();
}

// A whole number as typed or pasted, "," or "." before any decimals.
double NumberOf(const wxString &text)
{
    // The comma counts as a decimal sign and not as a thousands separator: "1,234" goes on as
    // "1.234".
    wxString number = text;
    number.Replace(",", ".");
    return TextToFloat(number);
}

// Hands back the first match in the order of the characters list, not of the text: "a]b[" searched
// for "[]|" gives "[". When nothing matches, found keeps what it had.
bool HoldsAny(const wxString &text, const char *characters, wxString &found)
{
    for (const char *c = characters; *c; ++c)
        if (text.Find(*c) != wxNOT_FOUND) {
            found = wxString(*c);
            return true;
        }
    return false;
}
}

// SetOptionCell and CheckPasteValue both ask here, so a typed and a pasted option are refused for
// the same reasons. The checks of ProductOptionLists come first, then the characters that the
// cell's text form needs for itself; the first problem met is the one returned.
wxString ItemsGridTable::OptionTextProblem(const wxString &name, const std::vector<OptionValue> &values)
{
    const TraceOutcome nameCheck = ProductOptionLists::CheckName(name);
    if (nameCheck.code != WL_OK)
        return wxGetTranslation(nameCheck.message);
    const TraceOutcome valuesCheck = ProductOptionLists::CheckValues(values);
    if (valuesCheck.code != WL_OK)
        return wxGetTranslation(valuesCheck.message);
    // Brackets would be read as a price by the next paste of the cell's text.
    wxString found;
    // The two sets differ: "|" is refused only in the list name and ":" only in a value's label,
    // while brackets are refused in both.
    if (HoldsAny(name, "[]|", found))
        return wxString::Format(_("An option list name cannot hold \"%s\""), found);
    for (const OptionValue &value : values)
        if (HoldsAny(value.label, "[]:", found))
            return wxString::Format(_("An option value cannot hold \"%s\""), found);
    return wxString();
}

// The rules report no result, so a change is found by comparison: keep the product as it was, run
// the rule, look the product up again and compare. A row out of range or a product that the
// manager does not find ends the edit before the rule runs.
void ItemsGridTable::Edit(int row, int col, const std::function<void(const ItemsGridRow &)> &rule, bool boolCaption)
{
    if (row < 0 || row >= int(m_rows.size()))
        return;
    // A copy, not a reference: a Category edit writes the new category into the row itself, and
    // the old ids are still needed for the comparison below.
    const ItemsGridRow ids = m_rows[size_t(row)];
    const ProductRecord *stored = Products()->PeekProduct(ids.categoryId, ids.productId);
    if (!stored)
        return;
    // Built before the rule runs, because it takes the old content from the manager's own record,
    // which the setters are about to change.
    auto record = std::make_unique<ItemsGridTableUndoRedoInfo>(ids.productId, ids.categoryId, row, col, *stored);
    // Read before the rule as well, since a move to another category would lose the old place. The
    // record counts one lower than the manager: a reported 3 is kept as 2. If the lookup fails,
    // the record's initial position stays.
    if (Products()->GetProductPosition(ids.categoryId, ids.productId, record->position) == WL_OK)
        --record->position;
    {
        // The braces end the hold as soon as the rule is done, so recording is back in its former
        // state before this edit registers its own step.
        ManagerStepsHeld held;
        rule(ids);
    }
    // Read from the row again, as SetCategoryCell may have changed the category: with the old id
    // the moved product would be looked up in the category it has left.
    const ItemsGridRow now = m_rows[size_t(row)];
    const ProductRecord *after = Products()->PeekProduct(now.categoryId, now.productId);
    // Done before the test for a change, so that a refused text also gives way to the stored value
    // on the screen.
    RefreshRow(row);
    // A different category counts as a change by itself, even when SameProduct finds the contents
    // equal. A product that cannot be found after the rule leaves no step either.
    if (!after || (now.categoryId == ids.categoryId && SameProduct(record->before, *after)))
        return; // nothing changed: no step
    record->newCategoryId = now.categoryId;
    record->after = *after;
    const wxString title = after->mainheaderisset ? after->title : _("Title");
    const wxString close = _("\"");
    // boolCaption alters the undo text only; check boxes and text cells share one redo text.
    record->undoDescription =
        (boolCaption ? _("Undo Modification of the product \"") : _("Undo modification in the grid of the product \"")) +
        title + close;
    record->redoDescription = _("Redo modification in the grid of the product \"") + title + close;
    Register(std::move(record));
}

// Takes over the record. With a batch open it joins the batch's list, in the order of the edits;
// otherwise it becomes an undo step at once.
void ItemsGridTable::Register(std::unique_ptr<ItemsGridTableUndoRedoInfo> record)
{
    if (m_batch) {
        m_batch->push_back(std::move(record));
        return;
    }
    // Copied out first, because the record is moved away in the call and the order in which
    // arguments are evaluated is not fixed.
    const wxString undo = record->undoDescription, redo = record->redoDescription;
    RecordRelative(std::move(record), undo, redo);
}

// Edit checks the row before it calls the rule, so SetTextRule can index m_rows directly. It also
// runs the rule before it returns, which is why the lambda may capture by reference.
void ItemsGridTable::SetValue(int row, int col, const wxString &text)
{
    Edit(row, col, [&](const ItemsGridRow &) { SetTextRule(row, col, text); }, false);
}

void ItemsGridTable::SetValueAsBool(int row, int col, bool value)
{
    Edit(row, col, [&](const ItemsGridRow &) { SetBoolRule(row, col, value); }, true);
}

// Needs a valid row. Check-box columns, the parent category and the remaining inventory have no
// case here and lie outside the option and image ranges, so text for them changes nothing and Edit
// records no step.
void ItemsGridTable::SetTextRule(int row, int col, const wxString &text)
{
    const int c = m_rows[size_t(row)].categoryId, p = m_rows[size_t(row)].productId;
    CProductManager *pm = Products();
    switch (col) {
    case kSku:
        SetSkuCell(row, text);
        return;
    // An emptied title is stored as the translated placeholder, never as an empty text; the short
    // description below works the same way.
    case kTitle:
        if (pm->SetMainHeader(c, p, text.empty() ? _("Title") : text, 2) == WL_OK)
            pm->MainHeaderLostFocus(c, p); // the typed-title snapshot follows, so no later step repeats it
        return;
    case kCategory:
        SetCategoryCell(row, text);
        return;
    case kShortDescription:
        if (pm->SetSecondaryHeader(c, p, text.empty() ? _("Short Description") : text, 2) == WL_OK)
            pm->SecondaryHeaderLostFocus(c, p);
        return;
    case kLongDescription:
        pm->SetFullDescription(c, p, text);
        return;
    case kMetaKeywords:
        pm->SetMetaKeywords(c, p, text);
        return;
    case kMetaDescription:
        pm->SetMetaDescription(c, p, text);
        return;
    case kWeight: {
        // The same count of decimals serves for reading the text and for the stored number, so the
        // weight keeps the precision of its unit.
        const int digits = GetWeightDigits(row);
        pm->SetWeight(c, p, FixedDecimal(ReadDecimalText(text, digits), digits));
        return;
    }
    case kWeightUnits:
        SetWeightUnitCell(row, text);
        return;
    case kRetailPrice:
        // The follow-up calls run only when the price was accepted. CheckPrices comes last because
        // it reads the resulting prices back from the model.
        if (pm->SetPrice(c, p, FormatMoney(ReadDecimalText(text, 2)), 2) == WL_OK) {
            pm->PriceLostFocus(c, p);
            CheckPrices(m_rows[size_t(row)]);
        }
        return;
    case kDiscount:
        if (pm->SetDiscount(c, p, ReadDecimalText(text, 2)) == WL_OK)
            CheckPrices(m_rows[size_t(row)]);
        return;
    case kTax:
        pm->SetTax(c, p, text);
        return;
    case kShipping:
        // The last argument is the one in which the kDefaultShipping check box passes its state,
        // so an amount typed here, or for handling below, goes in with that state off.
        pm->SetShipping(c, p, ReadDecimalText(text, 2), false);
        return;
    case kHandling:
        pm->SetHandling(c, p, ReadDecimalText(text, 2), false);
        return;
    case kTypeQuantity: {
        // A text that names no quantity mode gives -1 and leaves the product's mode as it is.
        const int mode = QuantityModeFromCell(text);
        if (mode != -1)
            pm->SetTypeQuantity(c, p, mode);
        return;
    }
    case kDefaultQuantity:
        pm->SetDefaultQuantity(c, p, float(NumberOf(text)));
        return;
    case kMinQuantity:
    case kMaxQuantity:
        SetMinMaxCell(row, col, text);
        return;
    // Spaces alone count as empty too: "  " stores -1, while "12" stores 12.
    case kSetInventory:
        // An empty cell holds no stock count, as it shows.
        pm->SetUnitStock(c, p, text.Strip(wxString::both).empty() ? -1 : int(TextToLong(text)));
        return;
    default:
        break;
    }
    // The columns of each group follow one another, so the distance from the first one is the
    // slot: kOptions1 + 2 is slot 2, and kImage5 is picture 4. The results can be ignored, since
    // Edit looks at the product itself.
    if (col >= kOptions1 && col <= kOptions5)
        SetOptionCell(row, col - kOptions1, text);
    else if (col >= kImage1 && col <= kImage5)
        SetImageCell(row, col - kImage1, text);
}

// Needs a valid row, which Edit has checked. A column without a case changes nothing and so leaves
// no step.
void ItemsGridTable::SetBoolRule(int row, int col, bool value)
{
    const int c = m_rows[size_t(row)].categoryId, p = m_rows[size_t(row)].productId;
    CProductManager *pm = Products();
    switch (col) {
    case kShowWeight:
        pm->SetShowWeight(c, p, value);
        return;
    case kFeatured:
        pm->SetStar(c, p, value);
        return;
    case kUpload:
        pm->SetUpload(c, p, value);
        return;
    case kPercentage:
        // The discount is written back with its own stored value, so a discount of 10 stays 10;
        // the call is there to have the selling price worked out under the new mode.
        if (pm->SetApplyAsPercent(c, p, value) == WL_OK) {
            // The selling price depends on how the discount applies.
            if (const ProductRecord *r = pm->PeekProduct(c, p))
                pm->SetDiscount(c, p, r->discount);
            // Must follow the discount call, or it would check the selling price of the former
            // mode.
            CheckPrices(m_rows[size_t(row)]);
        }
        return;
    case kDefaultShipping: {
        // The shop's default amounts are passed whether the box is ticked or cleared; only the
        // flag beside them differs.
        ShopSettingsRecord shop;
        ProjectManager::GetInstance()->GetProject(shop);
        pm->SetShipping(c, p, shop.defaultshipprod, value);
        pm->SetHandling(c, p, shop.defaulthandprod, value);
        return;
    }
    case kRequireOptions: {
        if (pm->SetForceOption(c, p, value) != WL_OK)
            return;
        // The mark is carried on to the selected category only with a single selected product
        // whose category has shared option lists. The tests stop at the first failure, so the
        // shared lists are not asked for with the ids still at -1.
        int selectedCategory = -1, selectedProduct = -1;
        CProductManager::OptionLists shared;
        if (pm->GetSingleSelectedProduct(selectedCategory, selectedProduct) == WL_OK &&
            pm->GetSharedOptionList(selectedCategory, shared) == WL_OK && !shared.empty())
            pm->SetForceOptionToCategorySelected(value);
        return;
    }
    case kShowInventory:
        pm->SetShowStocks(c, p, value);
        return;
    default:
        return;
    }
}

void ItemsGridTable::SetSkuCell(int row, const wxString &text)
{
    const int c = m_rows[size_t(row)].categoryId, p = m_rows[size_t(row)].productId;
    CProductManager *pm = Products();
    const ProductRecord *r = pm->PeekProduct(c, p);
    // An unchanged text ends here, before the test for a free SKU, so confirming a cell as it
    // stands brings no warning.
    if (!r || r->sku == text)
        return;
    bool free = false;
    // The SKU is stored only when the check itself worked and reported it free. Otherwise the
    // product keeps its old SKU, the user is warned and the row is selected.
    if (pm->CheckSKU(text, free) == WL_OK && free) {
        pm->SetSKU(c, p, text);
        return;
    }
    wxWindow *parent = GetView() ? wxGetTopLevelParent(GetView()) : nullptr;
    ShowGridWarning(parent, wxString::Format(_("The SKU %s is already in use. Please choose a different SKU."), text));
    SelectRow(row);
}

void ItemsGridTable::SetCategoryCell(int row, const wxString &text)
{
    // A reference on purpose: the row has to follow the product into its new category, because the
    // ids are all that the row knows of it.
    ItemsGridRow &ids = m_rows[size_t(row)];
    int target = -1;
    // A text that names no category, and the category the product is already in, both leave the
    // product where it is. The row's id changes only after the move succeeded; for a product 7
    // moved from category 2 to 5 the row then holds 5 and 7.
    if (!FindCategoryOfText(text, target) || target == ids.categoryId)
        return;
    // The product keeps its id, so that the edit's step can move it back and forth.
    if (Products()->MoveProduct(ids.categoryId, target, ids.productId) == WL_OK)
        ids.categoryId = target;
}

void ItemsGridTable::SetWeightUnitCell(int row, const wxString &text)
{
    const int c = m_rows[size_t(row)].categoryId, p = m_rows[size_t(row)].productId;
    CProductManager *pm = Products();
    const int unit = WeightUnitFromText(text);
    const ProductRecord *r = pm->PeekProduct(c, p);
    if (!r)
        return;
    // Copied before the unit changes, since r points into the manager's data.
    FixedDecimal weight = r->weight;
    if (pm->SetWeightUnits(c, p, unit) != WL_OK)
        return;
    // The number stays; only its precision follows the new unit.
    int digits = weight.GetDecimals();
    // digits starts as the weight's present precision, which therefore stays when there is no
    // configuration to ask.
    if (ConfigWLM::GetInstance())
        ConfigWLM::GetInstance()->GetWeightUnitDigits(unit, digits);
    // The weight is written a second time only when SetDecimals reports true.
    if (weight.SetDecimals(digits))
        pm->SetWeight(c, p, weight);
}

// Keeps the minimum below the maximum: when the new limit reaches or passes the other one, that
// one is moved to stand one unit beyond it.
void ItemsGridTable::SetMinMaxCell(int row, int col, const wxString &text)
{
    const int c = m_rows[size_t(row)].categoryId, p = m_rows[size_t(row)].productId;
    CProductManager *pm = Products();
    const int n = int(TextToLong(text));
    const ProductRecord *r = pm->PeekProduct(c, p);
    if (!r)
        return;
    if (col == kMinQuantity) {
        // Decided before the setter runs, from the maximum as it was. With a maximum of 5, a new
        // minimum of 5 pushes it to 6; with a maximum of 8 it stays.
        const bool pushMax = r->maxrangequantity <= n;
        if (pm->SetMinRangeQuantity(c, p, float(n)) == WL_OK && pushMax)
            pm->SetMaxRangeQuantity(c, p, float(n) + 1);
    } else {
        // The mirror case: with a minimum of 3, a new maximum of 3 pulls the minimum down to 2.
        const bool pushMin = r->minrangequantity >= n;
        if (pm->SetMaxRangeQuantity(c, p, float(n)) == WL_OK && pushMin)
            pm->SetMinRangeQuantity(c, p, float(n) - 1);
    }
}

void ItemsGridTable::CheckPrices(const ItemsGridRow &ids)
{
    // What the model holds after the change: it worked out the selling price again.
    const ProductRecord *r = Products()->PeekProduct(ids.categoryId, ids.productId);
    // Without a main window, or when the product is no longer found, no check takes place.
    MainWindowServices *window = CatalogueHost::MainWindow();
    if (r && window)
        window->CheckPriceAndDiscount(FormatMoney(r->retailprice), FormatMoney(r->yourprice),
                                      FormatMoney(r->discount), r->applypercent);
}

// Public, so it checks row and slot itself instead of relying on Edit. A call from outside
// SetValue also bypasses Edit and leaves no record of the grid.
bool ItemsGridTable::SetOptionCell(int row, int slot, const wxString &text)
{
    if (row < 0 || row >= int(m_rows.size()) || slot < 0 || slot >= ProductRecord::kOptionSlots)
        return false;
    const int c = m_rows[size_t(row)].categoryId, p = m_rows[size_t(row)].productId;
    wxString name;
    std::vector<OptionValue> values;
    // A text that cannot be parsed is dropped without a warning here; for a paste, CheckPasteValue
    // has already asked about it.
    if (!ParseProductOption(text, name, values))
        return false;
    CProductManager *pm = Products();
    wxWindow *parent = GetView() ? wxGetTopLevelParent(GetView()) : nullptr;
    // No name and no values means an emptied slot. It goes straight to the manager, ahead of the
    // checks that are meant for a real list.
    if (name.empty() && values.empty())
        return pm->SetProductOptionList(c, p, name, values, slot) == WL_OK;
    const wxString problem = OptionTextProblem(name, values);
    if (!problem.empty()) {
        ShowGridWarning(parent, problem);
        return false;
    }
    const int rc = pm->SetProductOptionList(c, p, name, values, slot);
    // Only a list already in use gets a message of its own; other failures just return false.
    if (rc == WL_IN_USE) {
        ShowGridWarning(parent, "\n" + _("The option already exists."));
        return false;
    }
    if (rc != WL_OK)
        return false;
    // Runs after the list is stored, because the call for the category names only the product and
    // the list and passes no values.
    bool shared = false;
    if (CCategoriesManager::GetInstance()->IsSharedOption(c, name, shared) == WL_OK && shared)
        pm->SetOptionListToCategory(c, p, name);
    return true;
}

bool ItemsGridTable::SetImageCell(int row, int index, const wxString &path)
{
    if (row < 0 || row >= int(m_rows.size()) || index < 0 || index >= ProductRecord::kImages)
        return false;
    const int c = m_rows[size_t(row)].categoryId, p = m_rows[size_t(row)].productId;
    CProductManager *pm = Products();
    // An empty path clears the picture: the placeholder goes in as both the shown and the original
    // picture, the latter with an empty path, before the image is removed. The results are not
    // looked at, and the answer is true.
    if (path.empty()) {
        const wxImage noImage = SkinPictures::Picture("NoImageLarge.png");
        pm->SetImage(c, p, noImage, unsigned(index));
        pm->SetOriginalImage(c, p, wxString(), noImage, unsigned(index), true);
        pm->RemoveImage(c, p, unsigned(index));
        return true;
    }
    // Only a regular picture file of bounded size is read; anything else is refused.
    wxImage picture;
    // The picture is stored only if it could be loaded, with its mask painted white. Here a
    // negative result means failure, and both failures show the same message.
    if (!LoadPictureFile(path, picture) ||
        pm->SetOriginalImage(c, p, path, PaintMaskWhite(picture), unsigned(index), true) < 0) {
        ShowGridWarning(nullptr, _("This file is not a valid image:\n") + path);
        return false;
    }
    return true;
}
