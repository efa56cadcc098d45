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
        TransactionEnded(code, event.GetString());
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
    // The service's refusal of the log-in that reads the account is a question of the account;
    // any other refusal is told as the service gave it.
    if (code == 4 && m_state == ReadingAccount)
        CallAccounts(Unreadable);
    else
        Fail(text);
}

void WLMNimbrel::TransactionEnded(int code, const wxString &text)
{
    if (code == FATAL_CLOSED_COMPLETE && m_state == Uploading) {
        Succeed();
        return;
    }
    Fail(text);
}

void WLMNimbrel::Notified(int code, const wxString &text, const wxString &currentFile)
{
    if (code == NOTIFY_ERROR) {
        if (m_state == Uploading) {
            // The service's words (the files it refused, say) stay in the list above the failure.
            if (MainWindowServices *window = CatalogueHost::MainWindow())
                window->StepGaugeBy(text, 0);
            Fail(_("Please retry again."));
        } else {
            Fail(text);
            return;
        }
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

void WLMNimbrel::Fail(const wxString &why)
{
    if (m_state == Closed)
        return;
    if (m_state == ReadingAccount && m_accountOnly) {
        // Whoever asked for the account tells the user.
        CallAccounts(Unreadable);
        return;
    }
    ShowFailure(why);
    // A transaction still open is closed as failed, a close under way goes on, and anything else
    // under way is only stopped.
    const int client = m_client->GetState();
    if (client == NLK_TRANSACTION || client == NLK_UPLOADING) {
        CloseSession(true);
        return;
    }
    if (client != NLK_CLOSING)
        m_client->CancelAll();
    m_state = Closed;
    m_onAccounts = nullptr;
    m_onAccountsData = nullptr;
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

