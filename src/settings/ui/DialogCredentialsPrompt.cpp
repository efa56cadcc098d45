/*
 * Asks for a server's user name and password by running a modal UsernamePasswordDlg, with the
 * given user name filled in.
 */
#include "settings/ui/DialogCredentialsPrompt.h"

#include "settings/ui/UsernamePasswordDlg.h"
#include "settings/ui/vtPasswordCtrl.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

bool DialogCredentialsPrompt::Ask(const wxString &serverName, wxString &user, wxString &password)
{
    auto *dialog = new UsernamePasswordDlg(_("Username and Password"));
    dialog->serverLabel->SetLabel(serverName);
    dialog->GetSizer()->SetSizeHints(dialog);
    dialog->userField->SetValue(user);
    dialog->passwordField->SetFocus();
    const bool ok = dialog->ShowModal() == wxID_OK;
    // After Cancel both arguments keep the caller's values. The fields are read before Destroy.
    if (ok)
        dialog->GetUserAndPassword(user, password);
    dialog->Destroy();
    return ok;
}
