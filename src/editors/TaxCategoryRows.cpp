/*
 * Keeps an editable list of names apart from the project and works out what to change there. Fill
 * sets the originals, the edits change the texts, m_removed and m_default, and Apply takes the
 * removals from Renames and the new list from Names. A row without an original was made in the
 * dialog, so the project has nothing to remove for it.
 */
#include "editors/TaxCategoryRows.h"

#include "core/ProjectManager.h"
#include "foundation/ResultCodes.h"

#include <wx/intl.h>

void TaxCategoryRows::Fill(const std::vector<wxString> &categories, const wxString &defaultName)
{
    m_rows.clear();
    m_removed.clear();
    m_default = kNoneRow;
    // Written as i + 1 so that an empty list does not underflow. "Food", "Books", "None" with the
    // default "Books" gives two rows and default 1; of equal names the first wins.
    for (size_t i = 0; i + 1 < categories.size(); ++i) {
        if (m_default == kNoneRow && categories[i] == defaultName)
            m_default = static_cast<int>(m_rows.size());
        m_rows.push_back({categories[i], categories[i]});
    }
    if (m_rows.empty())
        Add();
}

void TaxCategoryRows::Add(const wxString &text)
{
    m_rows.push_back({std::nullopt, text});
}

void TaxCategoryRows::SetText(size_t row, const wxString &text)
{
    if (row < m_rows.size())
        m_rows[row].text = text;
}

bool TaxCategoryRows::Remove(size_t row)
{
    if (row >= m_rows.size() || m_rows.size() == 1)
        return false;
    // A row added in the dialog has no original and goes without a trace.
    if (m_rows[row].original)
        m_removed.push_back(*m_rows[row].original);
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(row));
    const int removed = static_cast<int>(row);
    // The default follows its row: with default 2, removing row 0 makes it 1.
    if (m_default == removed)
        m_default = kNoneRow;
    else if (m_default > removed)
        --m_default;
    return true;
}

TaxCategoryRows::Check TaxCategoryRows::Validate() const
{
    // Two blank rows count as equal, while one blank row beside a named one passes.
    for (size_t i = 0; i < m_rows.size(); ++i)
        for (size_t j = i + 1; j < m_rows.size(); ++j)
            if (m_rows[i].text == m_rows[j].text)
                return EqualValues;
    return Names().empty() ? EmptyValues : Fine;
}

std::vector<wxString> TaxCategoryRows::Names() const
{
    std::vector<wxString> names;
    for (const Row &row : m_rows)
        if (!row.text.empty())
            names.push_back(row.text);
    return names;
}

wxString TaxCategoryRows::DefaultName(const wxString &none) const
{
    // SetDefaultRow stores its number unchecked, so the upper end is tested here.
    if (m_default == kNoneRow || m_default >= static_cast<int>(m_rows.size()) || m_rows[m_default].text.empty())
        return none;
    return m_rows[m_default].text;
}

int TaxCategoryRows::Apply(ProjectManager *project) const
{
    // With "Food" removed, "Books" now "Print" and "Wine" new, the project is left with "Books"
    // and is then given "Print", "Wine". The default is set by its new name, so it follows the
    // update and is skipped if that fails.
    for (const auto &[original, now] : Renames())
        if (now.empty())
            project->RemoveTaxCategory(original);
    // What is left of the project's list are the originals of the kept rows, in row order, and
    // rows made in the dialog come after them: the positions line up.
    const int rc = project->UpdateTaxCategory(Names());
    return rc != WL_OK ? rc : project->SetDefaultCategoryName(DefaultName(_("None")));
}

std::vector<std::pair<wxString, wxString>> TaxCategoryRows::Renames() const
{
    std::vector<std::pair<wxString, wxString>> renames;
    for (const wxString &removed : m_removed)
        renames.emplace_back(removed, wxString());
    for (const Row &row : m_rows)
        if (row.original)
            renames.emplace_back(*row.original, row.text);
    return renames;
}
