#pragma once
// The data of the product options grid: a working copy of one option list of a product, one row
// per value (name, extra price) and an empty last row through which a value is added. Every user
// action is checked and stored once; a list shared in the category is then copied once to every
// product of the category.
#include "foundation/OptionValue.h"

#include <wx/grid.h>

#include <functional>
#include <vector>

class OptionsTable : public wxGridTableBase
{
public:
    // Shows a refusal to the user.
    using Warn = std::function<void(const wxString &message)>;

    explicit OptionsTable(Warn warn = {}) : m_warn(std::move(warn)) {}

    // Shows a list; stores nothing.
    void SetList(int categoryId, int productId, const wxString &name, const std::vector<OptionValue> &values);
    const std::vector<OptionValue> &GetValues() const { return m_values; }
    wxString GetLabel() { return m_name; }
    int GetCategoryId() const { return m_categoryId; }
    // Whether the list has a name and no values: the grid then shows a hint in the first cell.
    bool ShowsHint() const { return !m_name.empty() && m_values.empty(); }

    int GetNumberRows() override { return m_name.empty() ? 0 : int(m_values.size()) + 1; }
    int GetNumberCols() override { return 2; }
    bool IsEmptyCell(int, int col) override { return col > 1; }
    wxString GetValue(int row, int col) override;
    // One edit: a name (empty deletes the value; one differing only in case from another value's
    // is refused) or a price; in the last row it adds a value.
    void SetValue(int row, int col, const wxString &text) override;
    // Removes the values of the rows (the empty last row never goes), as one store.
    bool DeleteRows(size_t pos, size_t count) override;
    bool DeleteValues(std::vector<int> rows);
    // Moves the values of the rows one place, as one store; answers the rows to select after.
    std::vector<int> MoveUp(const std::vector<int> &rows);
    std::vector<int> MoveDown(const std::vector<int> &rows);

    // One "Name[price]" line per row.
    wxString BuildClipboardText(const std::vector<int> &rows);
    // Writes pasted lines over the rows from the first one given down, appending past the last
    // value, as one store.
    void PasteText(const std::vector<int> &rows, const wxString &text);

private:
    // Checks and stores the list; a refused one leaves the working copy as the model holds it.
    bool Store(const std::vector<OptionValue> &values);
    bool IsDuplicate(const wxString &name, int row, const std::vector<OptionValue> &values) const;
    void NotifyRows(int before);

    Warn m_warn;
    std::vector<OptionValue> m_values;
    int m_categoryId = -1;
    int m_productId = -1;
    wxString m_name;
};
