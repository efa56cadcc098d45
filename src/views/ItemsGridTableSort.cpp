// Sorting the products grid's rows by a column: one key per row, computed once, then sorted.
#include "views/ItemsGridTable.h"

#include "catalogue/ProductManager.h"

#include <wx/intl.h>

#include <algorithm>

// Builds the value a row is ordered by, for both SortByColumn and CompareRows. The product is
// looked up afresh at each call, so a key describes the product at that moment and is not kept
// with the row. A column gives either a text key or a numeric one, and byText records which of the
// two KeyBefore has to compare.
ItemsGridTable::SortKey ItemsGridTable::KeyOf(const ItemsGridRow &ids, int col) const
{
    SortKey key;
    const ProductRecord *r = CProductManager::GetInstance()->PeekProduct(ids.categoryId, ids.productId);
    if (!r)
        return key;
    auto text = [&key](const wxString &value) {
        key.byText = true;
        key.text = value;
    };
    // The parent's label takes two steps: the row's category, then that category's parentId. A
    // miss at either step gives the empty text, which sorts ahead of every label in ascending
    // order.
    auto category = [this, &ids](bool parent) {
        auto found = m_categories.find(ids.categoryId);
        if (found == m_categories.end())
            return wxString();
        if (!parent)
            return found->second.label;
        auto up = m_categories.find(found->second.parentId);
        return up == m_categories.end() ? wxString() : up->second.label;
    };
    switch (col) {
    case kSku: text(r->sku); break;
    // A product without a heading of its own is filed under the translated placeholder word, so it
    // sorts among the other texts and not as an empty one.
    case kTitle: text(r->mainheaderisset ? r->title : _("Title")); break;
    case kShortDescription: text(r->secondaryheaderisset ? r->shortdescription : _("Short Description")); break;
    case kLongDescription: text(r->longdescription); break;
    case kMetaKeywords: text(r->metakeywords); break;
    case kMetaDescription: text(r->metadescription); break;
    case kTax: text(r->tax); break;
    case kCategory: text(category(false)); break;
    case kParentCategory: text(category(true)); break;
    case kWeight: key.number = r->weight.GetValue(); break;
    case kWeightUnits: key.number = r->weightunits; break;
    // Starred products get the smaller number, so ascending order puts them first. The upload
    // column below is the other way round: uploaded products get 1 and come last.
    case kFeatured: key.number = (r->flags & ProductRecord::kStarred) ? 0 : 1; break;
    case kUpload: key.number = (r->flags & ProductRecord::kUploaded) ? 1 : 0; break;
    case kPercentage: key.number = r->applypercent; break;
    case kDefaultShipping: key.number = r->defaultshipping; break;
    case kRetailPrice: key.number = r->retailprice; break;
    case kDiscount: key.number = r->discount; break;
    case kShipping: key.number = r->shipping; break;
    case kHandling: key.number = r->handling; break;
    case kTypeQuantity: key.number = r->typequantity; break;
    case kDefaultQuantity: key.number = r->defaultquantity; break;
    case kMinQuantity: key.number = r->minrangequantity; break;
    case kMaxQuantity: key.number = r->maxrangequantity; break;
    case kSetInventory: key.number = r->stockunits; break;
    case kInventoryRemaining: key.number = r->storeunits; break;
    default:
        if (col >= kOptions1 && col <= kOptions5) {
            // The product's lists in name order, the column naming the place.
            auto list = r->options.begin();
            // The offset is cut to the number of lists because advancing past end() is undefined.
            // With two lists, a column 3 past kOptions1 asks for offset 3, gets 2, which is end(),
            // and so yields the empty text.
            std::advance(list, std::min<size_t>(size_t(col - kOptions1), r->options.size()));
            text(list == r->options.end() ? wxString() : list->first);
        } else {
            // Any column without a case of its own is ordered by product id.
            key.number = r->id;
        }
    }
    return key;
}

// Descending order swaps the operands instead of negating the result. Negating would make two
// equal keys each come before the other, which std::sort does not allow. Text is compared
// case-sensitively.
bool ItemsGridTable::KeyBefore(const SortKey &a, const SortKey &b, bool descending)
{
    if (a.byText)
        return descending ? b.text.compare(a.text) < 0 : a.text.compare(b.text) < 0;
    return descending ? b.number < a.number : a.number < b.number;
}

// Answers whether the left row belongs strictly before the right one, by the same KeyOf and
// KeyBefore as the full sort. An index outside the rows gives false, as equal rows do.
bool ItemsGridTable::CompareRows(int left, int right, int col, bool descending) const
{
    const int rows = int(m_rows.size());
    if (left < 0 || right < 0 || left >= rows || right >= rows)
        return false;
    return KeyBefore(KeyOf(m_rows[size_t(left)], col), KeyOf(m_rows[size_t(right)], col), descending);
}

// Sorts pairs of key and row ids, so that the product and category lookups run once for each row
// and not at every comparison. std::sort promises no order among rows with equal keys.
bool ItemsGridTable::SortByColumn(int col, bool descending)
{
    if (m_rows.empty())
        return false;
    std::vector<std::pair<SortKey, ItemsGridRow>> keyed;
    keyed.reserve(m_rows.size());
    for (const ItemsGridRow &ids : m_rows)
        keyed.emplace_back(KeyOf(ids, col), ids);
    std::sort(keyed.begin(), keyed.end(),
              [descending](const auto &a, const auto &b) { return KeyBefore(a.first, b.first, descending); });
    // Only the order of the ids changes; m_rows keeps its size and the products themselves are not
    // touched.
    for (size_t i = 0; i < keyed.size(); ++i)
        m_rows[i] = keyed[i].second;
    return true;
}
