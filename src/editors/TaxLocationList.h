#pragma once
// The list of the locations dialog: adding names ("|" between several), renaming, moving, deleting
// and adding predefined lists. Each entry remembers the location it was filled with, so that a
// renamed location keeps its rates and shipping prices; no name is listed twice, compared
// without regard to letter case.
#include <wx/string.h>

#include <vector>

class ProjectManager;

class TaxLocationList
{
public:
    static constexpr size_t kLongestName = 50;
    enum DeleteCheck { NothingSelected, KeepOne, MayDelete };

    struct Entry
    {
        wxString name;
        // The project's location it was filled with; empty for a new one.
        wxString origin;
    };

    void Fill(const std::vector<wxString> &locations);
    const std::vector<Entry> &Entries() const { return m_entries; }
    std::vector<wxString> Names() const;

    // Adds the new names of an answer as a block after the entry (at the end for npos); returns
    // where the first one went, or npos when none was new.
    size_t Add(const wxString &answer, size_t after);
    // The answer's first new name replaces the entry, further ones follow it.
    void Rename(size_t entry, const wxString &answer);
    // Appends the names not listed yet.
    void AddList(const std::vector<wxString> &names);
    // Moves each selected entry one place, a selected neighbour or the edge stopping it; returns
    // the selection afterwards (ascending).
    std::vector<size_t> MoveUp(const std::vector<size_t> &selected);
    std::vector<size_t> MoveDown(const std::vector<size_t> &selected);
    DeleteCheck CanDelete(const std::vector<size_t> &selected) const;
    void Delete(std::vector<size_t> selected);

    // OK's check: at least one location.
    bool IsValid() const { return !m_entries.empty(); }
    // Renames the project's locations, then makes the list the project's.
    int Apply(ProjectManager *project) const;

private:
    // The answer's pieces, trailing blanks removed and cut to the longest name, leaving out those
    // listed (but the entry skipped) or met before.
    std::vector<wxString> NewNames(const wxString &answer, size_t skipped) const;

    std::vector<Entry> m_entries;
};
