// The main window's shell commands of the Help menu and the update check it starts with.
#include "mainwindow/CInterfaz.h"

#include "foundation/LanguageManager.h"
#include "mainwindow/CheckUpdateDialog.h"
#include "mainwindow/WLMCheckUpdates.h"
#include "publish/CWLMFtpWorker.h"
#include "publish/WLMNetManager.h"

#include <wx/intl.h>

namespace {
UpdateQueryInfo ProgramQuery()
{
    wxString language;
    CLanguageManager::GetInstance()->GetCurrentLanguage(language);
    return UpdateQueryInfo::ForThisProgram(language);
}
}

bool CInterfaz::InitCheckForUpdates()
{
    wxBitmap picture;
    const bool found = GetSkinBitmap("arrow_circle_double_32.png", picture);
    WLMNetManager *net = WLMNetManager::GetInstance();
    FtpWorkerEngine *engine = net && net->IsInitialized() ? net->GetWorker() : nullptr;
    m_pCheckUpdates = std::make_unique<WLMCheckUpdates>(engine);
    m_pCheckUpdatesDlg = new WLMCheckUpdatesDlg(this, wxGetTranslation("Check for Updates"));
    m_pCheckUpdatesDlg->Create();
    if (found)
        m_pCheckUpdatesDlg->SetPicture(picture);
    m_pCheckUpdatesDlg->Hide();
    m_pCheckUpdatesDlg->SetChecker(m_pCheckUpdates.get());
    m_pCheckUpdates->CheckForUpdates(ProgramQuery(), m_pCheckUpdatesDlg);
    return true;
}

void CInterfaz::OnCheckForUpdates()
{
    if (!m_pCheckUpdates || !m_pCheckUpdatesDlg)
        return;
    m_pCheckUpdates->CheckForUpdates(ProgramQuery(), m_pCheckUpdatesDlg);
    m_pCheckUpdatesDlg->Centre(wxBOTH);
    m_pCheckUpdatesDlg->Show();
}
