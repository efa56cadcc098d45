#pragma once
// What the tests of the hosting-service client share: the stand-in of the service (started once
// per test program), the publishing manager's transfer worker, and a session that records the
// client's callbacks and waits for them.
#include "publish/NLKFileList.h"
#include "publish/Netlocker.h"
#include "support/HostingStandIn.h"
#include "support/RunUntil.h"
#include "support/TempDir.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// The stand-in and the publishing manager's worker (trusting the stand-in's certificate).
HostingStandIn &StandIn();
FtpWorkerEngine &ManagerWorker();

// One callback of the client.
struct ClientReport
{
    enum Kind { Connect, Transaction, Fatal, Notify, Other };
    Kind kind;
    int code;
    int job;
    std::string text;
};

// A client set up as the publisher sets it up, with its reports recorded.
class HostingSession
{
public:
    // worker: the engine to run on; none: the client makes its own.
    explicit HostingSession(FtpWorkerEngine *worker);

    // Logs in and waits for the answer: the onConnect report (code 0 on success).
    ClientReport Login(const wxString &user, const wxString &password);
    // Waits for a report of the kind (and code, unless -1 is given) after the first `from` reports.
    bool WaitFor(ClientReport::Kind kind, int code = -1, size_t from = 0, int seconds = 60);
    // Waits until the client's state is the given one.
    bool WaitForState(int state, int seconds = 60);
    std::vector<ClientReport> Reports();
    // The texts of the reports of a kind and code.
    std::vector<std::string> Texts(ClientReport::Kind kind, int code);
    size_t ReportCount();

private:
    static void OnConnect(int code, int job, const wxString &text, void *session);
    static void OnTransaction(int code, int job, const wxString &text, void *session);
    static void OnFatal(int code, int job, const wxString &text, void *session);
    static void OnNotify(int code, int job, const wxString &text, void *session);
    static void OnOther(int code, int job, const wxString &text, void *session);
    void Record(ClientReport::Kind kind, int code, int job, const wxString &text);

    std::mutex m_lock;
    std::condition_variable m_signal;
    std::vector<ClientReport> m_reports;

public:
    // Last: it goes first, with its thread, before what its callbacks record into.
    Netlocker client;
};

// A request logged by the stand-in.
struct LoggedRequest
{
    std::string method;
    std::string path;
    std::string user;
    Json::Value message;
    int64_t bytes = 0;
};

std::vector<LoggedRequest> RequestsSince(size_t mark);
// The message ids of the POSTs, in order.
std::vector<int> MessageIds(const std::vector<LoggedRequest> &requests);
int CountPuts(const std::vector<LoggedRequest> &requests);
// The logged requests with that message id.
std::vector<LoggedRequest> Messages(const std::vector<LoggedRequest> &requests, int messageId);

// The reason of the one transaction close; -1 when there is not exactly one.
int ReasonOfClose(const std::vector<LoggedRequest> &requests);
// Files f0.. of distinct content below folder/sub; their total size.
int64_t WriteFiles(const wxString &folder, const wxString &sub, int count, size_t bytes = 40);
// The owner's list: a local-file item for each file, in the remote folder sub.
void FillOwnerList(NLKFileList &list, const wxString &folder, const wxString &sub, int count);
// An upload request of the owner's list (kind 6) to the target folder of account 7.
TransferRequest OwnerUpload(const wxString &folder, const wxString &target);
