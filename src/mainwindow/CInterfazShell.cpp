// The main window's shell commands of the Help menu and the update check it starts with.
#include "mainwindow/CInterfaz.h"

#include "foundation/LanguageManager.h"
#include "mainwindow/CheckUpdateDialog.h"
#include "mainwindow/WLMCheckUpdates.h"
#include "publish/CWLMFtpWorker.h"
#include "publish/WLMNetManager.h"
#include "settings/UpdateQuery.h"

#include <wx/intl.h>

namespace {
UpdateQueryInfo ProgramQuery()
{
    wxString language;
    CLanguageManager::GetInstance()->GetCurrentLanguage(language);
    return UpdateQueryInfo::ForThisProgram(language);
}
}

// The start-up's check sends its request at once; its dialog is made when an answer comes that
// shows it, or when something asks for it first, showing the answer that came before.
bool CInterfaz::InitCheckForUpdates()
{
    WLMNetManager *net = WLMNetManager::GetInstance();
    FtpWorkerEngine *engine = net && net->IsInitialized() ? net->GetWorker() : nullptr;
    m_pCheckUpdates = std::make_unique<WLMCheckUpdates>(engine);
    m_pCheckUpdates->CheckForUpdates(ProgramQuery(), &CInterfaz::OnUpdateCheckResult, this);
    return true;
}

void CInterfaz::OnUpdateCheckResult(const UpdateCheckResult &result, void *window)
{
    auto *self = static_cast<CInterfaz *>(window);
    if (!self->m_pCheckUpdatesDlg && !result.notify) {
        self->m_pUnshownUpdateResult = std::make_unique<UpdateCheckResult>(result);
        return;
    }
    CheckUpdateDialog::OnCheckResult(result, self->GetUpdateDialog());
}

WLMCheckUpdatesDlg *CInterfaz::GetUpdateDialog()
{
    if (m_pCheckUpdatesDlg || !m_pCheckUpdates)
        return m_pCheckUpdatesDlg;
    m_pCheckUpdatesDlg = new WLMCheckUpdatesDlg(this, wxGetTranslation("Check for Updates"));
    m_pCheckUpdatesDlg->Create();
    wxBitmap picture;
    if (GetSkinBitmap("arrow_circle_double_32.png", picture))
        m_pCheckUpdatesDlg->SetPicture(picture);
    m_pCheckUpdatesDlg->Hide();
    m_pCheckUpdatesDlg->SetChecker(m_pCheckUpdates.get());
    if (const std::unique_ptr<UpdateCheckResult> unshown = std::move(m_pUnshownUpdateResult))
        CheckUpdateDialog::OnCheckResult(*unshown, m_pCheckUpdatesDlg);
    return m_pCheckUpdatesDlg;
}

void CInterfaz::OnCheckForUpdates()
{
    WLMCheckUpdatesDlg *dialog = GetUpdateDialog();
    if (!dialog)
        return;
    m_pCheckUpdates->CheckForUpdates(ProgramQuery(), &CInterfaz::OnUpdateCheckResult, this);
    dialog->Centre(wxBOTH);
    dialog->Show();
}
