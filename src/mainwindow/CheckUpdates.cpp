/*
 * Runs an update check from request to stored decision. CheckForUpdates queues a download job and
 * remembers its number; OnJobState picks out the final state event of that job and passes the
 * answer to HandleJobEnd, which fills the shared result through ParseReply, lets ShouldNotify
 * settle the notify flag and reports to the callback. An address that is refused takes the same
 * way through HandleJobEnd without a job. StoreDecision writes the record that ShouldNotify and
 * IsCheckDue read back at later checks, so these three must agree on its fields.
 */
#include "mainwindow/CheckUpdates.h"

#include "foundation/EventTypes.h"
#include "foundation/KryptoXmlDoc.h"
#include "foundation/ProgramLauncher.h"
#include "foundation/TraceLog.h"
#include "settings/TransferProtocol.h"
#include "transfer/FtpWorkerEngine.h"

#include <wx/intl.h>
#include <wx/mstream.h>
#include <wx/tokenzr.h>

#include <ctime>

namespace {
constexpr int64_t kSecondsPerDay = 24 * 60 * 60;

wxString UnexpectedReply()
{
    return wxGetTranslation("Received unexpected response from from the server.");
}
}

CheckUpdates::CheckUpdates(FtpWorkerEngine *engine)
    : m_engine(engine), m_clock([] { return static_cast<int64_t>(std::time(nullptr)); })
{
    Bind(wxEVT_FTPWORKER_STATE, &CheckUpdates::OnJobState, this);
    // Progress events are swallowed here: the handler does not skip them, so they are looked for
    // in no further handler.
    Bind(wxEVT_FTPWORKER_PROGRESS, [](wxCommandEvent &) {});
}

CheckUpdates::~CheckUpdates()
{
    // The job is cancelled before the handler is withdrawn. The engine reference is weak and turns
    // null if the engine is destroyed first, hence the test.
    CancelPending();
    if (m_engine)
        m_engine->WithdrawHandler(this);
}

void CheckUpdates::CancelPending()
{
    if (m_jobNumber >= 0 && m_engine)
        m_engine->CancelJob(unsigned(m_jobNumber), true);
    m_jobNumber = -1;
}

void CheckUpdates::CheckForUpdates(const UpdateQueryInfo &info, ResultCallback callback, void *userData)
{
    // Set before anything can fail, because a refused address reports at once, before this method
    // returns, and must reach the new callback.
    m_callback = callback;
    m_userData = userData;
    CancelPending();
    const wxString url = BuildUpdateQueryUrl(info, GetServiceUrl());
    if (!m_engine || !ProgramLauncher::IsWebAddress(url)) {
        WL_TRACE_WRITE(TS_WARNING, "The update service's address is not a web address: " + GetServiceUrl());
        HandleJobEnd(StateFailed, wxString());
        return;
    }
    // Held from taking the number until the job is added and its number noted, so that no other
    // thread using this lock comes in between.
    std::lock_guard<std::recursive_mutex> lock(m_engine->JobLock());
    auto *job = new ftpWorkerMsg(m_engine->NextJobNumber(), this, FLAG_PASSIVE);
    job->remoteUrl = url;
    job->protocol = TP_HTTP;
    job->type = JobHttpGet;
    job->confirm = ConfirmNone;
    job->bodyLimit = kMaxReplyBytes;
    m_engine->AddJob(job, false);
    m_jobNumber = int(job->jobNum);
}

void CheckUpdates::OnJobState(wxCommandEvent &event)
{
    const int number = event.GetInt();
    // Events of a cancelled or replaced job can still arrive; their number no longer matches and
    // they are dropped.
    if (number != m_jobNumber || !m_engine)
        return;
    int state = StateNone;
    wxString reply;
    // State and answer are copied out, since the job is deleted below before they are used.
    const bool found = m_engine->WithJob(unsigned(number), [&](ftpWorkerMsg &job) {
        state = job.State();
        reply = job.resultText;
    });
    // An event whose state the job has already left is stale, and states below StateDone are not
    // final.
    if (!found || state != event.GetExtraLong() || state < StateDone)
        return;
    m_engine->DeleteJob(unsigned(number));
    // Cleared before the callback runs, so that a new check started from there finds no pending
    // job to cancel.
    m_jobNumber = -1;
    HandleJobEnd(state, reply);
}

void CheckUpdates::HandleJobEnd(int state, const wxString &reply)
{
    if (state == StateDone) {
        // An empty answer is no answer: the dialog must not keep showing an earlier result.
        if (!ParseReply(reply)) {
            m_result.success = false;
            m_result.errorText = UnexpectedReply();
        }
        m_result.notify = m_result.updateAvailable && ShouldNotify();
    } else {
        m_result.success = false;
        m_result.notify = false;
        m_result.errorText = wxGetTranslation("Communication with the server failed.");
    }
    Report();
}

void CheckUpdates::Report()
{
    // A null userData suppresses the report just as a null callback does.
    if (m_callback && m_userData)
        m_callback(m_result, m_userData);
}

bool CheckUpdates::ParseReply(const wxString &text)
{
    // Nothing of an earlier answer survives into this one.
    m_result = UpdateCheckResult();
    // The stream reads this buffer without copying it, so the buffer has to outlive the loading.
    const wxScopedCharBuffer bytes = text.utf8_str();
    wxMemoryInputStream stream(bytes.data(), bytes.length());
    KryptoXmlDoc doc;
    if (text.empty() || !doc.Load(stream, "UTF-8"))
        return false;
    const wxXmlNode *root = doc.GetRoot();
    wxString status;
    if (!root || root->GetName() != "response" || !root->GetAttribute("status", &status))
        return false;
    m_result.success = status == "success";
    bool known = false;
    wxString full, build;
    for (const wxXmlNode *child = root->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (child->GetName() == "software") {
            known = true;
            for (const wxXmlNode *item = child->GetChildren(); item; item = item->GetNext()) {
                if (item->GetName() == "version_full")
                    full = item->GetNodeContent();
                else if (item->GetName() == "version_build")
                    build = item->GetNodeContent();
                else if (item->GetName() == "update")
                    for (const wxXmlNode *part = item->GetChildren(); part; part = part->GetNext()) {
                        // The presence of a url element is what marks an update as offered; the
                        // version numbers are not compared.
                        if (part->GetName() == "url") {
                            m_result.downloadUrl = part->GetNodeContent();
                            m_result.updateAvailable = true;
                        } else if (part->GetName() == "release_notes") {
                            m_result.releaseNotes = part->GetNodeContent();
                        }
                    }
            }
        } else if (child->GetName() == "message") {
            m_result.message = child->GetNodeContent();
        } else if (child->GetName() == "errors") {
            // With several error elements the last one wins; one without a code is shown as "[0]
            // text".
            known = true;
            for (const wxXmlNode *error = child->GetChildren(); error; error = error->GetNext())
                if (error->GetName() == "error")
                    m_result.errorText = wxString::Format("[%s] %s", error->GetAttribute("code", "0"),
                                                          error->GetNodeContent());
        }
    }
    // Full version "2.5" with build "310" gives "2.5.310", the form in which StoreDecision keeps
    // it and ShouldNotify compares it.
    m_result.version = build.empty() ? full : full + "." + build;
    return known;
}

bool CheckUpdates::ShouldNotify()
{
    if (!m_result.updateAvailable)
        return false;
    const wxString record = GetLastCheckUpdate();
    if (GetCheckUpdatesFreq() == 0)
        return false;
    if (record.empty())
        return true;
    // The '\0' turns off wxSplit's escape character, so a backslash in the record stays an
    // ordinary character.
    const wxArrayString fields = wxSplit(record, '|', '\0');
    const wxString stored = fields.size() > 1 ? fields[1] : wxString();
    long decision = -1;
    if (fields.size() < 3 || !fields[2].ToLong(&decision))
        return true;
    // Plain inequality of the texts: a lower version number counts as another version too.
    const bool otherVersion = m_result.version != stored;
    if (decision == 0)
        return otherVersion;
    // After "remind later" the same version returns when the frequency is due or after seven days,
    // whichever is first. With the monthly setting and 10 days gone, IsCheckDue says no but days >
    // 6 says yes.
    if (decision == 1) {
        int days = 0;
        const bool due = IsCheckDue(days);
        return otherVersion || due || days > 6;
    }
    return true;
}

bool CheckUpdates::IsCheckDue(int &days)
{
    days = 0;
    const int frequency = GetCheckUpdatesFreq();
    const wxString record = GetLastCheckUpdate();
    // Without a record the answer is true even for frequency 0, which is why ShouldNotify rules
    // that frequency out beforehand.
    if (record.empty())
        return true;
    long long seconds = 0;
    // Whole days, rounded down: 604799 seconds are 6 days, so a weekly check is not due yet. An
    // unreadable time leaves days at 0.
    if (record.BeforeFirst('|').ToLongLong(&seconds))
        days = int((m_clock() - seconds) / kSecondsPerDay);
    switch (frequency) {
    case 0:
        return false;
    case 1:
        return days >= 1;
    case 2:
        return days >= 7;
    case 3:
        // Integer division makes this 35 days: 34 / 7 is 4, 35 / 7 is 5.
        return days / 7 > 4;
    default:
        return true;
    }
}

void CheckUpdates::StoreDecision(int decision)
{
    const int64_t now = m_clock();
    SetLastCheckUpdate(wxString::Format("%lld|%s|%d", static_cast<long long>(now < 0 ? -1 : now),
                                        m_result.version, decision));
}
