#pragma once
// The small modal dialog that asks for a server's user name and password before a connection.
#include <wx/dialog.h>

class wxCheckBox;
class wxStaticText;
class wxTextCtrl;
class vtPasswordCtrl;

class UsernamePasswordDlg : public wxDialog
{
public:
    explicit UsernamePasswordDlg(const wxString &title);

    // The user name and the password, both as typed.
    void GetUserAndPassword(wxString &user, wxString &password) const;

    wxStaticText *serverLabel = nullptr;
    wxTextCtrl *userField = nullptr;
    vtPasswordCtrl *passwordField = nullptr;
    wxCheckBox *showPasswordBox = nullptr;

private:
    void CreateControls();
    void OnPasswordEnter(wxCommandEvent &event);
    void OnShowPassword(wxCommandEvent &event);

    wxDECLARE_CLASS(UsernamePasswordDlg);
    wxDECLARE_EVENT_TABLE();
};
