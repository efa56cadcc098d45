/*
 * Shows an editable field and a remove button for each rate row, and keeps m_windows and m_rows in
 * step so that one index serves both. Typed values stay in the fields until Validate copies them
 * into m_rows, which ApplyTo then uses. Buttons are told apart by identifier, because positions
 * shift when a row goes.
 */
#include "editors/TaxRatesDlg.h"

#include "core/ProjectManager.h"
#include "editors/TaxDialogLayout.h"
#include "editors/TaxEditorPrompts.h"
#include "widgets/CCustomNumericalTextCtrl.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {
const FixedDecimal kZeroRate(0, 4);
constexpr int64_t kLargestRate = 99999999;
constexpr int kRateLength = 12;
}

TaxRatesDlg::TaxRatesDlg(wxWindow *parent, const wxString &caption, const wxSize &size, ProjectManager *project)
{
    CreateTaxDialog(this, parent, ID_DIALOG, caption, size);
    const ScrolledTaxDialog layout = BuildScrolledTaxDialog(this, ID_PANEL, _("Tax Rates"), ID_HELP);
    m_panel = layout.panel;
    wxBoxSizer *box = layout.content;

    m_grid = new wxFlexGridSizer(2);
    m_grid->AddGrowableCol(0);
    m_grid->Add(new wxStaticText(m_panel, wxID_ANY, _("Define the rates you want to use for your taxes:")), 0,
                wxALL, 5);
    m_grid->Add(5, 5);
    box->Add(m_grid, 1, wxEXPAND | wxTOP | wxBOTTOM, 5);
    box->Add(new wxButton(m_panel, ID_ADD_MORE, _("Add More")), 0, wxALL, 5);

    Bind(wxEVT_BUTTON, &TaxRatesDlg::OnHelp, this, ID_HELP);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent &event) { AddRateRow(kZeroRate); event.Skip(); }, ID_ADD_MORE);

    // The rows remember the rates they were filled with.
    TaxRateRows filled;
    filled.Fill(project->GetTaxRates());
    for (const TaxRateRows::Row &row : filled.Rows())
        AddRateRow(row.value);
    // AddRateRow gave m_rows entries without originals. They are replaced by the filled rows,
    // equal in number and order, whose originals tell ApplyTo which project rates to remove or
    // replace.
    m_rows = filled;
    CentreOnScreen();
}

CCustomNumericalTextCtrl *TaxRatesDlg::Field(size_t row) const
{
    return row < m_windows.size() ? m_windows[row].field : nullptr;
}

void TaxRatesDlg::AddRateRow(const FixedDecimal &rate)
{
    // The counter does not go down when a row is removed, so a new button cannot take the
    // identifier of an earlier one.
    const int id = ID_FIRST_REMOVE + m_counter++;
    auto *field = new CCustomNumericalTextCtrl(m_panel, ID_FIRST_FIELD + static_cast<int>(m_windows.size()),
                                               kZeroRate, kLargestRate, kRateLength, wxDefaultSize, wxTE_RIGHT,
                                               "text");
    m_grid->Add(field, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto *remove = new wxBitmapButton(m_panel, id, SkinPictureOrBlank("Minus.png"), wxDefaultPosition,
                                      wxDefaultSize, wxBORDER_NONE, wxDefaultValidator, "button");
    // The button goes with its row: removed once its click is over.
    remove->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent &) { CallAfter([this, id] { RemoveRate(id); }); });
    m_grid->Add(remove, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    field->SetNumericalValue(rate);
    // Window and rate are appended together; RemoveRate and Validate rely on both having the same
    // index.
    m_windows.push_back({field, remove, id});
    m_rows.Add(rate);
    Relayout();
}

void TaxRatesDlg::RemoveRate(int buttonId)
{
    // The removal runs after the click has ended, so the row may already be gone; an unknown
    // identifier is ignored.
    const auto found = std::find_if(m_windows.begin(), m_windows.end(),
                                    [buttonId](const RowWindows &row) { return row.id == buttonId; });
    if (found == m_windows.end())
        return;
    const size_t index = static_cast<size_t>(found - m_windows.begin());
    m_rows.Remove(index);
    // The last row is kept and set to zero, just as m_rows.Remove did with its own only row.
    if (m_windows.size() == 1) {
        found->field->SetNumericalValue(kZeroRate);
        return;
    }
    // Both windows of the row have to go, or the later rows would slip by one cell in the
    // two-column sizer.
    found->remove->Destroy();
    found->field->Destroy();
    m_windows.erase(found);
    Relayout();
}

bool TaxRatesDlg::Validate()
{
    std::vector<wxString> texts;
    for (size_t i = 0; i < m_windows.size(); ++i) {
        // The comparison uses the texts as shown in the fields, while the rows get the numeric
        // values. A refused OK leaves those values in m_rows, and the next attempt writes them
        // again.
        texts.push_back(m_windows[i].field->GetValue());
        m_rows.SetValue(i, m_windows[i].field->GetNumericalValue());
    }
    if (TaxRateRows::HasEqualTexts(texts)) {
        ShowTaxWarning(_("Warning"), _("Equal values are not allowed."));
        return false;
    }
    return true;
}

void TaxRatesDlg::OnHelp(wxCommandEvent &)
{
    ShowTaxHelp(_("Tax Rates Help"),
                _("Use this area to define the various tax rates you want to apply to your cart. Once you have added "
                  "one or more locations using the Add Location tool, you can select the desired rate from the "
                  "drop-down list in the tax table."));
}

void TaxRatesDlg::Relayout()
{
    RelayoutTaxDialog(this, m_panel);
}
