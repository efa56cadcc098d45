#pragma once
// The dialog of the products grid's field sets ("reports"): a list of the named sets with add and
// delete buttons, and one box per product field. Ticking a box changes the selected set at once,
// in the dialog's own copy; the project gets the sets only from SaveToProject. Made once and
// reused: every opening starts with LoadFromProject.
#include <wx/dialog.h>

#include <map>
#include <vector>

class ISkinClient;
class wxBitmapButton;
class wxCheckBox;
class wxChoice;

class GridSettingsDlg : public wxDialog
{
public:
    enum { ID_DIALOG = 10000, ID_REPORTS = 10001, ID_ADD = 10002, ID_DELETE = 10003, ID_FIRST_BOX = 10100 };
    using FieldSets = std::map<wxString, std::vector<int>>;

    GridSettingsDlg(wxWindow *parent, const wxString &title, const wxSize &size);

    // The add and delete pictures from the skin; false, neither set, when one is missing.
    bool InitBitmaps(ISkinClient *skin);
    bool LoadFromProject();
    bool SaveToProject();
    // The field numbers of the cleared boxes, in the grid's column order.
    std::vector<int> GetHiddenColumns();

    // The box of a field number (1 to 37), null for any other.
    wxCheckBox *Box(int field) const;
    wxChoice *ReportList() const { return m_reports; }
    const FieldSets &Sets() const { return m_sets; }

    // What the add and delete buttons do once a name was typed or the deletion confirmed.
    bool AddSet(const wxString &name);
    void DeleteSelectedSet();

private:
    void CreateControls();
    void ConnectFieldBoxes();
    void ApplyFields(const std::vector<int> &fields, bool value);
    void SetAllFields(bool value);
    // The boxes of the selected set, or every box ticked when none is selected.
    void ShowSelectedSet();
    void StoreCurrentSet();
    void OnSetSelected(wxCommandEvent &event);
    void OnAddSet(wxCommandEvent &event);
    void OnDeleteSet(wxCommandEvent &event);
    void OnFieldClicked(wxCommandEvent &event);

    wxChoice *m_reports = nullptr;
    wxBitmapButton *m_add = nullptr;
    wxBitmapButton *m_delete = nullptr;
    std::map<int, wxCheckBox *> m_boxes;
    FieldSets m_sets;
    std::vector<int> m_hidden;
};
