/*
 * Lets the user edit category names and pick a default in a scrolled grid of rows. Two lists run
 * in parallel, m_windows with the controls and m_rows with the data, and an index means the same
 * row in both, so adding and removing touch the two together. Typing changes only the controls;
 * Collect copies the texts and the chosen radio into m_rows when Rows is called, as Validate and
 * ApplyTo do. RemoveCategory finds its row by button id because positions shift.
 */
#include "editors/TaxCategoriesDlg.h"

#include "core/ProjectManager.h"
#include "editors/TaxDialogLayout.h"
#include "editors/TaxEditorPrompts.h"
#include "widgets/CCustomTextCtrlThreeClick.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

TaxCategoriesDlg::TaxCategoriesDlg(wxWindow *parent, const wxString &caption, const wxSize &size,
                                   ProjectManager *project)
{
    CreateTaxDialog(this, parent, ID_DIALOG, caption, size);
    const ScrolledTaxDialog layout = BuildScrolledTaxDialog(this, ID_PANEL, _("Categories"), ID_HELP);
    m_panel = layout.panel;

    // Three columns, for the default radio, the name and the remove button, with the name taking
    // the spare width. The 75 pixel spacer sets a least width for the first column; the "None"
    // grid below has the same one, so its radio lines up with those of the rows.
    m_grid = new wxFlexGridSizer(3);
    m_grid->AddGrowableCol(1);
    m_grid->Add(75, 1);
    m_grid->Add(5, 1);
    m_grid->Add(5, 1);
    m_grid->Add(new wxStaticText(m_panel, wxID_ANY, _("Default:")), 0, wxALL, 5);
    m_grid->Add(new wxStaticText(m_panel, wxID_ANY, _("Description:")), 0, wxALL, 5);
    m_grid->Add(5, 5);
    layout.content->Add(m_grid, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);
    // First of the radio group: the rows' buttons, made after it, join it.
    m_none = new wxRadioButton(m_panel, ID_NONE, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP,
                               wxDefaultValidator, "radioButton");
    auto *fixed = new wxFlexGridSizer(3);
    fixed->AddGrowableCol(1);
    fixed->Add(m_none, 0, wxALIGN_CENTER | wxALL, 5);
    fixed->Add(new wxStaticText(m_panel, wxID_ANY, _("None")), 1, wxEXPAND | wxALL, 5);
    fixed->Add(5, 5);
    fixed->Add(75, 5);
    layout.content->Add(fixed, 0, wxEXPAND);
    layout.content->Add(new wxButton(m_panel, ID_ADD_MORE, _("Add More")), 0, wxALL, 5);

    Bind(wxEVT_BUTTON, &TaxCategoriesDlg::OnHelp, this, ID_HELP);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent &event) { AddCategoryRow(wxString(), false); event.Skip(); },
         ID_ADD_MORE);

    // The rows remember the categories they were filled with.
    ShopSettingsRecord shop;
    // The project must not be null. It is read here and not kept, so ApplyTo is given one again.
    project->GetProject(shop);
    TaxCategoryRows filled;
    filled.Fill(shop.taxcategories, shop.defaulttaxcategory);
    for (size_t i = 0; i < filled.Rows().size(); ++i)
        AddCategoryRow(filled.Rows()[i].text, static_cast<int>(i) == filled.DefaultRow());
    // DefaultRow is kNoneRow when no row's name matched the shop's default, and "None" is then the
    // chosen button.
    m_none->SetValue(filled.DefaultRow() == TaxCategoryRows::kNoneRow);
    // AddCategoryRow has put rows without an original into m_rows. Replacing them with filled,
    // which has the same rows in the same order, brings in the originals; without them Renames
    // would list nothing and Apply would remove no category.
    m_rows = filled;
    CentreOnScreen();
}

// Null for a row that does not exist. An index holds only until a row above it is removed.
CCustomTextCtrlThreeClick *TaxCategoriesDlg::Field(size_t row) const
{
    return row < m_windows.size() ? m_windows[row].field : nullptr;
}

wxRadioButton *TaxCategoriesDlg::Radio(size_t row) const
{
    return row < m_windows.size() ? m_windows[row].radio : nullptr;
}

void TaxCategoriesDlg::AddCategoryRow(const wxString &text, bool isDefault)
{
    // The counter never goes back, so an id is not used twice: after rows 10600 and 10601,
    // removing the first and adding another gives 10602. A delayed removal for a row already gone
    // then finds nothing and cannot hit a newer row.
    const int id = ID_FIRST_REMOVE + m_counter++;
    auto *radio = new wxRadioButton(m_panel, ID_ROW_RADIO, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "radioButton");
    radio->SetValue(isDefault);
    m_grid->Add(radio, 0, wxALIGN_CENTER | wxALL, 5);
    auto *field = new CCustomTextCtrlThreeClick(m_panel, ID_ROW_TEXT, text, wxDefaultSize, 0, "text");
    m_grid->Add(field, 1, wxEXPAND | wxALL, 5);
    auto *remove = new wxBitmapButton(m_panel, id, SkinPictureOrBlank("Minus.png"), wxDefaultPosition,
                                      wxDefaultSize, wxBORDER_NONE, wxDefaultValidator, "button");
    // The button goes with its row: removed once its click is over.
    remove->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent &) { CallAfter([this, id] { RemoveCategory(id); }); });
    m_grid->Add(remove, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    m_windows.push_back({radio, field, remove, id});
    m_rows.Add(text);
    RelayoutTaxDialog(this, m_panel);
}

void TaxCategoriesDlg::RemoveCategory(int buttonId)
{
    const auto found = std::find_if(m_windows.begin(), m_windows.end(),
                                    [buttonId](const RowWindows &row) { return row.id == buttonId; });
    if (found == m_windows.end())
        return;
    // The data decides first: when Remove refuses, no window has been touched yet.
    if (!m_rows.Remove(static_cast<size_t>(found - m_windows.begin()))) {
        ShowTaxWarning(_("Tax Categories"), _("You need to have at least one tax category defined."));
        return;
    }
    // Read before Destroy, after which the controls must not be used. A destroyed window also
    // leaves its sizer, so all three cells of the row go and the later rows keep their columns.
    const bool wasDefault = found->radio->GetValue();
    found->remove->Destroy();
    found->field->Destroy();
    found->radio->Destroy();
    m_windows.erase(found);
    // Without this the radio group would be left with no button chosen.
    if (wasDefault)
        m_none->SetValue(true);
    RelayoutTaxDialog(this, m_panel);
}

// Starts from "None", so that choice needs no test of its own: a row's radio, if set, overrides
// it.
void TaxCategoriesDlg::Collect()
{
    m_rows.SetDefaultRow(TaxCategoryRows::kNoneRow);
    for (size_t i = 0; i < m_windows.size(); ++i) {
        m_rows.SetText(i, m_windows[i].field->GetValue());
        if (m_windows[i].radio->GetValue())
            m_rows.SetDefaultRow(static_cast<int>(i));
    }
}

// Collects afresh on each call; the reference shows later edits only after another call.
const TaxCategoryRows &TaxCategoriesDlg::Rows()
{
    Collect();
    return m_rows;
}

// wxDialog calls this when OK is pressed, and false keeps the dialog open so that the names can be
// corrected.
bool TaxCategoriesDlg::Validate()
{
    switch (Rows().Validate()) {
    case TaxCategoryRows::EqualValues:
        ShowTaxWarning(_("Warning"), _("Equal values are not allowed."));
        return false;
    case TaxCategoryRows::EmptyValues:
        ShowTaxWarning(_("Warning"), _("Empty values are not allowed."));
        return false;
    case TaxCategoryRows::Fine:
        break;
    }
    return true;
}

void TaxCategoriesDlg::OnHelp(wxCommandEvent &)
{
    ShowTaxHelp(_("Tax Categories Help"),
                _("Use this area to configure additional tax specifications. This is helpful if the products you are "
                  "selling have different tax rates (e.g. food, merchandise, alcohol, etc.). For example, if your "
                  "shop contains homemade cookies and crafts, you would use this area to configure the rates for "
                  "these two different categories (food and merchandise)."));
}
