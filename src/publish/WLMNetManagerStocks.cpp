// The sold units of a published store: fetched from its stock script, then either written into
// the products (an inventory update) or shown before a publication overwrites the store's counts.
#include "publish/WLMNetManager.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "core/ProjectManager.h"
#include "foundation/StockScriptUser.h"
#include "foundation/UserPrompt.h"
#include "publish/WLMNimbrel.h"
#include "settings/UrlEscape.h"
#include "site/StockKey.h"

#include <wx/intl.h>

#include <cstdint>

namespace
{
MainWindowServices *StocksWindow()
{
    return CatalogueHost::MainWindow();
}

wxString CurrentStockKey()
{
    ProjectManager *project = ProjectManager::GetInstance();
    return StockKey(project ? project->GetStocksHint() : wxString());
}

// The script's address with the user and key after "://": the engine hands them to libcurl's
// options, which answer the script's digest challenge with them. They never travel in clear.
wxString StockRequestUrl(const wxString &address)
{
    const wxString key = CurrentStockKey();
    const size_t scheme = address.find("://");
    const size_t at = scheme == wxString::npos ? 0 : scheme + 3;
    return address.substr(0, at) + EscapeUrlCredential(kStockScriptUser) + ":" + EscapeUrlCredential(key) + "@" +
           address.substr(at);
}

// The last line of a failed inventory step: what went wrong, when known.
wxString FailedInventoryText(const wxString &problem)
{
    if (!problem.empty())
        return wxString::Format(_("Could not update your store inventory: %s"), problem);
    return _("Could not update your store inventory. Check your shop has been uploaded and your url is correct.");
}

// What failed when the stock script could not be read: its address and the request's cause. The
// engine's sentence speaks of publishing servers ("your host or proxy"); the cause after it is
// what went wrong with this request.
wxString StockFetchProblem(const wxString &address, const wxString &sentence)
{
    const wxString head = wxString(_(" Additional information: %s.")).BeforeFirst('%');
    const size_t at = head.empty() ? wxString::npos : sentence.find(head);
    wxString cause = at == wxString::npos ? sentence : sentence.substr(at + head.length());
    cause.Trim();
    if (cause.EndsWith("."))
        cause.RemoveLast();
    if (cause.empty())
        return wxString::Format(_("The stock levels could not be read from %s."), address);
    return wxString::Format(_("The stock levels could not be read from %s: %s."), address, cause);
}

// Whether to publish on without the sold units.
bool AskGoOnWithoutStocks(const wxString &problem)
{
    const wxString text = _("There was a problem updating your store inventory. Your Shop URL may be invalid.") +
                          "\n\n" +
                          _("Click the Your Shop button to open the Shop Settings window, and choose the Inventory "
                            "tab. The value ") +
                          "\n" +
                          _("entered into the field marked Your Shop URL should be the full web address of your shop, "
                            "such as ") +
                          "\n" + "https://www.example.com/shop/." + "\n\n" +
                          _("If you continue, your shop will finish uploading, but inventory tracking will not "
                            "function properly until the ") +
                          "\n" + _("correct Shop URL is entered.") +
                          (problem.empty() ? wxString() : "\n\n" + problem);
    return UserPrompt::Get().Ask(_("Warning"), text, UserPrompt::OkCancel) == UserPrompt::Ok;
}
} // namespace

void WLMNetManager::DownloadStocks(const wxString &stockScriptUrl)
{
    if (!m_bInitialized)
        return;
    if (MainWindowServices *window = StocksWindow())
        window->EnableGaugeButtons(false, true);
    StartStocks(stockScriptUrl, true, false);
}

void WLMNetManager::FetchStocksBeforeHostedUpload(const wxString &stockScriptUrl)
{
    StartStocks(stockScriptUrl, false, true);
}

void WLMNetManager::StartStocks(const wxString &stockScriptUrl, bool inventoryOnly, bool hostingMode)
{
    if (!m_bInitialized)
        return;
    StopJobs();
    m_succeeded = false;
    m_stockUrl = stockScriptUrl;
    m_useStocks = true;
    m_inventoryOnly = inventoryOnly;
    m_hostingMode = hostingMode;
    m_phase = FetchingStocks;
    RequestStocks();
}

bool WLMNetManager::RequestStocks()
{
    if (!m_bInitialized)
        return false;
    if (!m_stockUrl.empty() &&
        Queue({NetTask::StockRequest, StockRequestUrl(m_stockUrl)}))
        return true;
    // Nothing to ask: as a failed request.
    OnStocksFailed(_("The shop has no address to ask for its stock."));
    return false;
}

void WLMNetManager::OnStocksReceived(const wxString &reply)
{
    const int parsed = m_stockReply.Parse(std::string(reply.utf8_str()));
    if (parsed != StockReply::Ok) {
        if (m_phase == FetchingStocks) {
            m_phase = FetchingStocksAgain;
            RequestStocks();
        } else {
            StocksUnavailable(150, m_stockReply.Problem(), true);
        }
        return;
    }
    std::map<int, int> remaining;
    m_stockReply.GetRemaining(remaining);
    const std::map<int, std::vector<int>> sold =
        CProductManager::GetInstance()->ApplySoldUnits(remaining, m_inventoryOnly);
    MainWindowServices *window = StocksWindow();
    if (window) {
        window->SetGaugeMainMessage(_("Inventory received."));
        window->StepGaugeBy(_("The stock data has been successfully received from server."), 0);
        window->EnableGaugeButtons(false, true);
    }
    if (m_inventoryOnly) {
        if (window)
            window->SetGaugeRange(150);
        FinishProgress(_("Finished synchronizing inventory."), _("Your inventory has been updated successfully."), true,
                       false, 150);
        m_phase = Finished;
        m_succeeded = true;
        return;
    }
    if (!sold.empty() && !ConfirmSoldItems(sold, remaining)) {
        if (window && window->IsGaugeShown())
            window->FinishGauge();
        m_phase = Finished;
        if (m_hostingMode)
            WLMNimbrel::GetInstance()->CloseSession(false);
        else
            StopJobs();
        return;
    }
    ContinueAfterStocks();
}

void WLMNetManager::OnStocksFailed(const wxString &why)
{
    if (m_phase == FetchingStocks) {
        m_phase = FetchingStocksAgain;
        RequestStocks();
        return;
    }
    StocksUnavailable(20, why, false);
}

void WLMNetManager::StocksUnavailable(int count, const wxString &problem, bool refused)
{
    // An inventory update ends here: there is no publication to go on with.
    if (m_inventoryOnly || (!m_stockScriptNew && !AskGoOnWithoutStocks(StockFetchProblem(m_stockUrl, problem)))) {
        // The server answered a refused reply: the connection did not fail.
        FinishProgress(FailedInventoryText(problem),
                       refused ? _("The stock reply was refused") : _("Failed while trying to connect"), true, false,
                       count);
        m_phase = Finished;
        return;
    }
    ContinueAfterStocks();
}

bool WLMNetManager::ConfirmSoldItems(const std::map<int, std::vector<int>> &products,
                                     const std::map<int, int> &remaining)
{
    std::vector<wxString> lines;
    CProductManager *catalogue = CProductManager::GetInstance();
    for (const auto &category : products)
        for (int id : category.second) {
            ProductRecord record;
            if (catalogue->GetProduct(category.first, id, record) < 0)
                continue;
            const auto left = remaining.find(id);
            const int64_t sold = int64_t(record.storeunits) - (left == remaining.end() ? 0 : left->second);
            lines.push_back(wxString::Format("%lld", static_cast<long long>(sold)) + _(" ") + record.title +
                            _(" sold."));
        }
    MainWindowServices *window = StocksWindow();
    return window && window->AskContinueOverSoldItems(lines);
}

void WLMNetManager::ContinueAfterStocks()
{
    if (m_hostingMode) {
        m_phase = Finished;
        WLMNimbrel::GetInstance()->ConnectForUpload();
    } else {
        FetchServerList();
    }
}
