/*
 * Runs the dialog on the current project and writes back only after OK; an ApplyTo result of 0
 * means success.
 */
#include "editors/EditTaxLocations.h"

#include "core/ProjectManager.h"
#include "editors/TaxLocationsDlg.h"

bool EditTaxLocations(wxWindow *parent)
{
    ProjectManager *project = ProjectManager::GetInstance();
    TaxLocationsDlg dialog(parent, _("Locations"), wxSize(400, 300), project);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    return dialog.ApplyTo(project) == 0;
}
