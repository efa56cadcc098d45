/*
 * Works on a copy of the field sets that LoadFromProject fetches and SaveToProject writes back, so
 * changes made in between stay in the dialog. The name selected in the list is the key to its set:
 * StoreCurrentSet files the ticked boxes under it, and ShowSelectedSet goes the other way. Setting
 * a box or a list selection from code raises no event, so code that moves the selection must
 * itself bring the boxes and the set into line. Fixed field tables drive both the layout and the
 * order of the results.
 */
#include "editors/GridSettingsDlg.h"

#include "core/ProjectManager.h"
#include "editors/EditorWarning.h"
#include "widgets/ISkinClient.h"
#include "widgets/MainWindowLink.h"
#include "widgets/WarningDialog.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textdlg.h>

namespace {
struct FieldBox
{
    // Untranslated, since wxTRANSLATE only marks the text for the message catalogue;
    // CreateControls translates it.
    const char *label;
    int field;
};
struct FieldGroup
{
    const char *title;
    std::vector<FieldBox> boxes;
};

// The boxes as the dialog shows them; the numbers are the grid's columns and the CSV columns.
const std::vector<FieldGroup> &FieldGroups()
{
    // Every number in the two order tables below needs a box here, because GetHiddenColumns and
    // StoreCurrentSet rely on Box finding one. The groups hold 1 to 37 without gaps or repeats.
    static const std::vector<FieldGroup> groups = {
        {wxTRANSLATE("Information"),
         {{wxTRANSLATE("Title"), 1},
          {wxTRANSLATE("Short description"), 4},
          {wxTRANSLATE("Long description"), 5},
          {wxTRANSLATE("Weight"), 8},
          {wxTRANSLATE("Weight units"), 9},
          {wxTRANSLATE("Show weight"), 10},
          {wxTRANSLATE("Meta keywords"), 6},
          {wxTRANSLATE("Meta description"), 7},
          {wxTRANSLATE("Upload"), 12},
          {wxTRANSLATE("Featured"), 11},
          {wxTRANSLATE("Categories"), 2},
          {wxTRANSLATE("Parent categories"), 3}}},
        {wxTRANSLATE("Pricing"),
         {{wxTRANSLATE("Retail price"), 13},
          {wxTRANSLATE("Discount"), 14},
          {wxTRANSLATE("Apply as percentage"), 15},
          {wxTRANSLATE("Tax"), 16},
          {wxTRANSLATE("Shipping"), 17},
          {wxTRANSLATE("Handling"), 18},
          {wxTRANSLATE("Default shipping"), 19}}},
        {wxTRANSLATE("Quantity"),
         {{wxTRANSLATE("Type of quantity"), 26},
          {wxTRANSLATE("Default quantity"), 27},
          {wxTRANSLATE("Minimum range"), 28},
          {wxTRANSLATE("Maximum range"), 29},
          {wxTRANSLATE("Inventory units"), 30},
          {wxTRANSLATE("Store remaining units"), 31},
          {wxTRANSLATE("Show inventory"), 32}}},
        {wxTRANSLATE("Options"),
         {{wxTRANSLATE("Options 1"), 20},
          {wxTRANSLATE("Options 2"), 21},
          {wxTRANSLATE("Options 3"), 22},
          {wxTRANSLATE("Options 4"), 23},
          {wxTRANSLATE("Options 5"), 24},
          {wxTRANSLATE("Require options"), 25}}},
        {wxTRANSLATE("Images"),
         {{wxTRANSLATE("Image 1"), 33},
          {wxTRANSLATE("Image 2"), 34},
          {wxTRANSLATE("Image 3"), 35},
          {wxTRANSLATE("Image 4"), 36},
          {wxTRANSLATE("Image 5"), 37}}},
    };
    return groups;
}

// The order in which a set stores its ticked fields (after 0, the SKU, which is always shown).
const int kStoredOrder[] = {1,  4,  5,  8,  9,  10, 6,  7,  11, 12, 2,  3,  20, 21, 22, 23, 24, 25, 13,
                            14, 15, 16, 17, 19, 18, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37};
// The order of the hidden columns handed to the grid.
const int kHiddenOrder[] = {1,  4,  5,  8,  9,  10, 6,  7,  11, 12, 2,  3,  13, 14, 15, 16, 17, 19, 18,
                            26, 27, 28, 29, 30, 31, 32, 20, 21, 22, 23, 24, 25, 33, 34, 35, 36, 37};
}

GridSettingsDlg::GridSettingsDlg(wxWindow *parent, const wxString &title, const wxSize &size)
    : wxDialog(parent, ID_DIALOG, title, wxDefaultPosition, size,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER)
{
    // CreateControls installs the sizer that the next line asks for. SetSizeHints then fits the
    // window to it, and centring comes last because it needs the final size.
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

void GridSettingsDlg::CreateControls()
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *reports = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Reports"));
    m_reports = new wxChoice(reports->GetStaticBox(), ID_REPORTS);
    reports->Add(m_reports, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The empty 16 by 16 bitmaps hold the place until InitBitmaps brings the skin's pictures.
    m_add = new wxBitmapButton(reports->GetStaticBox(), ID_ADD, wxBitmap(16, 16), wxDefaultPosition, wxDefaultSize,
                               wxBORDER_NONE);
    m_add->SetToolTip(_("Add Report"));
    m_delete = new wxBitmapButton(reports->GetStaticBox(), ID_DELETE, wxBitmap(16, 16), wxDefaultPosition,
                                  wxDefaultSize, wxBORDER_NONE);
    m_delete->SetToolTip(_("Delete Report"));
    reports->Add(m_add, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    reports->Add(m_delete, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    top->Add(reports, 0, wxEXPAND | wxALL, 5);

    // Information and pricing beside each other, then quantity with options and images.
    auto *rows = new wxFlexGridSizer(3, 0, 0);
    // Box ids count up in display order and are not field numbers: Short description is the second
    // box, so its id is 10101 while its field is 4. Code that wants a field goes through m_boxes.
    int id = ID_FIRST_BOX;
    for (const FieldGroup &group : FieldGroups()) {
        auto *box = new wxStaticBoxSizer(wxVERTICAL, this, wxGetTranslation(group.title));
        for (const FieldBox &field : group.boxes) {
            auto *check = new wxCheckBox(box->GetStaticBox(), id++, wxGetTranslation(field.label));
            m_boxes[field.field] = check;
            box->Add(check, 0, wxALL, 2);
        }
        rows->Add(box, 0, wxEXPAND | wxALL, 5);
    }
    top->Add(rows, 1, wxEXPAND);

    auto *buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);

    Bind(wxEVT_CHOICE, &GridSettingsDlg::OnSetSelected, this, ID_REPORTS);
    Bind(wxEVT_BUTTON, &GridSettingsDlg::OnAddSet, this, ID_ADD);
    Bind(wxEVT_BUTTON, &GridSettingsDlg::OnDeleteSet, this, ID_DELETE);
    ConnectFieldBoxes();
}

void GridSettingsDlg::ConnectFieldBoxes()
{
    for (const auto &entry : m_boxes)
        entry.second->Bind(wxEVT_CHECKBOX, &GridSettingsDlg::OnFieldClicked, this);
}

bool GridSettingsDlg::InitBitmaps(ISkinClient *skin)
{
    // Both pictures are fetched before either is set, so a skin that has only one of them leaves
    // both buttons as they were.
    wxBitmap add, remove;
    if (!skin || !skin->GetSkinBitmap("More.png", add) || !skin->GetSkinBitmap("Minus.png", remove))
        return false;
    m_add->SetBitmap(add);
    m_delete->SetBitmap(remove);
    return true;
}

wxCheckBox *GridSettingsDlg::Box(int field) const
{
    const auto found = m_boxes.find(field);
    return found == m_boxes.end() ? nullptr : found->second;
}

// Touches only the boxes of the given fields, so a caller that wants exactly this set ticked
// clears all boxes first. Numbers without a box are skipped, among them the 0 that stored sets
// begin with.
void GridSettingsDlg::ApplyFields(const std::vector<int> &fields, bool value)
{
    for (int field : fields)
        if (wxCheckBox *box = Box(field))
            box->SetValue(value);
}

void GridSettingsDlg::SetAllFields(bool value)
{
    for (const auto &entry : m_boxes)
        entry.second->SetValue(value);
}

void GridSettingsDlg::ShowSelectedSet()
{
    const auto found = m_sets.find(m_reports->GetStringSelection());
    // With no set to show all boxes are ticked, and GetHiddenColumns then hides nothing.
    if (m_reports->GetSelection() == wxNOT_FOUND || found == m_sets.end()) {
        SetAllFields(true);
        return;
    }
    SetAllFields(false);
    ApplyFields(found->second, true);
}

bool GridSettingsDlg::LoadFromProject()
{
    ShopSettingsRecord shop;
    ProjectManager::GetInstance()->GetProject(shop);
    // The copy replaces whatever an earlier opening left unsaved. The list is then filled from
    // this map, so every name it offers has a set.
    m_sets = shop.gridfieldsets;
    SetAllFields(false);
    m_reports->Clear();
    for (const auto &set : m_sets)
        m_reports->Append(set.first);
    if (!shop.gridfieldset.empty()) {
        // A current name that names no set leaves nothing selected and every box cleared.
        if (m_reports->SetStringSelection(shop.gridfieldset))
            ApplyFields(m_sets[shop.gridfieldset], true);
        return true;
    }
    // Without a current name in the project, the first set in the map's name order is taken, or
    // every field is shown when there are no sets.
    m_reports->SetSelection(m_reports->IsEmpty() ? wxNOT_FOUND : 0);
    ShowSelectedSet();
    return true;
}

bool GridSettingsDlg::SaveToProject()
{
    ProjectManager *project = ProjectManager::GetInstance();
    ShopSettingsRecord shop;
    // The record is read afresh before the write, so that only the two field-set members change
    // and the shop's other settings keep their present values.
    project->GetProject(shop);
    shop.gridfieldsets = m_sets;
    shop.gridfieldset = m_reports->GetStringSelection();
    project->SetProject(shop);
    return true;
}

std::vector<int> GridSettingsDlg::GetHiddenColumns()
{
    m_hidden.clear();
    // With Handling (18) and Default shipping (19) cleared the result is {19, 18}, the way round
    // that kHiddenOrder lists them.
    for (int field : kHiddenOrder)
        if (!Box(field)->GetValue())
            m_hidden.push_back(field);
    return m_hidden;
}

void GridSettingsDlg::StoreCurrentSet()
{
    // The set is rebuilt whole from the boxes, so it does not matter which one was clicked. With
    // only Title and Discount ticked it becomes {0, 1, 14}.
    std::vector<int> fields = {0};
    for (int field : kStoredOrder)
        if (Box(field)->GetValue())
            fields.push_back(field);
    m_sets[m_reports->GetStringSelection()] = fields;
}

void GridSettingsDlg::OnSetSelected(wxCommandEvent &)
{
    const auto found = m_sets.find(m_reports->GetStringSelection());
    if (found == m_sets.end())
        return;
    SetAllFields(false);
    ApplyFields(found->second, true);
}

bool GridSettingsDlg::AddSet(const wxString &name)
{
    // A set is found by its name: an empty or listed name would show a report that is not there
    // or overwrite one that is.
    const wxString trimmed = wxString(name).Trim().Trim(false);
    if (trimmed.empty()) {
        ShowEditorWarning(this, _("Warning"), "\n" + _("Please enter a name for the report."));
        return false;
    }
    if (m_reports->FindString(trimmed, true) != wxNOT_FOUND) {
        ShowEditorWarning(this, _("Warning"), "\n" + _("A report with this name already exists."));
        return false;
    }
    // The selection has to move before StoreCurrentSet, which files the boxes under the selected
    // name. The new report thus begins with the boxes as they stand.
    m_reports->SetSelection(m_reports->Append(trimmed));
    StoreCurrentSet();
    return true;
}

void GridSettingsDlg::OnAddSet(wxCommandEvent &)
{
    wxTextEntryDialog ask(this, _("Enter a name for the new report."), _("Enter Name"), "", wxOK | wxCANCEL);
    ask.Centre(wxBOTH);
    if (ask.ShowModal() == wxID_OK)
        AddSet(ask.GetValue());
}

void GridSettingsDlg::DeleteSelectedSet()
{
    const int selected = m_reports->GetSelection();
    if (selected != wxNOT_FOUND)
        m_reports->Delete(selected);
    // The list decides: a set whose name is no longer in it goes. After A is deleted from A and B,
    // the list holds only B, so A is erased and B kept. The result of erase is the next element,
    // which keeps the loop's iterator valid.
    for (auto set = m_sets.begin(); set != m_sets.end();)
        set = m_reports->FindString(set->first, true) == wxNOT_FOUND ? m_sets.erase(set) : std::next(set);
    m_reports->SetSelection(m_reports->IsEmpty() ? wxNOT_FOUND : 0);
    // The boxes show the set now selected, so that the next click stores what the user sees.
    ShowSelectedSet();
}

void GridSettingsDlg::OnDeleteSet(wxCommandEvent &)
{
    WarningDialog ask(this, ID_DIALOG, _("Warning"), wxSize(-1, 500));
    wxBitmap picture;
    if (MainWindowLink::GetSkinBitmap("alert_32.png", picture))
        ask.SetBitmap(picture);
    ask.SetYesNo(true);
    ask.ShowCancelButton(false);
    ask.SetMessage(_("This will delete the current report.\nAre you sure you want to continue?"));
    ask.CentreOnParent();
    // Any answer but Yes leaves the list, the boxes and the sets as they are.
    if (ask.ShowModal() == wxYES)
        DeleteSelectedSet();
}

void GridSettingsDlg::OnFieldClicked(wxCommandEvent &)
{
    StoreCurrentSet();
}
