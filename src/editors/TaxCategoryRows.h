#pragma once
// The rows of the tax categories dialog, each remembering the category it was filled with, so
// that OK removes exactly the categories whose rows went or were emptied and renames the rest in
// place. Nothing reaches the project before OK.
#include <wx/string.h>

#include <optional>
#include <utility>
#include <vector>

class ProjectManager;

class TaxCategoryRows
{
public:
    enum Check { Fine, EqualValues, EmptyValues };
    static constexpr int kNoneRow = -1;

    struct Row
    {
        std::optional<wxString> original;
        wxString text;
    };

    // Every category but the closing "None"; one empty row when there is none. The row whose name
    // is the default one is the default; otherwise "None" is.
    void Fill(const std::vector<wxString> &categories, const wxString &defaultName);
    void Add(const wxString &text = wxString());
    void SetText(size_t row, const wxString &text);
    // Removes a row; false, keeping it, when it is the only one or there is no such row.
    bool Remove(size_t row);
    void SetDefaultRow(int row) { m_default = row; }
    int DefaultRow() const { return m_default; }
    const std::vector<Row> &Rows() const { return m_rows; }

    // Equal texts (case-sensitive, empty ones too) before all-empty.
    Check Validate() const;
    // The names OK hands to the project: every non-empty text in row order.
    std::vector<wxString> Names() const;
    // The default row's text, or "None" when that is chosen, or the row was emptied.
    wxString DefaultName(const wxString &none) const;
    // Removes the categories of removed and emptied rows, renames the rest in place, adds the new
    // ones and sets the default.
    int Apply(ProjectManager *project) const;
    // Each category the rows were filled with against its name now, empty when it goes.
    std::vector<std::pair<wxString, wxString>> Renames() const;

private:
    std::vector<Row> m_rows;
    std::vector<wxString> m_removed;
    int m_default = kNoneRow;
};
