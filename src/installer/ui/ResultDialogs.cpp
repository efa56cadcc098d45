#include "installer/ui/ResultDialogs.h"

#include <wx/msgdlg.h>

void ResultDialogs::ShowMessage(const wxString &text)
{
    wxMessageBox(text, "Message", wxOK | wxICON_INFORMATION | wxCENTRE);
}

void ResultDialogs::ShowResult(const ResultMessage &message)
{
    if (message.plain) {
        ShowMessage(message.text);
        return;
    }
    wxMessageDialog dialog(nullptr, message.link.empty() ? message.text : message.text + "\n" + message.link,
                           message.caption, wxOK | (message.error ? wxICON_ERROR : wxICON_INFORMATION) | wxSTAY_ON_TOP);
    dialog.SetOKLabel(message.button);
    dialog.ShowModal();
}
