// The client's reports: passed from its threads to the interface thread and handled there.
#include "publish/WLMNimbrel.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "publish/Netlocker.h"

#include <wx/filename.h>
#include <wx/intl.h>

namespace
{
// What a report carries besides its kind, code and text.
struct ReportPayload
{
    wxString currentFile;
};
} // namespace

// The client's callbacks: on its threads, with its lock held. They only pass the report on.
void WLMNimbrel::Post(ReportKind kind, int code, const wxString &text)
{
    auto *event = new wxThreadEvent(wxEVT_NIMBREL_REPORT);
    event->SetInt(kind);
    event->SetExtraLong(code);
    event->SetString(text);
    ReportPayload payload;
    if (kind == NotifyReport && m_client)
        payload.currentFile = m_client->Progress().currentFile.Clone();
    event->SetPayload(payload);
    wxQueueEvent(this, event);
}

void WLMNimbrel::OnClientConnect(int code, int, const wxString &text, void *self)
{
    static_cast<WLMNimbrel *>(self)->Post(ConnectReport, code, text);
}

void WLMNimbrel::OnTransactionOpened(int, int, const wxString &, void *) {}

void WLMNimbrel::OnTransactionEnd(int code, int, const wxString &text, void *self)
{
    static_cast<WLMNimbrel *>(self)->Post(TransactionEndReport, code, text);
}

void WLMNimbrel::OnClientNotify(int code, int, const wxString &text, void *self)
{
    static_cast<WLMNimbrel *>(self)->Post(NotifyReport, code, text);
}

void WLMNimbrel::OnReport(wxThreadEvent &event)
{
    if (m_state == Closed)
        return;
    const int code = int(event.GetExtraLong());
    switch (event.GetInt()) {
    case ConnectReport:
        Connected(code, event.GetString());
        break;
    case TransactionEndReport:
        TransactionEnded(code);
        break;
    case NotifyReport:
        Notified(code, event.GetString(), event.GetPayload<ReportPayload>().currentFile);
        break;
    default:
        break;
    }
}

void WLMNimbrel::Connected(int code, const wxString &text)
{
    if (code == 0) {
        if (text.empty())
            return;
        if (m_state == ReadingAccount)
            CallAccounts(ReadAccounts(std::string(text.utf8_str())));
        else
            StartUpload(m_siteId);
        return;
    }
    if (m_state == ReadingAccount)
        CallAccounts(Unreadable);
    else
        ShowFailure(_("Please check your username and password."));
}

void WLMNimbrel::TransactionEnded(int code)
{
    if (code == 1) {
        if (m_state == Uploading)
            Succeed();
        return;
    }
    if (m_state == ReadingAccount)
        CallAccounts(Unreadable);
    else
        ShowFailure(_("Please check your username and password."));
}

void WLMNimbrel::Notified(int code, const wxString &text, const wxString &currentFile)
{
    if (code == NOTIFY_ERROR) {
        if (m_state == ReadingAccount) {
            CallAccounts(Unreadable);
            return;
        }
        // The service's words (the files it refused, say) stay in the list above the failure.
        if (MainWindowServices *window = CatalogueHost::MainWindow())
            window->StepGaugeBy(text, 0);
        ShowFailure(_("Please retry again."));
        CloseSession(true);
    }
    MainWindowServices *window = CatalogueHost::MainWindow();
    if (!window)
        return;
    if (!currentFile.empty() && currentFile != m_lastFileShown) {
        m_lastFileShown = currentFile;
        window->StepGauge(_("Uploaded file: ") + wxFileName(currentFile).GetFullName());
    } else {
        window->StepGauge(wxString());
    }
}

void WLMNimbrel::CallAccounts(int result)
{
    if (m_accountOnly) {
        m_accountOnly = false;
        m_state = Closed;
    }
    if (m_onAccounts && m_onAccountsData) {
        int code = result;
        m_onAccounts(m_userName, m_password, m_sites, &code, m_onAccountsData);
    }
}

