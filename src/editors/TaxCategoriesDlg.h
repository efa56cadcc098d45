#pragma once
// The tax categories dialog: one row per category of the shop (the closing "None" left out), each
// a default radio button, a name field and a remove button, and the fixed "None" radio. Nothing
// reaches the project before OK; the caller then applies the rows with ApplyTo.
#include "editors/TaxCategoryRows.h"

#include <wx/dialog.h>

class CCustomTextCtrlThreeClick;
class ProjectManager;
class wxFlexGridSizer;
class wxRadioButton;
class wxScrolledWindow;

class TaxCategoriesDlg : public wxDialog
{
public:
    enum { ID_DIALOG = 10009, ID_PANEL = 10004, ID_HELP = 10012, ID_ADD_MORE = 10007, ID_NONE = 10017,
           ID_ROW_RADIO = 10500, ID_ROW_TEXT = 10400, ID_FIRST_REMOVE = 10600 };

    TaxCategoriesDlg(wxWindow *parent, const wxString &caption, const wxSize &size, ProjectManager *project);

    // The rows with the fields' texts and the chosen default.
    const TaxCategoryRows &Rows();
    CCustomTextCtrlThreeClick *Field(size_t row) const;
    wxRadioButton *Radio(size_t row) const;
    wxRadioButton *NoneRadio() const { return m_none; }
    int ApplyTo(ProjectManager *project) { return Rows().Apply(project); }

    void AddCategoryRow(const wxString &text, bool isDefault);
    // The remove button's action: the only row stays, with a warning.
    void RemoveCategory(int buttonId);
    // OK's check: equal names, then no name at all, are refused with a warning.
    bool Validate() override;

private:
    struct RowWindows
    {
        wxRadioButton *radio;
        CCustomTextCtrlThreeClick *field;
        wxWindow *remove;
        int id;
    };
    void OnHelp(wxCommandEvent &event);
    void Collect();

    wxScrolledWindow *m_panel;
    wxFlexGridSizer *m_grid;
    wxRadioButton *m_none;
    TaxCategoryRows m_rows;
    std::vector<RowWindows> m_windows;
    int m_counter = 0;
};
