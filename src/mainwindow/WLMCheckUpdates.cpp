/*
 * Reads and writes the checker's settings straight through the ConfigWLM singleton, keeping no
 * copy here, and directs a check's answer to a dialog.
 */
#include "mainwindow/WLMCheckUpdates.h"

#include "mainwindow/CheckUpdateDialog.h"
#include "settings/ConfigWLM.h"

void WLMCheckUpdates::SetLastCheckUpdate(const wxString &record)
{
    ConfigWLM::GetInstance()->SetLastCheckUpdate(record);
}

wxString WLMCheckUpdates::GetLastCheckUpdate()
{
    wxString record;
    ConfigWLM::GetInstance()->GetLastCheckUpdate(record);
    return record;
}

int WLMCheckUpdates::GetCheckUpdatesFreq()
{
    return ConfigWLM::GetInstance()->GetCheckUpdatesFreq();
}

wxString WLMCheckUpdates::GetServiceUrl()
{
    return ConfigWLM::GetInstance()->GetUpdateServiceUrl();
}

void WLMCheckUpdates::CheckForUpdates(const UpdateQueryInfo &info, CheckUpdateDialog *dialog)
{
    // Three arguments select the base class's overload, which the class's using declaration keeps
    // visible beside this one.
    CheckForUpdates(info, &CheckUpdateDialog::OnCheckResult, dialog);
}
