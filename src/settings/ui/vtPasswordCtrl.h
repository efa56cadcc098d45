#pragma once
// A single-line text control for a password that can switch between masked and plain display
// without losing what was typed.
#include <wx/textctrl.h>

class vtPasswordCtrl : public wxTextCtrl
{
public:
    vtPasswordCtrl(wxWindow *parent, wxWindowID id, const wxString &value = wxString(), long style = 0);

    // Shows the password in plain (true) or masked (false).
    void ShowPassword(bool show);
    // The password without trailing white space.
    wxString GetPassword() const;

private:
    bool m_plain = false;
};
