/*
 * Builds a dialog around a list box and keeps three records of the user's edits: the labels in the
 * list, the option values keyed by name in m_values, and the pairs of old and new names in
 * m_renames. LoadOptions has to fill the list before a label can be renamed or moved. A double
 * click ends in RenameLabel, a click on an arrow in Move. ApplyOptions then turns the list order
 * back into m_names and hands names and values to the product manager.
 */
#include "editors/OptionsLabelDlg.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "editors/EditorWarning.h"
#include "foundation/ResultCodes.h"
#include "widgets/MainWindowLink.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include <algorithm>

namespace {
constexpr size_t kMaxNameLength = 25;
}

wxIMPLEMENT_DYNAMIC_CLASS(OptionsLabelDlg, wxDialog);

wxBEGIN_EVENT_TABLE(OptionsLabelDlg, wxDialog)
    EVT_LISTBOX_DCLICK(OptionsLabelDlg::ID_LIST, OptionsLabelDlg::OnLabelDoubleClick)
wxEND_EVENT_TABLE()

OptionsLabelDlg::OptionsLabelDlg(wxWindow *parent, const wxString &caption, const wxSize &size)
{
    // Set before Create, so the dialog's command events stop here from the start instead of
    // climbing to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, ID_DIALOG, caption, wxDefaultPosition, size,
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    CreateControls();
    // Needs the sizer that CreateControls sets: it fits the dialog to its contents and makes that
    // the smallest size, and centring then works with the final size.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

void OptionsLabelDlg::CreateControls()
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Double-click a label to edit it.")), 0, wxALL, 5);
    m_list = new wxListBox(this, ID_LIST, wxDefaultPosition, wxSize(250, 80), 0, nullptr, wxLB_SINGLE);
    top->Add(m_list, 1, wxEXPAND | wxALL, 5);
    auto *arrows = new wxBoxSizer(wxHORIZONTAL);
    m_up = new wxStaticBitmap(this, ID_UP, wxBitmap(16, 16));
    m_up->SetToolTip(_("Move Up"));
    m_down = new wxStaticBitmap(this, ID_DOWN, wxBitmap(16, 16));
    m_down->SetToolTip(_("Move Down"));
    arrows->Add(m_up, 0, wxALL, 3);
    arrows->Add(m_down, 0, wxALL, 3);
    top->Add(arrows, 0, wxALL, 2);
    auto *buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizer(top);

    // Mouse and key events do not propagate to the parent as command events do, so they are bound
    // on the controls themselves and not in the dialog's event table.
    m_up->Bind(wxEVT_LEFT_UP, &OptionsLabelDlg::OnMoveUp, this);
    m_down->Bind(wxEVT_LEFT_UP, &OptionsLabelDlg::OnMoveDown, this);
    m_list->Bind(wxEVT_KEY_UP, &OptionsLabelDlg::OnListKeyUp, this);
    SetArrowPictures();
}

// Fetches both pictures before setting either, so a missing one leaves both 16 by 16 placeholders
// in place and not a mixed pair.
bool OptionsLabelDlg::SetArrowPictures()
{
    wxBitmap up, down;
    if (!MainWindowLink::GetSkinBitmap("arrow_up.png", up) || !MainWindowLink::GetSkinBitmap("arrow_down.png", down))
        return false;
    m_up->SetBitmap(up);
    m_down->SetBitmap(down);
    return true;
}

bool OptionsLabelDlg::LoadOptions(int categoryId, int productId)
{
    if (CProductManager::GetInstance()->GetProductOptions(categoryId, productId, m_values, m_names) != WL_OK)
        return false;
    // Empty slots get no label, so a list position is not a slot number: with slots "", "Size",
    // "", "Colour", the name "Colour" is label 1 but slot 3.
    for (const wxString &name : m_names)
        if (!name.empty())
            m_list->Append(name);
    return true;
}

// The target counts positions after the deletion: in a list of three, moving 1 to 2 leaves two
// labels and inserts at 2, the end. Deleting drops the selection, so it is set again and repeated
// clicks on an arrow carry the same label along.
void OptionsLabelDlg::Move(int from, int to)
{
    const wxString label = m_list->GetString(from);
    m_list->Delete(from);
    m_list->Insert(label, to);
    m_list->SetSelection(to);
}

void OptionsLabelDlg::MoveUp()
{
    const int selected = m_list->GetSelection();
    if (selected > 0)
        Move(selected, selected - 1);
}

void OptionsLabelDlg::MoveDown()
{
    const int selected = m_list->GetSelection();
    if (selected != wxNOT_FOUND && selected + 1 < int(m_list->GetCount()))
        Move(selected, selected + 1);
}

void OptionsLabelDlg::OnMoveUp(wxMouseEvent &event)
{
    MoveUp();
    event.Skip();
}

void OptionsLabelDlg::OnMoveDown(wxMouseEvent &event)
{
    MoveDown();
    event.Skip();
}

void OptionsLabelDlg::OnListKeyUp(wxKeyEvent &event)
{
    if (event.GetKeyCode() == 'A' && event.ControlDown())
        for (unsigned i = 0; i < m_list->GetCount(); ++i)
            m_list->SetSelection(i);
    event.Skip();
}

// m_names keeps the loaded names until ApplyOptions, so a name the user has already renamed away
// stays taken. Both comparisons respect case, so "size" is free beside "Size".
bool OptionsLabelDlg::IsTaken(const wxString &name) const
{
    return std::find(m_names.begin(), m_names.end(), name) != m_names.end() ||
           m_list->FindString(name, true) != wxNOT_FOUND;
}

bool OptionsLabelDlg::RenameLabel(int position, const wxString &typed)
{
    if (position < 0 || position >= int(m_list->GetCount()))
        return false;
    const wxString name = wxString(typed).Trim().Trim(false).Left(kMaxNameLength);
    if (IsTaken(name)) {
        ShowEditorWarning(this, _("Warning"), "\n" + _("The option already exists."));
        return false;
    }
    // Blanks only, with every slot named: nothing to compare with, and no name to give.
    if (name.empty())
        return false;
    const wxString old = m_list->GetString(position);
    // Chains fold into one entry: "Size" to "Width" and then "Width" to "Breadth" leaves just
    // "Size" to "Breadth". The first name of a pair thus stays the one the product was loaded
    // with, which is the name ApplyOptions looks up.
    const auto earlier = std::find_if(m_renames.begin(), m_renames.end(),
                                      [&](const Rename &rename) { return rename.second == old; });
    if (earlier != m_renames.end())
        earlier->second = name;
    else
        m_renames.emplace_back(old, name);
    m_list->SetString(position, name);
    // The values are keyed by name, so they move to the new key, or they would be saved under a
    // name the product no longer lists. They are taken out before erase destroys the entry; a list
    // without an entry needs only its label changed.
    const auto values = m_values.find(old);
    if (values != m_values.end()) {
        auto moved = std::move(values->second);
        m_values.erase(values);
        m_values[name] = std::move(moved);
    }
    return true;
}

void OptionsLabelDlg::OnLabelDoubleClick(wxCommandEvent &event)
{
    const int position = event.GetSelection();
    if (position == wxNOT_FOUND)
        return;
    wxTextEntryDialog ask(this, _("Edit the optional field name."), _("Edit Name"), m_list->GetString(position),
                          wxOK | wxCANCEL);
    ask.Centre(wxBOTH);
    // An emptied field is dropped here without a message; in RenameLabel an empty name could match
    // an empty slot and be reported as existing.
    if (ask.ShowModal() == wxID_OK && !ask.GetValue().empty())
        RenameLabel(position, ask.GetValue());
    event.Skip();
}

bool OptionsLabelDlg::ApplyOptions(int categoryId, int productId)
{
    // Closes the gaps between the names: slots "", "Size", "", "Colour" become "Size", "Colour",
    // "", "" when the order was kept.
    for (size_t i = 0; i < m_names.size(); ++i)
        m_names[i] = i < m_list->GetCount() ? m_list->GetString(i) : wxString();
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    CProductManager *products = CProductManager::GetInstance();
    for (const Rename &rename : m_renames) {
        bool shared = false;
        // A failed lookup counts as not shared. Such a list is left to SetProductOptions below,
        // which stores the new name for this product.
        if (categories->IsSharedOption(categoryId, rename.first, shared) != WL_OK || !shared)
            continue;
        products->RenameOptionListAllCategory(categoryId, rename.first, rename.second);
        categories->RenameSharedOption(categoryId, rename.first, rename.second);
    }
    return products->SetProductOptions(categoryId, productId, m_values, m_names) == WL_OK;
}
