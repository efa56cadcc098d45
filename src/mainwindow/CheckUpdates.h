#pragma once
// The update check: one HTTP GET job of the transfer engine to the update service, whose answer
// comes back to the interface thread as the job's state event and is handed, parsed, to a result
// callback. Only the latest request counts: a new one cancels the pending one, and a checker that
// goes cancels its job and hears of no job any more. The decision the user takes about an offered
// version is kept as "seconds|version|decision" by the derived class, which also stores the check
// frequency (0 never, 1 daily, 2 weekly, 3 monthly).
#include "settings/UpdateQuery.h"

#include <wx/event.h>
#include <wx/weakref.h>

#include <cstdint>
#include <functional>

class FtpWorkerEngine;

class CheckUpdates : public wxEvtHandler
{
public:
    using ResultCallback = void (*)(const UpdateCheckResult &result, void *userData);
    // Seconds since 1970 (UTC).
    using Clock = std::function<int64_t()>;

    // The largest answer the check keeps; a longer one fails the request.
    static constexpr size_t kMaxReplyBytes = 1024 * 1024;

    explicit CheckUpdates(FtpWorkerEngine *engine);
    ~CheckUpdates() override;

    virtual void SetLastCheckUpdate(const wxString &record) = 0;
    virtual wxString GetLastCheckUpdate() = 0;
    virtual int GetCheckUpdatesFreq() = 0;
    // The update service's address.
    virtual wxString GetServiceUrl() = 0;

    // Sends one request (cancelling the pending one); the callback gets the answer with userData.
    // An address that is not http or https fails at once, as a failed request does.
    void CheckForUpdates(const UpdateQueryInfo &info, ResultCallback callback, void *userData);

    // Fills the result from an answer; false for an answer without "software" or "errors".
    bool ParseReply(const wxString &text);
    // Whether the dialog shows itself for the current result.
    bool ShouldNotify();
    // Whether the frequency wants a new reminder; days: whole days since the stored decision.
    bool IsCheckDue(int &days);
    // Keeps "now|version|decision" (0 skipped, 1 remind later, 2 went to the download site).
    void StoreDecision(int decision);

    const UpdateCheckResult &GetResult() const { return m_result; }
    int GetJobNumber() const { return m_jobNumber; }
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    // The job's final state, with its answer; what the state event leads to.
    void HandleJobEnd(int state, const wxString &reply);

private:
    void OnJobState(wxCommandEvent &event);
    void CancelPending();
    void Report();

    wxWeakRef<FtpWorkerEngine> m_engine;
    ResultCallback m_callback = nullptr;
    void *m_userData = nullptr;
    int m_jobNumber = -1;
    UpdateCheckResult m_result;
    Clock m_clock;
};
