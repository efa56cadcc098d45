// The question before a command drops a project with unsaved changes.
#include "mainwindow/CInterfaz.h"

#include "core/ProjectManager.h"
#include "settings/ConfigWLM.h"
#include "widgets/WarningDialog.h"

// wxNO lets the caller go on without saving, wxYES means the save succeeded, and wxCANCEL also
// stands for a save that failed.
int CInterfaz::AskSaveProject()
{
    ConfigWLM *config = ConfigWLM::GetInstance();
    if (!config->GetShowSaveProject() || !ProjectManager::GetInstance()->IsProjectModified())
        return wxNO;
    WarningDialog ask(this, wxID_ANY, wxGetTranslation("Warning"), wxSize(500, 300));
    ask.SetMessage(wxGetTranslation("Do you want to save the current project?"));
    ask.ShowDontShowAgain(true);
    ask.SetYesNo(true);
    ask.ShowCancelButton(true);
    const int answer = ask.ShowModal();
    // Stored whatever the answer, Cancel included; once ticked, later calls return wxNO without
    // asking.
    config->SetShowSaveProject(!ask.IsDontShowAgainTicked());
    if (answer == wxYES)
        return SaveShop() ? wxYES : wxCANCEL;
    return answer;
}
