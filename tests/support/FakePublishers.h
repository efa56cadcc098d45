#pragma once
// Stand in for the publishers behind the site generator: they record what they are handed and
// answer the transfer's state as the test sets it. Each registers itself for its lifetime.
#include "site/Publishers.h"

#include <vector>

// What both fakes answer about the transfer.
struct FakeTransferState
{
    int queuedJobs = 0;
    int runningJobs = 0;
    bool succeeded = false;
};

class FakeServerPublisher : public ServerPublisher
{
public:
    FakeServerPublisher() { m_old = Set(this); }
    ~FakeServerPublisher() override { Set(m_old); }

    int CountUnfinishedJobs() const override { return state.queuedJobs + state.runningJobs; }
    bool LastRunSucceeded() const override { return state.succeeded; }
    void SetNewStockScript(bool isNew) override { calls.push_back(wxString::Format("SetNewStockScript %d", int(isNew))); }
    void OpenConnectionAhead(const ServerRecord &server) override
    {
        ahead.push_back("OpenConnectionAhead " + server.Url);
    }
    void CloseConnectionAhead() override { ahead.push_back("CloseConnectionAhead"); }
    void StartSynchronization(const Publication &publication) override
    {
        calls.push_back("StartSynchronization");
        publications.push_back(publication);
    }
    void DownloadStocks(const wxString &url) override { calls.push_back("DownloadStocks " + url); }
    void CancelSynchronization() override { calls.push_back("CancelSynchronization"); }
    bool WriteSyncList(const wxString &folder, const wxString &listPath) override
    {
        calls.push_back("WriteSyncList " + folder + " " + listPath);
        return writeSyncListResult;
    }

    FakeTransferState state;
    bool writeSyncListResult = true;
    std::vector<wxString> calls;
    // The connections opened and closed ahead, apart from the calls above.
    std::vector<wxString> ahead;
    std::vector<Publication> publications;

private:
    ServerPublisher *m_old = nullptr;
};

class FakeHostedPublisher : public HostedPublisher
{
public:
    FakeHostedPublisher() { m_old = Set(this); }
    ~FakeHostedPublisher() override { Set(m_old); }

    int CountUnfinishedJobs() const override { return state.queuedJobs + state.runningJobs; }
    bool LastRunSucceeded() const override { return state.succeeded; }
    void Publish(const Publication &publication) override
    {
        calls.push_back("Publish");
        publications.push_back(publication);
    }
    void SynchronizeStocks(const wxString &user, const wxString &password) override
    {
        calls.push_back("SynchronizeStocks " + user + " " + password);
    }
    void CloseSession(bool cancelled) override { calls.push_back(wxString::Format("CloseSession %d", int(cancelled))); }
    // Kept for the test to answer through Answer.
    void RequestAccount(const wxString &user, const wxString &password, AccountsCallback callback, void *data) override
    {
        calls.push_back("RequestAccount " + user);
        request = {user, password, callback, data};
    }
    wxString GetAddressForAction(const wxString &name) override { return "https://nimbrel.test/" + name; }
    // Answers the last account request, as the client does on the interface thread.
    void Answer(int result, const std::vector<NimbrelSiteRecord> &sites)
    {
        if (request.callback)
            request.callback(request.user, request.password, sites, &result, request.data);
    }

    struct AccountRequest
    {
        wxString user;
        wxString password;
        AccountsCallback callback = nullptr;
        void *data = nullptr;
    };
    AccountRequest request;
    FakeTransferState state;
    std::vector<wxString> calls;
    std::vector<Publication> publications;

private:
    HostedPublisher *m_old = nullptr;
};
