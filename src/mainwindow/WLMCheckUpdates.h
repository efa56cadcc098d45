#pragma once
// The program's update checker: its decision record, frequency and service address are settings
// ("ProLastCheckUpdate", "ProCheckUpdatesFreq", "ProUpdateServiceUrl"), and its answers go to the
// "Check for Updates" dialog.
#include "mainwindow/CheckUpdates.h"

class CheckUpdateDialog;

class WLMCheckUpdates : public CheckUpdates
{
public:
    using CheckUpdates::CheckUpdates;
    using CheckUpdates::CheckForUpdates;

    void SetLastCheckUpdate(const wxString &record) override;
    wxString GetLastCheckUpdate() override;
    int GetCheckUpdatesFreq() override;
    wxString GetServiceUrl() override;

    // Sends a request whose answer the dialog shows.
    void CheckForUpdates(const UpdateQueryInfo &info, CheckUpdateDialog *dialog);
};
