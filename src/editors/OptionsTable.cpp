/*
 * Serves a grid from m_values and turns each edit into a changed copy of that list, which Store
 * checks, passes to the product manager and only then takes over as m_values. SetList comes first:
 * an empty m_name means no list, so the table has no rows and SetValue and PasteText do nothing.
 * GetNumberRows counts one row more than there are values, so a row index may lie past the end of
 * m_values and is tested before use. The grid keeps its own row count, so NotifyRows reports the
 * difference once the list has changed.
 */
#include "editors/OptionsTable.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "catalogue/ProductOptionLists.h"
#include "editors/PriceText.h"
#include "foundation/Money.h"
#include "foundation/ProductOption.h"

#include <wx/tokenzr.h>

#include <algorithm>

namespace {
// Translated at each call, so the text follows the language in use then; a constant set up at
// program start would come before any translation is loaded.
wxString InsertName()
{
    return _("Insert a name");
}

wxString AlreadyExists()
{
    return "\n" + _("The option already exists. Please enter a new value.");
}
}

void OptionsTable::SetList(int categoryId, int productId, const wxString &name,
                           const std::vector<OptionValue> &values)
{
    // Counted before m_name and m_values change, as both decide the row count: going from no list
    // to one of three values is 0 to 4 rows.
    const int before = GetNumberRows();
    m_categoryId = categoryId;
    m_productId = productId;
    m_name = name;
    m_values = values;
    NotifyRows(before);
}

wxString OptionsTable::GetValue(int row, int col)
{
    if (row < 0 || size_t(row) >= m_values.size())
        return wxString();
    if (col == 0)
        return m_values[size_t(row)].label;
    if (col == 1)
        return FormatMoney(m_values[size_t(row)].price);
    return wxString();
}

// Skips the row itself, so a value can be given its own name in other capitals. Row -1 matches no
// index and so compares with every value.
bool OptionsTable::IsDuplicate(const wxString &name, int row, const std::vector<OptionValue> &values) const
{
    for (size_t i = 0; i < values.size(); ++i)
        if (int(i) != row && values[i].label.CmpNoCase(name) == 0)
            return true;
    return false;
}

void OptionsTable::SetValue(int row, int col, const wxString &text)
{
    if (m_name.empty() || row < 0 || col < 0 || col > 1)
        return;
    std::vector<OptionValue> next = m_values;
    if (col == 0 && !text.empty() && IsDuplicate(text, row, next)) {
        // The callback is optional, and calling an empty std::function would throw.
        if (m_warn)
            m_warn(AlreadyExists());
        return;
    }
    if (size_t(row) >= next.size()) {
        if (col == 0 && text.empty())
            return;
        // A name adds a value at price 0; a price typed first adds one with the placeholder name.
        next.emplace_back(col == 0 ? text : InsertName(), col == 0 ? 0 : ReadPriceText(text));
    } else if (col == 0 && text.empty()) {
        next.erase(next.begin() + row);
    } else if (col == 0) {
        next[size_t(row)].label = text;
    } else {
        if (next[size_t(row)].label.empty())
            next[size_t(row)].label = InsertName();
        next[size_t(row)].price = ReadPriceText(text);
    }
    Store(next);
}

bool OptionsTable::DeleteRows(size_t pos, size_t count)
{
    std::vector<int> rows;
    for (size_t i = 0; i < count; ++i)
        rows.push_back(int(pos + i));
    return DeleteValues(rows);
}

// Erases from the highest row down, so no erase shifts a row still to come, and drops repeats,
// which would take a neighbouring value along: rows 3, 1, 3 erase 3 and then 1. Rows out of range
// are passed over; if nothing was erased, nothing is stored and the answer is true.
bool OptionsTable::DeleteValues(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<OptionValue> next = m_values;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (*row >= 0 && size_t(*row) < next.size())
            next.erase(next.begin() + *row);
    return next.size() == m_values.size() || Store(next);
}

std::vector<int> OptionsTable::MoveUp(const std::vector<int> &rows)
{
    std::vector<OptionValue> next = m_values;
    std::vector<int> selected;
    std::vector<int> sorted = rows;
    // Lowest first, so neighbours move as a block: with A, B, C and rows 1 and 2, the swaps give
    // B, A, C and then B, C, A, and the answer is rows 0 and 1.
    std::sort(sorted.begin(), sorted.end());
    for (int row : sorted) {
        if (row > 0 && size_t(row) < next.size()) {
            std::swap(next[size_t(row)], next[size_t(row) - 1]);
            selected.push_back(row - 1);
        } else {
            selected.push_back(row);
        }
    }
    Store(next);
    return selected;
}

std::vector<int> OptionsTable::MoveDown(const std::vector<int> &rows)
{
    std::vector<OptionValue> next = m_values;
    std::vector<int> selected;
    std::vector<int> sorted = rows;
    // Highest first, the mirror of MoveUp: with A, B, C and rows 0 and 1, the swaps give A, C, B
    // and then C, A, B. Lowest first would carry A to the end and leave B behind.
    std::sort(sorted.rbegin(), sorted.rend());
    for (int row : sorted) {
        if (row >= 0 && size_t(row) + 1 < next.size()) {
            std::swap(next[size_t(row)], next[size_t(row) + 1]);
            selected.push_back(row + 1);
        } else {
            selected.push_back(row);
        }
    }
    Store(next);
    std::sort(selected.begin(), selected.end());
    return selected;
}

wxString OptionsTable::BuildClipboardText(const std::vector<int> &rows)
{
    wxString text;
    std::vector<int> sorted = rows;
    // Sorted so that the lines follow the grid, whatever order the rows were given in.
    std::sort(sorted.begin(), sorted.end());
    for (int row : sorted)
        text += GetValue(row, 0) + "[" + GetValue(row, 1) + "]\n";
    return text;
}

void OptionsTable::PasteText(const std::vector<int> &rows, const wxString &text)
{
    if (rows.empty() || m_name.empty())
        return;
    std::vector<OptionValue> next = m_values;
    size_t row = size_t(*std::min_element(rows.begin(), rows.end()));
    // This mode skips empty tokens, so a "\r\n" pair ends one line without adding a blank one. A
    // tab separates too: cells copied side by side become values below each other.
    wxStringTokenizer lines(text, "\r\n\t", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens()) {
        OptionValue value = ParseOptionValue(lines.GetNextToken());
        if (value.label.empty())
            value.label = InsertName();
        // Compared with next, which already holds the lines pasted so far, so a name repeated
        // within the text is refused too. The return drops next, so none of the lines is stored.
        if (IsDuplicate(value.label, row < next.size() ? int(row) : -1, next)) {
            if (m_warn)
                m_warn(AlreadyExists());
            return;
        }
        // With three values and three lines pasted at row 1, rows 1 and 2 are overwritten and the
        // third line is appended.
        if (row < next.size())
            next[row] = value;
        else
            next.push_back(value);
        ++row;
    }
    Store(next);
}

bool OptionsTable::Store(const std::vector<OptionValue> &values)
{
    const int before = GetNumberRows();
    const TraceOutcome checked = ProductOptionLists::CheckValues(values);
    if (checked.code != 0) {
        if (m_warn)
            m_warn("\n" + wxGetTranslation(wxString::FromUTF8(checked.message)));
        return false;
    }
    CProductManager *products = CProductManager::GetInstance();
    if (products->SetProductOptionList(m_categoryId, m_productId, m_name, values, -1) != 0) {
        // Show what the model holds, not a list it never took.
        ProductRecord product;
        if (products->GetProduct(m_categoryId, m_productId, product) == 0) {
            const auto list = product.options.find(m_name);
            m_values = list != product.options.end() ? list->second : std::vector<OptionValue>();
        }
        NotifyRows(before);
        return false;
    }
    m_values = values;
    bool shared = false;
    // The copying call names the product and the list but passes no values, so it has to come
    // after the store above has given the product the new ones.
    if (CCategoriesManager::GetInstance()->IsSharedOption(m_categoryId, m_name, shared) == 0 && shared)
        products->SetOptionListToCategory(m_categoryId, m_productId, m_name);
    NotifyRows(before);
    return true;
}

// Only the count matters, as the grid reads the cells back through GetValue; removed rows are
// therefore reported at the end, wherever the value stood. Going from 6 rows to 4 is sent as 2
// rows deleted at 4. Equal counts, as after a rename or a move, send nothing.
void OptionsTable::NotifyRows(int before)
{
    const int after = GetNumberRows();
    if (!GetView() || before == after)
        return;
    if (after > before) {
        wxGridTableMessage added(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, after - before);
        GetView()->ProcessTableMessage(added);
    } else {
        wxGridTableMessage removed(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, after, before - after);
        GetView()->ProcessTableMessage(removed);
    }
}
