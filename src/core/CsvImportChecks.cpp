// The checks of a CSV import: every record on its own, then the records as a whole. Nothing in the
// catalogue changes here.
#include "core/ProjectManager.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "core/CsvProductFields.h"
#include "foundation/CSVHelper.h"
#include "foundation/MessageText.h"
#include "foundation/Money.h"
#include "foundation/ProductOption.h"
#include "foundation/ResultCodes.h"
#include "foundation/StoredPicture.h"
#include "foundation/TextConversions.h"
#include "foundation/TraceReturn.h"
#include "foundation/Vocabulary.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cwchar>
#include <iterator>
#include <list>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

using CsvFields::Kind;

// A picture's path in a message: long enough for any real one.
constexpr size_t kShownPathChars = 300;

// Most SKUs or labels one whole-file check lists by name.
constexpr int kListedProblems = 15;

// One sign in front, decimal digits with at most one decimal character (the interface's), and a
// value that fits 64 bits both as hundredths (a price) and with all its digits (a weight).
bool IsDecimalNumber(const wxString &text)
{
    if (text.empty())
        return true;
    const wxUniChar decimal = InterfaceDecimalCharacter();
    constexpr unsigned __int128 kLimit = INT64_MAX;
    unsigned __int128 all = 0, whole = 0;
    int hundredths = 0;
    int fractionDigits = -1; // -1 before the decimal character
    bool digits = false;
    for (size_t i = text[0] == '+' || text[0] == '-' ? 1 : 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c == decimal && fractionDigits < 0) {
            fractionDigits = 0;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        const int digit = int(c.GetValue() - '0');
        digits = true;
        all = all * 10 + digit;
        if (fractionDigits < 0)
            whole = whole * 10 + digit;
        else if (++fractionDigits <= 2)
            hundredths += digit * (fractionDigits == 1 ? 10 : 1);
        if (all > kLimit || whole * 100 + hundredths > kLimit || fractionDigits > FixedDecimal::kMaxDigits)
            return false;
    }
    return digits;
}

// A base-10 integer of 32 bits, blanks and a sign before it, nothing after it.
bool IsInteger(const wxString &text)
{
    long value = 0;
    return !text.empty() && !wxIsspace(text.Last()) && text.ToLong(&value) && value >= INT_MIN && value <= INT_MAX;
}

bool IsBoolean(const wxString &text)
{
    for (const char *word : {"no", "0", "n", "false", "f", "yes", "1", "y", "true", "t"})
        if (EqualsAscii(text, word, true))
            return true;
    return false;
}

// The product counts toward the limit: every product of the store, placeholders included.
int StoreProductCount()
{
    std::map<int, std::list<int>> order;
    CProductManager::GetInstance()->GetProductsOrder(order);
    int count = 0;
    for (const auto &category : order)
        count += int(category.second.size());
    return count;
}

// A cell longer than its field takes is refused rather than cut: a cut SKU or label could name
// another product or category. A value as long as one the store holds already passes: the store's
// own export always reads back. Lengths are counted in Unicode code points, as the window's
// fields count what may be typed.
wxString TooLong(int code, const wxString &field, const std::vector<size_t> &held)
{
    const int most = CsvFields::MaxChars(code);
    if (most == 0 || field.length() <= size_t(most) || (size_t(code) < held.size() && field.length() <= held[code]))
        return {};
    return wxString::Format(_("The value has %zu characters (Unicode code points, counted as the window's fields "
                              "count them); this field takes at most %d."),
                            field.length(), most);
}

// The longest value the store holds in each column that has a limit.
std::vector<size_t> LongestHeld()
{
    std::vector<size_t> longest(CsvFields::kColumns, 0);
    const auto hold = [&longest](int code, const wxString &text) {
        longest[code] = std::max(longest[code], text.length());
    };
    CProductManager::GetInstance()->ForEachProduct([&](int, int, ProductRecord &p) {
        hold(CsvFields::Sku, p.sku);
        for (int code = 0; code < CsvFields::kColumns; ++code)
            if (CsvFields::MaxChars(code) > 0 && CsvFields::KindOf(code) == CsvFields::Kind::Text)
                hold(code, *CsvFields::TextField(p, code));
    });
    std::map<int, CategoryRecord> categories;
    CCategoriesManager::GetInstance()->GetAllCategories(categories);
    for (const auto &category : categories) {
        hold(CsvFields::Category, category.second.name);
        hold(CsvFields::Parent, category.second.name);
    }
    return longest;
}

// Of a record's cells, what its checks see together besides the SKU: the money, the flags and the
// option slots, with a product's defaults for the columns the file has not.
struct CheckedProduct
{
    int64_t retailprice = 0, discount = 0, shipping = 0, handling = 0;
    bool showweight = false, applypercent = false, defaultshipping = true, forceoptions = false, showstock = false;
    std::array<wxString, ProductRecord::kOptionSlots> optionslots;
};

// Why a record that passed its cells' checks cannot be a product; empty when it can. Without a
// category column only a product of the store can take the record.
wxString Inconsistency(const CheckedProduct &product, const wxString &sku, bool withCategory)
{
    // The selling price before it is held at 0: a discount larger than the price.
    const __int128 reduction = product.applypercent
                                   ? __int128(product.retailprice) * product.discount / 10000
                                   : __int128(product.discount);
    int categoryId = -1, productId = -1;
    std::set<wxString> names;
    bool doubled = false;
    for (const wxString &name : product.optionslots)
        doubled = doubled || (!name.empty() && !names.insert(name).second);
    if (__int128(product.retailprice) - reduction < 0)
        return _("The price is negative.");
    if (!withCategory && !CProductManager::GetInstance()->FindSKU(sku, categoryId, productId))
        return _("Product has not been assigned a category.");
    if (doubled)
        return _("More than one option with the same label.");
    return {};
}

// Appends a listed problem, stopping after kListedProblems with "...".
void ListProblem(wxString &reason, int &listed, const wxString &line)
{
    if (listed == kListedProblems) {
        reason += "...\n";
        ++listed;
    }
    if (listed < kListedProblems) {
        reason += line;
        ++listed;
    }
}

} // namespace

int ProjectManager::CheckRegisters(CCSVHelper &csv)
{
    WL_TRACE_ENTRY();
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->SetGaugeRange(int(m_csvRows.size()));
    StartCatalogueProgress();
    m_csvLongestHeld = LongestHeld();
    const wxString verifying = _("Verifying Product: ");
    wxString field;
    for (size_t i = 0; i < m_csvRows.size(); ++i) {
        CheckAndShareRegisters(csv, i, field);
        if (ImportProgressCancelled([&] { return verifying + IntToText(int(i) + 1); }))
            WL_RETURN(WL_FAILED, "Cancelled");
    }
    FinishCatalogueProgress();
    if (m_csvWrongRows > 0)
        WL_RETURN(WL_FAILED, "");

    // Each check steps once per record and answers -14999 when cancelled.
    using Check = int (ProjectManager::*)(bool &, wxString &);
    const std::pair<Check, const char *> checks[] = {
        {&ProjectManager::VerifyRegistersSKU, "Problem with the field SKU:"},
        {&ProjectManager::VerifyEmptyProducts, "Problem with the empty products:"},
        {&ProjectManager::VerifyRegistersLimits, "Problem with product limits:"},
        {&ProjectManager::VerifySubcategories, "There has been a problem with the Parent Category:"}};
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->SetGaugeRange(int(std::min<size_t>(m_csvValidRows.size() * std::size(checks), INT_MAX)));
    for (const auto &[check, heading] : checks) {
        // Each check shows its first step at once.
        StartCatalogueProgress();
        bool ok = true;
        wxString reason;
        const int result = (this->*check)(ok, reason);
        FinishCatalogueProgress();
        if (result < 0)
            WL_RETURN(WL_FAILED, "Cancelled");
        if (!ok) {
            m_csvErrors.emplace_back(wxGetTranslation(heading), reason);
            WL_RETURN(WL_FAILED, "");
        }
    }
    WL_RETURN(WL_OK, "");
}

int ProjectManager::CheckAndShareRegisters(CCSVHelper &csv, size_t index, wxString &field)
{
    WL_TRACE_ENTRY();
    CsvRecord &record = m_csvRows[index];
    auto fail = [&](const wxString &message) {
        m_csvErrors.emplace_back(wxString::Format(_("Record %d (line %ld) is wrong:"), int(index) + 1, record.line),
                                 message);
        ++m_csvWrongRows;
        return WL_FAILED;
    };
    const size_t count = record.FieldCount();
    if (count != m_csvHeader.size()) {
        std::vector<wxString> fields(count);
        for (size_t i = 0; i < count; ++i) {
            const auto [bytes, length] = record.Field(i);
            csv.FieldText(bytes, length, fields[i]);
        }
        int quotes = 0;
        csv.GetAmountEnclosure(fields, quotes);
        const wxString sizes = wxString::Format(_("It has %zu fields, the header %zu."), count, m_csvHeader.size());
        WL_RETURN(fail(wxString::Format(quotes % 2 ? _("Record not valid.\nReason: %s An odd number of enclosure "
                                                       "characters has been detected.")
                                                   : _("Record not valid.\nReason: %s"),
                                        sizes)),
                  "");
    }
    CheckedProduct product;
    for (size_t i = 0; i < count; ++i) {
        // Made only for a message.
        const auto column = [&] { return CsvColumnName(m_csvHeader[i]); };
        const auto shown = [&] { return ShortForMessage(field); };
        // A field that cannot be cleared is left as it was read.
        const auto [bytes, length] = record.Field(i);
        if (!csv.ClearedFieldText(bytes, length, field))
            WL_RETURN(fail(wxString::Format(_("Column \"%s\", syntax error in field \"%s\"\nReason: %s"), column(),
                                            shown(), csv.GetLastError())),
                      "");
        const int code = m_csvHeader[i];
        if (CsvFields::IsFreeText(CsvFields::KindOf(code)))
            CsvFields::DropSpreadsheetMark(field);
        // A NUL would end the value wherever the text is passed on as a C string.
        if (std::wmemchr(field.wc_str(), 0, field.length()))
            WL_RETURN(fail(wxString::Format(_("Column \"%s\", error in value \"%s\".\nReason: %s"), column(), shown(),
                                            _("The value holds a NUL character (shown as \\0), which no field can "
                                              "keep."))),
                      "");
        wxString reason = TooLong(code, field, m_csvLongestHeld); // why the cell is refused; empty when it passes
        switch (CsvFields::KindOf(code)) {
        case Kind::Sku:
            record.sku = field;
            if (field.empty())
                reason = _("The SKU is empty.");
            break;
        case Kind::Text:
            break;
        case Kind::Parent:
            record.parent = field;
            break;
        case Kind::Category:
            record.category = field;
            if (field.empty())
                reason = _("Category is empty.");
            break;
        case Kind::Number:
            if (!IsDecimalNumber(field))
                reason = wxString::Format(_("Value \"%s\" cannot be converted into a decimal numerical value."), shown());
            else if (int64_t *amount = CsvFields::MoneyField(product, code))
                *amount = ParseMoneyText(field);
            break;
        case Kind::WeightUnit:
            if (!IsWeightUnitText(field))
                reason = wxString::Format(_("Weight unit \"%s\" does not exist in the project."), shown());
            break;
        case Kind::Boolean:
            if (!IsBoolean(field))
                reason = wxString::Format(_("Value \"%s\" must be 0, 1, yes, no, true, false, f, t, y, n."), shown());
            else if (bool *flag = CsvFields::BooleanField(product, code))
                *flag = TextToBool(field);
            break;
        case Kind::Option: {
            wxString name;
            std::vector<OptionValue> values;
            if (!ParseProductOption(field, name, values))
                reason = wxString::Format(_("Options %d is wrong."), code - CsvFields::Options1 + 1);
            else
                product.optionslots[code - CsvFields::Options1] = name;
            break;
        }
        case Kind::QuantityMode:
            if (QuantityModeFromText(field) < 0)
                reason = wxString::Format(_("Type quantity \"%s\" is not a valid type quantity."), shown());
            break;
        case Kind::Integer:
            if (!IsInteger(field))
                reason = wxString::Format(_("Value \"%s\" cannot be converted into an integer numerical value."), shown());
            break;
        case Kind::Image: {
            bool ok = true;
            VerifyImage(field, ok, reason);
            break;
        }
        }
        if (!reason.empty())
            WL_RETURN(fail(wxString::Format(_("Column \"%s\", error in value \"%s\".\nReason: %s"), column(), shown(),
                                            reason)),
                      "");
    }
    const wxString reason = Inconsistency(product, record.sku, m_csvCategoryColumn >= 0);
    if (!reason.empty())
        WL_RETURN(fail(wxString::Format(_("Logical problem: %s"), reason)), "");
    m_csvValidRows.push_back(index);
    WL_RETURN(WL_OK, "");
}

int ProjectManager::VerifyImage(const wxString &text, bool &ok, wxString &reason)
{
    ok = true;
    if (text.empty())
        return WL_OK;
    // Only a regular file of picture size is opened: never a device, a pipe or a folder.
    const wxString path = CsvPicturePath(text);
    struct stat info;
    wxImage picture;
    if (::stat(path.utf8_str(), &info) != 0) {
        ok = false;
        reason = wxString::Format(_("Image \"%s\" does not exist."), ShortForMessage(path, kShownPathChars));
    } else if (!LoadPictureFile(path, picture)) {
        ok = false;
        reason = wxString::Format(_("Image \"%s\" is not a valid image."), ShortForMessage(path, kShownPathChars));
    }
    return WL_OK;
}

wxString ProjectManager::CsvPicturePath(const wxString &text) const
{
    wxFileName name(text);
    if (name.IsRelative())
        name.MakeAbsolute(m_csvFolder);
    return name.GetFullPath();
}

int ProjectManager::VerifyRegistersSKU(bool &ok, wxString &reason)
{
    WL_TRACE_ENTRY();
    // Keyed by the rows' own texts, which stay in place meanwhile: no copy of each SKU.
    std::unordered_map<std::wstring_view, int> counts(m_csvValidRows.size());
    const wxString checking = _("Checking Products...");
    for (const size_t index : m_csvValidRows) {
        const wxString &sku = m_csvRows[index].sku;
        ++counts[std::wstring_view(sku.wc_str(), sku.length())];
        if (ImportProgressCancelled(checking))
            WL_RETURN(WL_FAILED, "Cancelled");
    }
    // Listed in the order of the SKUs.
    std::vector<std::pair<wxString, int>> doubled;
    for (const auto &[sku, count] : counts)
        if (count > 1)
            doubled.emplace_back(wxString(sku.data(), sku.size()), count);
    std::sort(doubled.begin(), doubled.end());
    ok = doubled.empty();
    int listed = 0;
    for (const auto &[sku, count] : doubled)
        ListProblem(reason, listed, wxString::Format(_("There are %d rows with the SKU \"%s\".\n"), count, sku));
    WL_RETURN(WL_OK, "");
}

int ProjectManager::VerifyEmptyProducts(bool &ok, wxString &reason)
{
    WL_TRACE_ENTRY();
    ok = true;
    if (m_csvCategoryColumn < 0)
        WL_RETURN(WL_OK, "");
    CProductManager *products = CProductManager::GetInstance();
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    const wxString checking = _("Checking Products...");
    for (const size_t index : m_csvValidRows) {
        if (ImportProgressCancelled(checking))
            WL_RETURN(WL_FAILED, "Cancelled");
        const CsvRecord &row = m_csvRows[index];
        int categoryId = -1, productId = -1, target = -1, placeholders = 0;
        const ProductRecord *product = nullptr;
        if (!products->FindSKU(row.sku, categoryId, productId) ||
            !(product = products->PeekProduct(categoryId, productId)) || !CProductManager::IsPlaceholder(*product))
            continue;
        if (categories->FindCategoryByLabel(row.category, target) && target != categoryId &&
            products->GetEmptyProductSize(target, placeholders) == WL_OK && placeholders > 0) {
            ok = false;
            reason += wxString::Format(_("Row with the SKU \"%s\" will move an empty product to a category that "
                                         "currently contains an empty product.\n"),
                                       row.sku);
        }
    }
    WL_RETURN(WL_OK, "");
}

int ProjectManager::VerifyRegistersLimits(bool &ok, wxString &reason)
{
    WL_TRACE_ENTRY();
    ok = false;
    if (m_csvValidRows.empty()) {
        reason = _("No rows to import.");
        WL_RETURN(WL_OK, "");
    }
    // Moves keep the total; only new SKUs add to it.
    CProductManager *products = CProductManager::GetInstance();
    long long total = StoreProductCount();
    const wxString checking = _("Checking Products...");
    for (const size_t index : m_csvValidRows) {
        int categoryId = -1, productId = -1;
        total += !products->FindSKU(m_csvRows[index].sku, categoryId, productId);
        if (ImportProgressCancelled(checking))
            WL_RETURN(WL_FAILED, "Cancelled");
    }
    if (total > m_csvProductLimit)
        reason = _("\nMaximum number of products reached.");
    else
        ok = true;
    WL_RETURN(WL_OK, "");
}

int ProjectManager::VerifySubcategories(bool &ok, wxString &reason)
{
    WL_TRACE_ENTRY();
    // Per label, the labels of its parents ("" for the top level), from the store and the file.
    std::unordered_map<wxString, std::set<wxString>> parents;
    std::map<int, CategoryRecord> all;
    CCategoriesManager::GetInstance()->GetAllCategories(all);
    for (const auto &[id, category] : all) {
        const auto parent = all.find(category.parentid);
        parents[category.name].insert(parent == all.end() ? wxString() : parent->second.name);
    }
    std::unordered_set<wxString> usedAsParent;
    if (m_csvCategoryColumn >= 0 && m_csvParentColumn >= 0) {
        const wxString checking = _("Checking Products...");
        for (const size_t index : m_csvValidRows) {
            const CsvRecord &row = m_csvRows[index];
            parents[row.category].insert(row.parent);
            if (!row.parent.empty())
                usedAsParent.insert(row.parent);
            if (ImportProgressCancelled(checking))
                WL_RETURN(WL_FAILED, "Cancelled");
        }
    }
    // A label under two parents would move a category; a parent that is itself a subcategory
    // would make a third level.
    std::vector<wxString> moved;
    for (const auto &[label, labels] : parents) {
        const bool subcategoryAsParent = usedAsParent.count(label) && (labels.size() > 1 || !labels.count(wxString()));
        if (labels.size() > 1 || subcategoryAsParent)
            moved.push_back(label);
    }
    // Listed in the order of the labels.
    std::sort(moved.begin(), moved.end());
    ok = moved.empty();
    int listed = 0;
    for (const wxString &label : moved) {
        ListProblem(reason, listed,
                    wxString::Format(_("The .csv file has a row that is trying to move a subcategory (\"%s\") into the "
                                       "Parent Category field.\n"),
                                     label));
    }
    WL_RETURN(WL_OK, "");
}
