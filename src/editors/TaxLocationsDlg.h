#pragma once
// The Location Manager: the shop's ordered list of locations, with names added ("|" between
// several), renamed, moved, deleted and taken from the predefined lists. Nothing reaches the
// project before OK; both grids then apply it with ApplyTo, which keeps a renamed location's rates
// and prices.
#include "editors/TaxLocationList.h"

#include <wx/dialog.h>

class ProjectManager;
class wxComboBox;
class wxListBox;

class TaxLocationsDlg : public wxDialog
{
public:
    enum { ID_DIALOG = 10010, ID_HELP = 10011, ID_LIST = 10015, ID_LISTS = 10019, ID_ADD_LIST = 10020 };

    TaxLocationsDlg(wxWindow *parent, const wxString &caption, const wxSize &size, ProjectManager *project);

    const TaxLocationList &List() const { return m_list; }
    wxListBox *ListBox() const { return m_box; }
    wxComboBox *Lists() const { return m_lists; }
    int ApplyTo(ProjectManager *project) const { return m_list.Apply(project); }

    // What the buttons do once the user has answered.
    void AddNames(const wxString &answer);
    void RenameEntry(size_t entry, const wxString &answer);
    void MoveUp();
    void MoveDown();
    // Refuses to delete every entry; asks before deleting.
    void DeleteSelected();
    void AddPredefinedList();
    // OK's check: at least one location.
    bool Validate() override;

private:
    std::vector<size_t> Selection() const;
    // Shows the list again with the given entries selected.
    void ShowEntries(const std::vector<size_t> &selected);
    wxWindow *PictureButton(const wxString &picture, const wxString &tip, void (TaxLocationsDlg::*action)());
    void OnAskName();
    void OnRename(wxCommandEvent &event);
    void OnListKeyUp(wxKeyEvent &event);
    void OnHelp(wxCommandEvent &event);

    wxListBox *m_box;
    wxComboBox *m_lists;
    TaxLocationList m_list;
    std::vector<std::vector<wxString>> m_predefined;
};
