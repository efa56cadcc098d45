#include "settings/ui/vtPasswordCtrl.h"

vtPasswordCtrl::vtPasswordCtrl(wxWindow *parent, wxWindowID id, const wxString &value, long style)
    : wxTextCtrl(parent, id, value, wxDefaultPosition, wxDefaultSize, style | wxTE_PASSWORD, wxDefaultValidator,
                 "text")
{
}

void vtPasswordCtrl::ShowPassword(bool show)
{
    if (show == m_plain)
        return;
    // The toolkit keeps the text when the masking style changes.
    const long style = GetWindowStyleFlag();
    SetWindowStyleFlag(show ? style & ~wxTE_PASSWORD : style | wxTE_PASSWORD);
    m_plain = show;
}

wxString vtPasswordCtrl::GetPassword() const
{
    return GetValue().Strip(wxString::trailing);
}
