#include "HostingSession.h"

#include "publish/NLKJsonParser.h"
#include "publish/WLMNetManager.h"
#include "publish/CWLMFtpWorker.h"
#include "support/TestTime.h"

#include <wx/app.h>
#include <wx/filename.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace
{
HostingStandIn *g_standIn = nullptr;

// Starts the stand-in before the first test and stops it, and the manager, after the last.
class StandInEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        g_standIn = new HostingStandIn;
        WLMNetManager *manager = WLMNetManager::GetInstance();
        ASSERT_TRUE(manager->Init());
        TransferTrust trust;
        trust.caFile = g_standIn->CaFile();
        manager->GetWorker()->SetTrust(trust);
    }
    void TearDown() override
    {
        WLMNetManager::GetInstance()->Done();
        delete WLMNetManager::GetInstance();
        delete g_standIn;
        g_standIn = nullptr;
    }
};

::testing::Environment *const g_environment = ::testing::AddGlobalTestEnvironment(new StandInEnvironment);
} // namespace

HostingStandIn &StandIn()
{
    return *g_standIn;
}

FtpWorkerEngine &ManagerWorker()
{
    return *WLMNetManager::GetInstance()->GetWorker();
}

HostingSession::HostingSession(FtpWorkerEngine *worker)
{
    if (worker)
        client.SetWorker(worker);
    TransferTrust trust;
    trust.caFile = StandIn().CaFile();
    client.SetTrust(trust);
    client.SetApplicationId("WLMPRO");
    client.SetAuthMethod("basic");
    client.SetFullAccountReply(true);
    // The client hands this address back to each callback, so the session must stay where it was
    // built; the mutex member already rules out copying and moving.
    client.SetCallbacks(this, OnConnect, OnTransaction, OnFatal, OnNotify, OnOther);
}

ClientReport HostingSession::Login(const wxString &user, const wxString &password)
{
    // Counted before Connect, because the answer may be recorded by another thread before the wait
    // begins.
    const size_t from = ReportCount();
    client.SetCredentials(user, password);
    EXPECT_GE(client.Connect(wxString::FromUTF8(StandIn().ApiUrl())), 0);
    EXPECT_TRUE(WaitFor(ClientReport::Connect, -1, from));
    for (const ClientReport &report : Reports())
        if (report.kind == ClientReport::Connect)
            return report;
    // Reached when no connect report was recorded at all; -99 cannot pass for the 0 of success.
    return ClientReport{ClientReport::Connect, -99, 0, ""};
}

bool HostingSession::WaitFor(ClientReport::Kind kind, int code, size_t from, int seconds)
{
    std::unique_lock<std::mutex> lock(m_lock);
    // The condition is tested before the first sleep, so a report already in the list returns at
    // once. Each wake scans again from the given index: with 2, the reports at 0 and 1 are ignored
    // even if they match. The lock is released while sleeping, which lets Record append.
    return m_signal.wait_for(lock, Scaled(std::chrono::seconds(seconds)), [&] {
        for (size_t i = from; i < m_reports.size(); ++i)
            if (m_reports[i].kind == kind && (code == -1 || m_reports[i].code == code))
                return true;
        return false;
    });
}

bool HostingSession::WaitForState(int state, int seconds)
{
    const auto end = std::chrono::steady_clock::now() + Scaled(std::chrono::seconds(seconds));
    while (client.GetState() != state) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::vector<ClientReport> HostingSession::Reports()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_reports;
}

std::vector<std::string> HostingSession::Texts(ClientReport::Kind kind, int code)
{
    std::vector<std::string> texts;
    for (const ClientReport &report : Reports())
        if (report.kind == kind && report.code == code)
            texts.push_back(report.text);
    return texts;
}

size_t HostingSession::ReportCount()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_reports.size();
}

void HostingSession::Record(ClientReport::Kind kind, int code, int job, const wxString &text)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Progress reports are many and say nothing the tests look at.
        if (kind == ClientReport::Notify && code == NOTIFY_PROGRESS)
            return;
        m_reports.push_back(ClientReport{kind, code, job, text.utf8_string()});
    }
    // Notified after the inner block has released the mutex, so a woken waiter can take it at
    // once. Dropped progress reports return before this and wake nobody.
    m_signal.notify_all();
}

// The callbacks are static and get the session as an untyped pointer, the one given to
// SetCallbacks; each adds its kind and leaves the locking to Record.
void HostingSession::OnConnect(int code, int job, const wxString &text, void *session)
{
    static_cast<HostingSession *>(session)->Record(ClientReport::Connect, code, job, text);
}

void HostingSession::OnTransaction(int code, int job, const wxString &text, void *session)
{
    static_cast<HostingSession *>(session)->Record(ClientReport::Transaction, code, job, text);
}

void HostingSession::OnFatal(int code, int job, const wxString &text, void *session)
{
    static_cast<HostingSession *>(session)->Record(ClientReport::Fatal, code, job, text);
}

void HostingSession::OnNotify(int code, int job, const wxString &text, void *session)
{
    static_cast<HostingSession *>(session)->Record(ClientReport::Notify, code, job, text);
}

void HostingSession::OnOther(int code, int job, const wxString &text, void *session)
{
    static_cast<HostingSession *>(session)->Record(ClientReport::Other, code, job, text);
}

std::vector<LoggedRequest> RequestsSince(size_t mark)
{
    std::vector<LoggedRequest> requests;
    std::istringstream lines(StandIn().RequestsSince(mark));
    std::string line;
    while (std::getline(lines, line)) {
        NLKJsonParser parser;
        if (!parser.ParseText(line))
            continue;
        const Json::Value &root = parser.Root();
        // A key missing from the line reads as null, which gives an empty string or 0 here; a user
        // that is not a string also becomes empty.
        requests.push_back(LoggedRequest{root["method"].asString(), root["path"].asString(),
                                         root["user"].isString() ? root["user"].asString() : std::string(),
                                         root["message"], root["bytes"].asInt64()});
    }
    return requests;
}

std::vector<int> MessageIds(const std::vector<LoggedRequest> &requests)
{
    std::vector<int> ids;
    for (const LoggedRequest &request : requests)
        if (request.method == "POST")
            ids.push_back(request.message["message_id"].asInt());
    return ids;
}

int CountPuts(const std::vector<LoggedRequest> &requests)
{
    int puts = 0;
    for (const LoggedRequest &request : requests)
        puts += request.method == "PUT" ? 1 : 0;
    return puts;
}

std::vector<LoggedRequest> Messages(const std::vector<LoggedRequest> &requests, int messageId)
{
    std::vector<LoggedRequest> found;
    for (const LoggedRequest &request : requests)
        if (request.method == "POST" && request.message["message_id"].asInt() == messageId)
            found.push_back(request);
    return found;
}

int ReasonOfClose(const std::vector<LoggedRequest> &requests)
{
    // Two closes give -1 just as a missing one does, so a repeated close cannot pass for a single
    // one.
    const std::vector<LoggedRequest> closes = Messages(requests, 400000);
    return closes.size() == 1 ? closes.front().message["reason_code"].asInt() : -1;
}

int64_t WriteFiles(const wxString &folder, const wxString &sub, int count, size_t bytes)
{
    const wxString dir = wxFileName(folder, wxString()).GetPath(wxPATH_GET_SEPARATOR) + sub;
    wxFileName::Mkdir(dir, 0755, wxPATH_MKDIR_FULL);
    int64_t total = 0;
    for (int i = 0; i < count; ++i) {
        std::string content = "file " + std::to_string(i) + " of " + sub.utf8_string() + ":";
        // Pads with a letter or cuts, so file i is exactly bytes + i long. With sub "img" and 40
        // bytes, f0 is 14 characters of text and 26 times the letter a; three files total 40 + 41
        // + 42 = 123.
        content.resize(bytes + size_t(i), char('a' + i % 26));
        // Binary mode keeps the size on disk equal to the one counted; the temporary stream closes
        // at the end of the statement.
        std::ofstream(wxFileName(dir, wxString::Format("f%d", i)).GetFullPath().utf8_string(), std::ios::binary)
            << content;
        total += int64_t(content.size());
    }
    return total;
}

void FillOwnerList(NLKFileList &list, const wxString &folder, const wxString &sub, int count)
{
    const wxString dir = wxFileName(folder, wxString()).GetPath(wxPATH_GET_SEPARATOR) + sub;
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<FileItem>(FileItem::NextId(), wxFileName(dir, wxString::Format("f%d", i)),
                                               ItemLocalFile, std::string());
        item->SetRemoteFolder(wxString(), sub);
        // The size is read before the move, which leaves item null.
        list.AddBytes(item->GetSize());
        list.Add(std::move(item));
    }
    list.BuildPositions();
}

TransferRequest OwnerUpload(const wxString &folder, const wxString &target)
{
    TransferRequest request;
    request.accountId = 7;
    request.options = TRANSFER_SYNC;
    request.kind = KindOwnerFilled;
    request.folder = folder;
    request.target = target;
    return request;
}
