#pragma once
// An update checker over settings of its own and a clock the test sets, recording every result
// its callback receives.
#include "mainwindow/CheckUpdates.h"

#include <vector>

class FakeChecker : public CheckUpdates
{
public:
    explicit FakeChecker(FtpWorkerEngine *engine = nullptr) : CheckUpdates(engine)
    {
        SetClock([this] { return now; });
    }

    void SetLastCheckUpdate(const wxString &text) override { record = text; }
    wxString GetLastCheckUpdate() override { return record; }
    int GetCheckUpdatesFreq() override { return frequency; }
    wxString GetServiceUrl() override { return serviceUrl; }

    // Sends a request whose results land in results.
    void Check(const UpdateQueryInfo &info = UpdateQueryInfo()) { CheckForUpdates(info, &FakeChecker::Record, this); }

    static void Record(const UpdateCheckResult &result, void *checker)
    {
        static_cast<FakeChecker *>(checker)->results.push_back(result);
    }

    wxString record;
    int frequency = 1;
    wxString serviceUrl = "http://127.0.0.1:9/api/software/update.xml";
    int64_t now = 1700000000;
    std::vector<UpdateCheckResult> results;
};
