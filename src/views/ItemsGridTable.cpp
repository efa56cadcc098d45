// The products grid's rows and cell texts, read from the products manager without copies.
#include "views/ItemsGridTable.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/Money.h"
#include "foundation/ProductOption.h"
#include "foundation/Vocabulary.h"
#include "settings/ConfigWLM.h"
#include "views/QuantityModeLabels.h"

#include <wx/intl.h>

#include <climits>

namespace {
// Indexed by column number, so the order must match the column constants; a column inserted in one
// place only would shift the labels after it. The texts stay in English here and are translated in
// GetColLabelValue.
const char *const kLabels[ItemsGridTable::kColumns] = {
    "SKU", "Title", "Category", "Parent Category", "Short Description", "Long Description", "Meta Keywords",
    "Meta Description", "Weight", "Weight Units", "Show Weight", "Featured", "Upload", "Retail Price", "Discount",
    "Percentage", "Tax", "Shipping", "Handling", "Default Shipping", "Options 1", "Options 2", "Options 3",
    "Options 4", "Options 5", "Require Options", "Type Quantity", "Default Quantity", "Min Quantity",
    "Max Quantity", "Set Inventory", "Inventory Remaining", "Show Inventory", "Image 1", "Image 2", "Image 3",
    "Image 4", "Image 5"};

// A count of -1 means that none is set and shows as an empty cell, whereas 0 shows as "0".
wxString CountText(int value)
{
    return value == -1 ? wxString() : wxString::Format("%d", value);
}
}

// Decides the cell type, the click that toggles and the Check and Uncheck menu. Each column listed
// here also has its case in GetValueAsBool, and a new one needs both, or it would always read as
// unchecked.
bool ItemsGridTable::IsBoolColumn(int col)
{
    switch (col) {
    case kShowWeight:
    case kFeatured:
    case kUpload:
    case kPercentage:
    case kDefaultShipping:
    case kRequireOptions:
    case kShowInventory:
        return true;
    default:
        return false;
    }
}

ItemsGridTable::ItemsGridTable()
{
    Init(false, nullptr, "ItemGrid");
    m_initialized = true;
}

ItemsGridTable::~ItemsGridTable() = default;

// Keeps only pairs of ids and leaves the product data with the manager. The map runs by ascending
// category id, and within a category the manager's product order holds; products that are missing
// or not visible get no row. No table message is sent here, so the view does not learn of a
// changed row count from this call.
bool ItemsGridTable::LoadRows()
{
    m_rows.clear();
    LoadCategories();
    CProductManager *pm = CProductManager::GetInstance();
    std::map<int, std::list<int>> order;
    pm->GetProductsOrder(order);
    for (const auto &category : order)
        for (int productId : category.second) {
            const ProductRecord *r = pm->PeekProduct(category.first, productId);
            if (r && r->visible)
                m_rows.push_back({category.first, productId});
        }
    return true;
}

void ItemsGridTable::LoadCategories()
{
    CCategoriesManager *cm = CCategoriesManager::GetInstance();
    std::list<int> order;
    cm->GetCategoriesOrder(order);
    std::map<int, CategoryRecord> all;
    cm->GetAllCategories(all);
    m_categories.clear();
    m_categoryChoices.clear();
    std::map<wxString, int> labelUses;
    // Names are counted in a pass of their own, because the first of two equal labels must already
    // know of the second when its text is made.
    for (const auto &category : all)
        ++labelUses[category.second.name];
    int position = 0;
    for (int id : order) {
        auto found = all.find(id);
        if (id < 0 || found == all.end())
            continue;
        CategoryCell &cell = m_categories[id];
        // Counted only after the test above, so skipped ids leave no gap. FindCategoryOfText hands
        // this number to GetCategoryIdByPosition, so both must count the places alike.
        cell.position = position++;
        cell.parentId = found->second.parentid;
        cell.label = found->second.name;
        // The place tells apart only categories that share a label.
        cell.text = CategoryPrefix(cell.parentId) + cell.label +
                    (labelUses[cell.label] > 1 ? wxString::Format(" <%d>", cell.position) : wxString());
        m_categoryChoices.push_back(cell.text);
    }
}

wxString ItemsGridTable::CategoryPrefix(int parentId)
{
    return parentId == -1 ? wxString::FromUTF8("\xE2\x80\xA2 ") : wxString("  - ");
}

// The pointer leads into m_categories and lasts only until the next LoadCategories, which clears
// the map. Null means that the id is unknown even after reloading.
const ItemsGridTable::CategoryCell *ItemsGridTable::Category(int categoryId)
{
    // A category made since the last refresh: the texts are made again once.
    if (!m_categories.count(categoryId))
        LoadCategories();
    auto found = m_categories.find(categoryId);
    return found == m_categories.end() ? nullptr : &found->second;
}

wxString ItemsGridTable::CategoryText(int categoryId)
{
    const CategoryCell *cell = Category(categoryId);
    return cell ? cell->text : wxString();
}

wxString ItemsGridTable::ParentLabel(int categoryId)
{
    const CategoryCell *cell = Category(categoryId);
    if (!cell || cell->parentId == -1)
        return wxString();
    // This second lookup may reload the map and leave cell dangling, so cell must not be used
    // after it.
    const CategoryCell *parent = Category(cell->parentId);
    return parent ? parent->label : wxString();
}

// Turns a typed, pasted or chosen text back into a category id. A number in angle brackets at the
// end decides first, then the text as a whole label, and last the label without the grid's own
// prefix.
bool ItemsGridTable::FindCategoryOfText(const wxString &text, int &categoryId)
{
    CCategoriesManager *cm = CCategoriesManager::GetInstance();
    const int open = text.Find('<', true);
    if (open != wxNOT_FOUND && text.EndsWith(">")) {
        long position = -1;
        int at = 0;
        // Takes what stands between the last '<' and the final '>'. For "  - Shoes <3>" the
        // bracket is at 10 and the length 13, so one character, "3", is read. Anything that is not
        // a number from 0 to INT_MAX falls through to the label search.
        if (text.Mid(size_t(open) + 1, text.length() - size_t(open) - 2).ToLong(&position) && position >= 0 &&
            position <= INT_MAX) {
            at = int(position);
            return cm->GetCategoryIdByPosition(at, categoryId);
        }
    }
    if (text.empty())
        return false;
    // The whole text goes first, so that a label which itself begins like one of the prefixes is
    // still found.
    if (cm->FindCategoryByLabel(text, categoryId))
        return true;
    // A text of the grid's own: the label after its mark of a top-level category or a subcategory.
    for (int parent : {-1, 0}) {
        const wxString prefix = CategoryPrefix(parent);
        if (text.StartsWith(prefix) && text.length() > prefix.length())
            return cm->FindCategoryByLabel(text.Mid(prefix.length()), categoryId);
    }
    return false;
}

// Looks the product up anew on each call, so a cell shows the manager's present data. The result
// is null for a row out of range or when the manager has no such product, and callers must test
// for it.
const ProductRecord *ItemsGridTable::Product(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return nullptr;
    return CProductManager::GetInstance()->PeekProduct(m_rows[size_t(row)].categoryId, m_rows[size_t(row)].productId);
}

// On false both ids keep the values the caller gave them.
bool ItemsGridTable::GetRowIds(int row, int &categoryId, int &productId) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return false;
    categoryId = m_rows[size_t(row)].categoryId;
    productId = m_rows[size_t(row)].productId;
    return true;
}

// Searches row by row. Row numbers change when the rows are loaded again, whereas the two ids
// still identify the product.
int ItemsGridTable::FindProductRow(int categoryId, int productId) const
{
    for (size_t row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].categoryId == categoryId && m_rows[row].productId == productId)
            return int(row);
    return -1;
}

int ItemsGridTable::GetWeightDigits(int row) const
{
    const ProductRecord *r = Product(row);
    // Starts from the weight's own decimals, or 2 without a product. The settings then receive
    // digits by reference and can replace it with the count for the weight unit.
    int digits = r ? r->weight.GetDecimals() : 2;
    if (r && ConfigWLM::GetInstance())
        ConfigWLM::GetInstance()->GetWeightUnitDigits(r->weightunits, digits);
    return digits;
}

wxString ItemsGridTable::GetValue(int row, int col)
{
    const ProductRecord *r = Product(row);
    if (!r)
        return wxString();
    // Indexing is possible without a further check, as Product has already returned null for any
    // row out of range.
    const int categoryId = m_rows[size_t(row)].categoryId;
    switch (col) {
    case kSku:
        return r->sku;
    case kTitle:
        // While no title is set, the cell shows the translated placeholder, so the text seen is
        // not always a stored one; the short description does the same.
        return r->mainheaderisset ? r->title : _("Title");
    case kCategory:
        return CategoryText(categoryId);
    case kParentCategory:
        return ParentLabel(categoryId);
    case kShortDescription:
        return r->secondaryheaderisset ? r->shortdescription : _("Short Description");
    case kLongDescription:
        return r->longdescription;
    case kMetaKeywords:
        return r->metakeywords;
    case kMetaDescription:
        return r->metadescription;
    case kWeight:
        return r->weight.ToText();
    case kWeightUnits:
        return WeightUnitText(r->weightunits);
    case kRetailPrice:
        return FormatMoney(r->retailprice);
    case kDiscount:
        return FormatMoney(r->discount);
    case kTax:
        return r->tax;
    case kShipping:
        return FormatMoney(r->shipping);
    case kHandling:
        return FormatMoney(r->handling);
    case kTypeQuantity:
        return QuantityModeLabel(r->typequantity);
    case kDefaultQuantity:
        return wxString::Format("%d", r->defaultquantity);
    case kMinQuantity:
        return wxString::Format("%d", r->minrangequantity);
    case kMaxQuantity:
        return wxString::Format("%d", r->maxrangequantity);
    case kSetInventory:
        return CountText(r->stockunits);
    case kInventoryRemaining:
        return CountText(r->storeunits);
    default:
        break;
    }
    if (col >= kOptions1 && col <= kOptions5) {
        // The slot holds only the option's name, and its values are kept in the options map under
        // that name. Column kOptions3 reads slot 2. An empty slot gives an empty cell, and a name
        // without an entry is formatted with no values.
        const wxString &name = r->optionslots[size_t(col - kOptions1)];
        if (name.empty())
            return wxString();
        auto list = r->options.find(name);
        return FormatProductOption(name, list == r->options.end() ? std::vector<OptionValue>() : list->second);
    }
    if (col >= kImage1 && col <= kImage5)
        return r->images[size_t(col - kImage1)].full;
    // Check box columns end here with an empty text; their state comes from GetValueAsBool.
    return wxString();
}

bool ItemsGridTable::GetValueAsBool(int row, int col)
{
    const ProductRecord *r = Product(row);
    if (!r)
        return false;
    switch (col) {
    case kShowWeight:
        return r->showweight;
    case kFeatured:
        // Featured and Upload are single bits of flags, while the other check boxes have a field
        // each.
        return (r->flags & ProductRecord::kStarred) != 0;
    case kUpload:
        return (r->flags & ProductRecord::kUploaded) != 0;
    case kPercentage:
        return r->applypercent;
    case kDefaultShipping:
        return r->defaultshipping;
    case kRequireOptions:
        return r->forceoptions;
    case kShowInventory:
        return r->showstock;
    default:
        return false;
    }
}

wxString ItemsGridTable::GetTypeName(int, int col)
{
    return IsBoolColumn(col) ? wxGRID_VALUE_BOOL : wxGRID_VALUE_STRING;
}

bool ItemsGridTable::CanGetValueAs(int, int col, const wxString &typeName)
{
    // These three columns refuse both types, and through CanSetValueAs also writing, although
    // GetValue still returns their text.
    if (col < 0 || col >= kColumns || col == kParentCategory || col == kSetInventory || col == kInventoryRemaining)
        return false;
    return typeName == (IsBoolColumn(col) ? wxGRID_VALUE_BOOL : wxGRID_VALUE_STRING);
}

bool ItemsGridTable::CanSetValueAs(int row, int col, const wxString &typeName)
{
    return CanGetValueAs(row, col, typeName);
}

// Only tells the view that there are more rows; m_rows is not touched, so the rows themselves must
// come from LoadRows. Without a view there is nobody to tell, and the call still succeeds.
bool ItemsGridTable::AppendRows(size_t count)
{
    if (wxGrid *grid = GetView()) {
        wxGridTableMessage message(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, int(count));
        grid->ProcessTableMessage(message);
    }
    return true;
}

bool ItemsGridTable::AppendCols(size_t count)
{
    if (wxGrid *grid = GetView()) {
        wxGridTableMessage message(this, wxGRIDTABLE_NOTIFY_COLS_APPENDED, int(count));
        grid->ProcessTableMessage(message);
    }
    return true;
}

wxString ItemsGridTable::GetColLabelValue(int col)
{
    return col >= 0 && col < kColumns ? wxGetTranslation(kLabels[col]) : wxString();
}

void ItemsGridTable::RefreshRow(int row)
{
    wxGrid *grid = GetView();
    if (!grid)
        return;
    // Compared with the grid's own row count, not with m_rows: after LoadRows the two can differ
    // until the view has been told, and the grid must not be asked for a row it does not know.
    if (row >= 0 && row < grid->GetNumberRows())
        grid->RefreshBlock(row, 0, row, kColumns - 1);
}

void ItemsGridTable::SelectRow(int row)
{
    if (wxGrid *grid = GetView())
        if (row >= 0 && row < grid->GetNumberRows())
            grid->SelectRow(row);
}
