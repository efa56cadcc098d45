/*
 * Asks for a user name and a password in a dialog whose controls are built in code. The
 * constructor creates the window, then its controls, and only then fits and centres it, since both
 * steps depend on the finished layout. The server label starts empty and is public, so the opener
 * can fill it in. GetUserAndPassword reads both fields as they stand when it is called.
 */
#include "settings/ui/UsernamePasswordDlg.h"

#include "settings/ui/vtPasswordCtrl.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {
enum
{
    ID_DIALOG = 10000,
    ID_USER = 10014,
    ID_PASSWORD = 10033,
    ID_SHOW_PASSWORD = 10118,
};
}

wxIMPLEMENT_CLASS(UsernamePasswordDlg, wxDialog);

wxBEGIN_EVENT_TABLE(UsernamePasswordDlg, wxDialog)
    EVT_TEXT_ENTER(ID_PASSWORD, UsernamePasswordDlg::OnPasswordEnter)
    EVT_CHECKBOX(ID_SHOW_PASSWORD, UsernamePasswordDlg::OnShowPassword)
wxEND_EVENT_TABLE()

UsernamePasswordDlg::UsernamePasswordDlg(const wxString &title)
{
    // Set before Create, so the window has it from the start: command events stop at the dialog
    // and do not climb to a parent.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    Create(nullptr, ID_DIALOG, title, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxTAB_TRAVERSAL,
           "dialog");
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

void UsernamePasswordDlg::CreateControls()
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Please enter Username and Password.")), 0,
             wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // Two columns, so each pair of Adds below makes one row. The 5 by 5 spacer takes the label
    // cell of the fourth row, which puts the check box under the fields.
    auto *grid = new wxFlexGridSizer(2, 0, 0);
    top->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    const int label = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;
    const int field = wxALIGN_CENTER_VERTICAL | wxALL;

    serverLabel = new wxStaticText(this, wxID_STATIC, wxString());
    userField = new wxTextCtrl(this, ID_USER, wxString());
    // Without wxTE_PROCESS_ENTER the field would send no text-enter event and OnPasswordEnter
    // would not run.
    passwordField = new vtPasswordCtrl(this, ID_PASSWORD, wxString(), wxTE_PROCESS_ENTER);
    showPasswordBox = new wxCheckBox(this, ID_SHOW_PASSWORD, _("Show Password"));

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Server:")), 0, label, 5);
    grid->Add(serverLabel, 0, field, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Username:")), 0, label, 5);
    grid->Add(userField, 0, field, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Password:")), 0, label, 5);
    grid->Add(passwordField, 0, field, 5);
    grid->Add(5, 5, 0, label, 5);
    grid->Add(showPasswordBox, 0, field, 5);

    auto *buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    top->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

void UsernamePasswordDlg::GetUserAndPassword(wxString &user, wxString &password) const
{
    user = userField->GetValue();
    // GetValue would give stars here while the field is masked.
    password = passwordField->GetPassword();
}

void UsernamePasswordDlg::OnPasswordEnter(wxCommandEvent &)
{
    EndDialog(wxID_OK);
}

void UsernamePasswordDlg::OnShowPassword(wxCommandEvent &event)
{
    passwordField->ShowPassword(event.IsChecked());
}
