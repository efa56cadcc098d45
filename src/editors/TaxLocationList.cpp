/*
 * Edits an ordered list of locations in memory, pairing each name with the project location it
 * started from. Text typed by the user and predefined lists take the same path through NewNames,
 * which splits, trims, cuts and drops duplicates before anything is inserted. The moves work on
 * positions and hand back the new ones, so that the caller can restore its selection. The project
 * changes only in Apply.
 */
#include "editors/TaxLocationList.h"

#include "core/LocationRenames.h"

#include <wx/tokenzr.h>

#include <algorithm>

void TaxLocationList::Fill(const std::vector<wxString> &locations)
{
    m_entries.clear();
    for (const wxString &location : locations)
        m_entries.push_back({location, location});
}

std::vector<wxString> TaxLocationList::Names() const
{
    std::vector<wxString> names;
    for (const Entry &entry : m_entries)
        names.push_back(entry.name);
    return names;
}

std::vector<wxString> TaxLocationList::NewNames(const wxString &answer, size_t skipped) const
{
    std::vector<wxString> names;
    // A name counts as listed when another entry has it or when an earlier piece of the same
    // answer had it, so "Ohio|ohio" yields one name.
    const auto listed = [&](const wxString &name) {
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (i != skipped && m_entries[i].name.IsSameAs(name, false))
                return true;
        return std::any_of(names.begin(), names.end(), [&](const wxString &n) { return n.IsSameAs(name, false); });
    };
    // This mode skips empty pieces, so "A||B|" gives just A and B.
    wxStringTokenizer pieces(answer, "|", wxTOKEN_STRTOK);
    while (pieces.HasMoreTokens()) {
        wxString name = pieces.GetNextToken();
        name.Trim(true);
        // Cutting comes before the duplicate test, so two long names that differ only after the
        // 50th character count as one.
        name.Truncate(kLongestName);
        if (!name.empty() && !listed(name))
            names.push_back(name);
    }
    return names;
}

size_t TaxLocationList::Add(const wxString &answer, size_t after)
{
    const std::vector<wxString> names = NewNames(answer, wxString::npos);
    if (names.empty())
        return wxString::npos;
    // The index npos is past any entry and so means the end. With three entries, after = 0 puts
    // the block at 1.
    const size_t at = after < m_entries.size() ? after + 1 : m_entries.size();
    for (size_t i = 0; i < names.size(); ++i)
        m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(at + i), {names[i], wxString()});
    return at;
}

void TaxLocationList::Rename(size_t entry, const wxString &answer)
{
    if (entry >= m_entries.size())
        return;
    // The entry itself is left out of the comparison, so a rename may change nothing but letter
    // case. An answer without a new name leaves the entry as it was.
    const std::vector<wxString> names = NewNames(answer, entry);
    for (size_t i = 0; i < names.size(); ++i) {
        // Only the name is replaced; the kept origin is what lets Apply report a rename. The
        // further names have no origin and count as new.
        if (i == 0)
            m_entries[entry].name = names[0];
        else
            m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(entry + i), {names[i], wxString()});
    }
}

void TaxLocationList::AddList(const std::vector<wxString> &names)
{
    wxString answer;
    for (const wxString &name : names)
        answer << name << "|";
    Add(answer, wxString::npos);
}

std::vector<size_t> TaxLocationList::MoveUp(const std::vector<size_t> &selected)
{
    std::vector<size_t> sorted = selected;
    std::sort(sorted.begin(), sorted.end());
    std::vector<size_t> after;
    for (size_t index : sorted) {
        // Going upwards from the top, a neighbour that could not move blocks the next one. With 0,
        // 1 and 3 selected, 0 and 1 stay and 3 moves to 2. For index 0 the subtraction wraps, but
        // the index > 0 test below keeps it from being swapped.
        const bool aboveSelected = std::find(after.begin(), after.end(), index - 1) != after.end();
        if (index > 0 && index < m_entries.size() && !aboveSelected) {
            std::swap(m_entries[index - 1], m_entries[index]);
            after.push_back(index - 1);
        } else {
            after.push_back(index);
        }
    }
    return after;
}

std::vector<size_t> TaxLocationList::MoveDown(const std::vector<size_t> &selected)
{
    std::vector<size_t> sorted = selected;
    // Working from the bottom lets a selected block move down without its entries swapping with
    // each other.
    std::sort(sorted.rbegin(), sorted.rend());
    std::vector<size_t> after;
    for (size_t index : sorted) {
        const bool belowSelected = std::find(after.begin(), after.end(), index + 1) != after.end();
        if (index + 1 < m_entries.size() && !belowSelected) {
            std::swap(m_entries[index], m_entries[index + 1]);
            after.push_back(index + 1);
        } else {
            after.push_back(index);
        }
    }
    std::sort(after.begin(), after.end());
    return after;
}

TaxLocationList::DeleteCheck TaxLocationList::CanDelete(const std::vector<size_t> &selected) const
{
    // A single entry gives KeepOne even with nothing selected, so the user is told why it cannot
    // go.
    if (m_entries.size() == 1 || selected.size() >= m_entries.size())
        return KeepOne;
    return selected.empty() ? NothingSelected : MayDelete;
}

void TaxLocationList::Delete(std::vector<size_t> selected)
{
    // The highest index goes first, so that erasing one entry does not shift those still to be
    // erased.
    std::sort(selected.rbegin(), selected.rend());
    for (size_t index : selected)
        if (index < m_entries.size())
            m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
}

int TaxLocationList::Apply(ProjectManager *project) const
{
    std::vector<LocationRename> list;
    for (const Entry &entry : m_entries)
        list.push_back({entry.name, entry.origin});
    return UpdateRenamedLocations(*project, list);
}
