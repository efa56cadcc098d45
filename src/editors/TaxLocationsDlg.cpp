/*
 * Lets the user edit the shop's locations in a list box that mirrors m_list, a working copy filled
 * from the project. An action reads the selected positions, changes m_list and calls ShowEntries,
 * which rebuilds the box from it; positions in the box and in m_list must therefore stay the same.
 * The mouse and keyboard handlers ask for any text first and then call the public actions, which
 * do the change. Validate keeps the dialog open while the list is empty, and the project is
 * written only through ApplyTo.
 */
#include "editors/TaxLocationsDlg.h"

#include "core/ProjectManager.h"
#include "editors/TaxDialogLayout.h"
#include "editors/TaxEditorPrompts.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

TaxLocationsDlg::TaxLocationsDlg(wxWindow *parent, const wxString &caption, const wxSize &size,
                                 ProjectManager *project)
{
    // The dialog window has to exist before controls can be made as its children, so this comes
    // first.
    CreateTaxDialog(this, parent, ID_DIALOG, caption, size);
    auto *top = new wxBoxSizer(wxVERTICAL);
    top->Add(TaxTitleLine(this, _("Location Manager"), ID_HELP), 0, wxEXPAND | wxALL, 5);

    auto *middle = new wxBoxSizer(wxHORIZONTAL);
    auto *left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, _("Location:")), 0, wxALL, 5);
    // Extended selection allows several entries to be moved or deleted at once. The box is not
    // sorted, because its order is the order of the locations.
    m_box = new wxListBox(this, ID_LIST, wxDefaultPosition, wxSize(150, 150), 0, nullptr,
                          wxLB_EXTENDED | wxLB_ALWAYS_SB);
    left->Add(m_box, 1, wxEXPAND | wxALL, 5);
    middle->Add(left, 1, wxEXPAND | wxALL, 5);
    auto *buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(PictureButton("arrow_up.png", _("Move Up"), &TaxLocationsDlg::MoveUp), 0, wxALL, 5);
    buttons->Add(PictureButton("arrow_down.png", _("Move Down"), &TaxLocationsDlg::MoveDown), 0, wxALL, 5);
    buttons->Add(PictureButton("Minus.png", _("Delete Location"), &TaxLocationsDlg::DeleteSelected), 0, wxALL, 5);
    buttons->Add(PictureButton("More.png", _("Add Location"), &TaxLocationsDlg::OnAskName), 0, wxALL, 5);
    middle->Add(buttons, 0, wxALL, 5);
    top->Add(middle, 1, wxEXPAND | wxALL, 5);

    auto *lists = new wxFlexGridSizer(2);
    lists->Add(new wxStaticText(this, wxID_ANY, _("Predefined Lists:")), 0, wxALL, 5);
    lists->Add(5, 5);
    m_lists = new wxComboBox(this, ID_LISTS, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY);
    lists->Add(m_lists, 0, wxALL, 5);
    lists->Add(new wxButton(this, ID_ADD_LIST, _("Add to List")), 0, wxALL, 5);
    top->Add(lists, 0, wxALL, 5);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    SetSizer(top);

    Bind(wxEVT_BUTTON, &TaxLocationsDlg::OnHelp, this, ID_HELP);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent &event) { AddPredefinedList(); event.Skip(); }, ID_ADD_LIST);
    m_box->Bind(wxEVT_LISTBOX_DCLICK, &TaxLocationsDlg::OnRename, this);
    // Delete and Ctrl+A are handled on the list box itself, so they act only while it has the
    // focus.
    m_box->Bind(wxEVT_KEY_UP, &TaxLocationsDlg::OnListKeyUp, this);

    // A missing help picture leaves the lists and the locations in place.
    for (const auto &[name, locations] : project->GetAvailableLocations()) {
        // The combo box and m_predefined grow together, so the position chosen in one finds the
        // locations in the other. Sorting the combo box would break that.
        m_lists->Append(name);
        m_predefined.push_back(locations);
    }
    if (!m_predefined.empty())
        m_lists->SetSelection(0);
    m_list.Fill(project->GetLocations());
    ShowEntries(std::vector<size_t>());

    GetSizer()->SetSizeHints(this);
    CentreOnScreen();
}

wxWindow *TaxLocationsDlg::PictureButton(const wxString &picture, const wxString &tip,
                                         void (TaxLocationsDlg::*action)())
{
    auto *button = new wxStaticBitmap(this, wxID_ANY, SkinPictureOrBlank(picture));
    button->SetToolTip(tip);
    // The picture is a static bitmap and sends no button event, so the release of the left mouse
    // button runs the action.
    button->Bind(wxEVT_LEFT_UP, [this, action](wxMouseEvent &event) {
        (this->*action)();
        event.Skip();
    });
    return button;
}

std::vector<size_t> TaxLocationsDlg::Selection() const
{
    wxArrayInt chosen;
    m_box->GetSelections(chosen);
    std::vector<size_t> selected;
    for (int index : chosen)
        selected.push_back(static_cast<size_t>(index));
    // AddNames takes the front element as the topmost selected entry, so the order has to be
    // ascending.
    std::sort(selected.begin(), selected.end());
    return selected;
}

void TaxLocationsDlg::ShowEntries(const std::vector<size_t> &selected)
{
    wxArrayString names;
    for (const wxString &name : m_list.Names())
        names.push_back(name);
    // Replacing the items drops the box's selection, so it is set again below; positions past the
    // end are ignored.
    m_box->Set(names);
    for (size_t index : selected)
        if (index < names.size())
            m_box->SetSelection(static_cast<int>(index));
}

void TaxLocationsDlg::AddNames(const wxString &answer)
{
    const std::vector<size_t> selected = Selection();
    // The new names go below the topmost selected entry, or to the end when nothing is selected.
    m_list.Add(answer, selected.empty() ? wxString::npos : selected.front());
    ShowEntries(selected);
}

void TaxLocationsDlg::RenameEntry(size_t entry, const wxString &answer)
{
    m_list.Rename(entry, answer);
    // The first name of the answer takes over this position, so the renamed entry stays selected
    // even when further names were inserted after it.
    ShowEntries({entry});
}

void TaxLocationsDlg::MoveUp()
{
    // The selection is read before the box is rebuilt, and the returned positions follow the moved
    // entries, so repeated clicks carry the same entries further up.
    ShowEntries(m_list.MoveUp(Selection()));
}

void TaxLocationsDlg::MoveDown()
{
    ShowEntries(m_list.MoveDown(Selection()));
}

void TaxLocationsDlg::DeleteSelected()
{
    const std::vector<size_t> selected = Selection();
    // The check comes before the question, so the user is not asked to confirm a deletion that
    // would be refused. With nothing selected the action ends silently.
    switch (m_list.CanDelete(selected)) {
    case TaxLocationList::KeepOne:
        ShowTaxWarning(_("Warning"), _("You need to have at least one location defined."));
        break;
    case TaxLocationList::MayDelete:
        if (AskTaxQuestion(_("Are you sure you want to delete the selected locations?"))) {
            m_list.Delete(selected);
            // The old positions mean nothing after the deletion, so nothing is selected.
            ShowEntries(std::vector<size_t>());
        }
        break;
    case TaxLocationList::NothingSelected:
        break;
    }
}

void TaxLocationsDlg::AddPredefinedList()
{
    const int chosen = m_lists->GetSelection();
    // With no predefined lists the selection is -1, which must not be used as an index.
    if (chosen < 0 || static_cast<size_t>(chosen) >= m_predefined.size())
        return;
    m_list.AddList(m_predefined[static_cast<size_t>(chosen)]);
    // The names were appended at the end, so the positions selected before still point at the same
    // entries.
    ShowEntries(Selection());
}

// wxDialog calls this when OK is pressed; returning false leaves the dialog open.
bool TaxLocationsDlg::Validate()
{
    if (m_list.IsValid())
        return true;
    ShowTaxWarning(_("Warning"), _("You need to have at least one location defined."));
    return false;
}

void TaxLocationsDlg::OnAskName()
{
    wxTextEntryDialog ask(this,
                          _("Enter a name for a new location. You can use \"|\" as a separator (e.g. Alabama|Other "
                            "State|Outside USA)."),
                          _("Enter Name"), wxString(), wxOK | wxCANCEL | wxCENTRE);
    if (ask.ShowModal() == wxID_OK)
        AddNames(ask.GetValue());
}

void TaxLocationsDlg::OnRename(wxCommandEvent &event)
{
    const int entry = event.GetSelection();
    if (entry < 0)
        return;
    // The current name is offered for editing. Confirming it unchanged does no harm, because an
    // entry is not compared with itself.
    wxTextEntryDialog ask(this, _("Edit name for location"), _("Enter Name"), m_box->GetString(entry),
                          wxOK | wxCANCEL | wxCENTRE);
    if (ask.ShowModal() == wxID_OK)
        RenameEntry(static_cast<size_t>(entry), ask.GetValue());
    event.Skip();
}

void TaxLocationsDlg::OnListKeyUp(wxKeyEvent &event)
{
    if (event.ControlDown() && event.GetKeyCode() == 'A') {
        // Only the box's selection changes here, so the list is not rebuilt.
        for (unsigned i = 0; i < m_box->GetCount(); ++i)
            m_box->SetSelection(static_cast<int>(i));
    } else if (event.GetKeyCode() == WXK_DELETE) {
        DeleteSelected();
    }
    event.Skip();
}

void TaxLocationsDlg::OnHelp(wxCommandEvent &)
{
    ShowTaxHelp(_("Location Help"),
                _("Use this area to select the locations you want to configure specific taxes for. We have included "
                  "a few predefined lists of countries and U.S. states to help you get started. Click the green plus "
                  "sign icon to add a custom name. You will be able to customize the tax rates for each location "
                  "individually in the tax table."));
}
