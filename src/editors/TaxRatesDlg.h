#pragma once
// The tax rates dialog: one numeric field per rate of the shop (the closing zero rate left out),
// each with a remove button. Nothing reaches the project before OK; the caller then applies the
// rows with ApplyTo and rebuilds its grid.
#include "editors/TaxRateRows.h"

#include <wx/dialog.h>

class CCustomNumericalTextCtrl;
class ProjectManager;
class wxFlexGridSizer;
class wxScrolledWindow;

class TaxRatesDlg : public wxDialog
{
public:
    enum { ID_DIALOG = 10008, ID_ADD_MORE = 10005, ID_PANEL = 10006, ID_HELP = 10012, ID_FIRST_FIELD = 10100,
           ID_FIRST_REMOVE = 10300 };

    TaxRatesDlg(wxWindow *parent, const wxString &caption, const wxSize &size, ProjectManager *project);

    const TaxRateRows &Rows() const { return m_rows; }
    CCustomNumericalTextCtrl *Field(size_t row) const;
    // Removes the rates of removed and zeroed rows, then hands the rest to the project.
    int ApplyTo(ProjectManager *project) const { return m_rows.Apply(project); }

    void AddRateRow(const FixedDecimal &rate);
    // The remove button's action on the row with that identifier.
    void RemoveRate(int buttonId);
    // OK's check (the dialog's OK runs it): false, with the warning, when two rows show the same
    // text; otherwise the rows take the fields' values.
    bool Validate() override;

private:
    struct RowWindows
    {
        CCustomNumericalTextCtrl *field;
        wxWindow *remove;
        int id;
    };
    void OnHelp(wxCommandEvent &event);
    void Relayout();

    wxScrolledWindow *m_panel;
    wxFlexGridSizer *m_grid;
    TaxRateRows m_rows;
    std::vector<RowWindows> m_windows;
    int m_counter = 0;
};
