// wltransfer: queues transfer jobs on the engine and prints every state and progress event, and the
// user's sentence of a failure. For the tests, and for people looking into a server.
//
//   wltransfer [options] put <local file>... <remote folder URL ending in "/" | remote file URL>
//   wltransfer [options] get <remote file URL> <local file>
//   wltransfer [options] info <remote file URL>
//   wltransfer [options] ls <remote folder URL>
//   wltransfer [options] mkdir <remote folder URL>
//   wltransfer [options] rm <remote file URL>
//   wltransfer [options] rmdir [-r] <remote folder URL>          (-r: with everything in it)
//   wltransfer [options] mv <remote file URL> <new name>
//   wltransfer [options] chmod <mode, such as 0644> <remote file URL>
//   wltransfer [options] getdir <remote folder URL> <local folder>
//   wltransfer [options] putdir <local folder> <remote folder URL>
//   wltransfer [options] http-get <URL>
//   wltransfer [options] http-put <local file> <URL>
//   wltransfer [options] post <URL> [<key>=<value>]...
//
// Options: --ftps (explicit FTPS for ftp:// addresses), --cacert <file>, --known-hosts <file>,
// --user <name> (the password comes from the environment variable WL_PASSWORD, or from the URL),
// --connections <n> (1 or more), --temp-names, --hidden, --active, --yes / --no (the answer when
// an SFTP server's host key is not known yet; asked on the terminal otherwise), --digest / --basic
// (HTTP authentication), --into <folder> (where a post's attachment goes; kept in memory otherwise).
#include "foundation/EventTypes.h"
#include "settings/TransferProtocol.h"
#include "settings/UrlEscape.h"
#include "transfer/FolderHelper.h"
#include "transfer/FtpWorkerBase.h"
#include "transfer/HttpPostForm.h"
#include "transfer/TransferUrl.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <climits>
#include <cstdio>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
const char *const STATE_NAMES[] = {"none", "queued", "started", "transferring", "done", "failed", "cancelled",
                                   "skipped"};

int ProtocolOf(const wxString &url, bool ftps)
{
    const wxString scheme = url.BeforeFirst(':').Lower();
    if (scheme == "sftp")
        return TP_SFTP;
    if (scheme == "http")
        return TP_HTTP;
    if (scheme == "https")
        return TP_HTTPS;
    if (scheme == "ftps")
        return TP_FTPS_IMPLICIT;
    return ftps ? TP_FTPS_EXPLICIT_TLS : TP_FTP;
}
} // namespace

class TransferTool : public wxAppConsole
{
public:
    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

private:
    void OnJob(wxCommandEvent &event);
    // Prints a job's state and, once it has ended, its outcome (under the job lock).
    void Report(const ftpWorkerMsg &job, int state);
    // A new host key: the answer given on the command line, or the terminal's.
    void OnHostKey(wxCommandEvent &event);
    bool Usage(const char *problem);
    wxString WithCredentials(const wxString &url) const;
    void Queue();
    // A job of the given type on the folder and name of a remote address.
    ftpWorkerMsg *NewJob(unsigned type, const wxString &remote);
    void Start(ftpWorkerMsg *job);

    FtpWorkerBase *m_engine = nullptr;
    wxEvtHandler m_handler;
    // 1 yes, 0 no, -1 ask on the terminal.
    int m_hostKeyAnswer = -1;
    wxString m_command;
    std::vector<wxString> m_args;
    wxString m_user;
    wxString m_httpOptions;
    wxString m_into;
    bool m_withContent = false;
    bool m_ftps = false;
    int m_flags = FLAG_PASSIVE;
    std::set<unsigned> m_open;
    bool m_failed = false;
};

wxIMPLEMENT_APP_CONSOLE(TransferTool);

bool TransferTool::Usage(const char *problem)
{
    fprintf(stderr, "wltransfer: %s\nusage: wltransfer [options] put <local file>... <remote URL> | get <remote URL> "
                    "<local file> | info <remote URL> | ls <remote folder URL> | mkdir <remote folder URL> | rm "
                    "<remote file URL> | rmdir [-r] <remote folder URL> | mv <remote file URL> <new name> | chmod "
                    "<mode> <remote file URL> | getdir <remote folder URL> <local folder> | putdir <local folder> "
                    "<remote folder URL> | http-get <URL> | http-put <local file> <URL> | post <URL> "
                    "[<key>=<value>]...\n",
            problem);
    return false;
}

bool TransferTool::OnInit()
{
    m_engine = new FtpWorkerBase();
    TransferTrust trust = m_engine->GetTrust();
    int connections = 1;
    std::vector<wxString> words;
    for (int i = 1; i < argc; ++i)
        words.push_back(argv[i]);
    for (size_t i = 0; i < words.size(); ++i) {
        const wxString &w = words[i];
        const bool hasValue = i + 1 < words.size();
        if (w == "--ftps")
            m_ftps = true;
        else if (w == "--cacert" && hasValue)
            trust.caFile = words[++i];
        else if (w == "--known-hosts" && hasValue)
            trust.knownHostsFile = words[++i];
        else if (w == "--user" && hasValue)
            m_user = words[++i];
        else if (w == "--connections" && hasValue) {
            long value = 0;
            if (!words[++i].ToLong(&value) || value < 1 || value > INT_MAX)
                return Usage("--connections takes a whole number of 1 or more");
            connections = int(value);
        }
        else if (w == "--temp-names")
            m_engine->SetTemporaryNames(true);
        else if (w == "--hidden")
            m_engine->SetHiddenFiles(true);
        else if (w == "--active")
            m_flags &= ~FLAG_PASSIVE;
        else if (w == "--yes")
            m_hostKeyAnswer = 1;
        else if (w == "--no")
            m_hostKeyAnswer = 0;
        else if (w == "--digest" || w == "--basic")
            m_httpOptions = w;
        else if (w == "--into" && hasValue)
            m_into = words[++i];
        else if (w == "-r" && m_command == "rmdir")
            m_withContent = true;
        else if (w.StartsWith("--"))
            return Usage("unknown option");
        else if (m_command.empty())
            m_command = w;
        else
            m_args.push_back(w);
    }
    // Least and most arguments of each command.
    static const std::map<wxString, std::pair<size_t, size_t>> arity = {
        {"put", {2, size_t(-1)}}, {"get", {2, 2}},    {"info", {1, 1}},     {"ls", {1, 1}},
        {"mkdir", {1, 1}},        {"rm", {1, 1}},     {"rmdir", {1, 1}},    {"mv", {2, 2}},
        {"chmod", {2, 2}},        {"getdir", {2, 2}}, {"putdir", {2, 2}},   {"http-get", {1, 1}},
        {"http-put", {2, 2}},     {"post", {1, size_t(-1)}},
    };
    const auto counts = arity.find(m_command);
    if (counts == arity.end() || m_args.size() < counts->second.first || m_args.size() > counts->second.second)
        return Usage("unknown command or wrong number of arguments");
    m_engine->SetTrust(trust);
    m_engine->SetMaxConnections(connections);
    m_engine->SetDefaultEventHandler(&m_handler);
    m_handler.Bind(wxEVT_FTPWORKER_STATE, &TransferTool::OnJob, this);
    m_handler.Bind(wxEVT_FTPWORKER_PROGRESS, &TransferTool::OnJob, this);
    m_handler.Bind(wxEVT_FTPWORKER_CONFIRM, &TransferTool::OnHostKey, this);
    return true;
}

wxString TransferTool::WithCredentials(const wxString &url) const
{
    wxString password;
    if (m_user.empty() || !wxGetEnv("WL_PASSWORD", &password))
        return url;
    const size_t authority = url.find("://");
    if (authority == wxString::npos)
        return url;
    return url.substr(0, authority + 3) + EscapeUrlCredential(m_user) + ":" + EscapeUrlCredential(password) + "@" +
           url.substr(authority + 3);
}

ftpWorkerMsg *TransferTool::NewJob(unsigned type, const wxString &remote)
{
    wxString address = remote;
    while (address.EndsWith("/"))
        address.RemoveLast();
    ftpWorkerMsg *job = new ftpWorkerMsg(m_engine->NextJobNumber(), m_engine, m_flags);
    job->type = type;
    job->confirm = ConfirmNone;
    job->protocol = ProtocolOf(address, m_ftps);
    job->SetRemotePath(address.BeforeLast('/'));
    job->fileName = DecodeUrlPart(address.AfterLast('/'));
    return job;
}

void TransferTool::Start(ftpWorkerMsg *job)
{
    m_open.insert(job->jobNum);
    m_engine->QueueJob(job, -1);
}

void TransferTool::Queue()
{
    if (m_command == "http-put") {
        const wxString remote = WithCredentials(m_args[1]);
        m_open.insert(m_engine->putFile(m_args[0], ProtocolOf(remote, m_ftps), remote, wxString(), wxString(),
                                        m_engine, m_flags, nullptr, 0, 1));
        return;
    }
    if (m_command == "putdir") {
        const wxString remote = WithCredentials(m_args[1]);
        ftpWorkerMsg *job = NewJob(JobPutFolder, remote);
        job->localPath = m_args[0];
        Start(job);
        return;
    }
    if (m_command == "put") {
        const wxString remote = WithCredentials(m_args.back());
        const int protocol = ProtocolOf(remote, m_ftps);
        for (size_t i = 0; i + 1 < m_args.size(); ++i) {
            const bool intoFolder = remote.EndsWith("/");
            const wxString folder = intoFolder ? remote : remote.BeforeLast('/') + "/";
            const wxString name =
                intoFolder ? wxFileName(m_args[i]).GetFullName() : DecodeUrlPart(remote.AfterLast('/'));
            m_open.insert(m_engine->putFile(m_args[i], protocol, folder, name, wxString(), m_engine, m_flags, nullptr,
                                            0, 1));
        }
        return;
    }
    const wxString remote = WithCredentials(m_args[0]);
    const int protocol = ProtocolOf(remote, m_ftps);
    if (m_command == "get") {
        m_open.insert(m_engine->getFile(remote, protocol, m_args[1], wxString(), m_engine, m_flags, nullptr, 0, -1));
    } else if (m_command == "mkdir") {
        m_open.insert(m_engine->putNewDir(remote, protocol, wxString(), m_engine, m_flags, nullptr));
    } else if (m_command == "rm") {
        ftpWorkerMsg *job = NewJob(JobDele, remote);
        m_open.insert(m_engine->delFile(job->remoteUrl, protocol, job->fileName, wxString(), m_engine, m_flags,
                                        nullptr));
        delete job;
    } else if (m_command == "chmod") {
        ftpWorkerMsg *job = NewJob(JobChmod, WithCredentials(m_args[1]));
        job->localPath = m_args[0];
        Start(job);
    } else if (m_command == "rmdir") {
        Start(NewJob(m_withContent ? JobRmdAll : JobRmd, remote));
    } else if (m_command == "mv") {
        ftpWorkerMsg *job = NewJob(JobRename, remote);
        job->localPath = job->fileName;
        job->fileName = m_args[1];
        Start(job);
    } else if (m_command == "getdir") {
        ftpWorkerMsg *job = NewJob(JobGetFolder, remote);
        job->localPath = m_args[1];
        Start(job);
    } else if (m_command == "http-get") {
        m_open.insert(m_engine->getRequest(remote, m_engine, m_httpOptions, nullptr));
    } else if (m_command == "post") {
        ftpWorkerMsg *job = new ftpWorkerMsg(m_engine->NextJobNumber(), m_engine, m_flags);
        job->type = JobPost;
        job->confirm = ConfirmNone;
        job->protocol = protocol;
        job->remoteUrl = remote;
        job->httpOptions = m_httpOptions;
        job->localPath = m_into.empty() ? wxString() : m_into + wxFileName::GetPathSeparator();
        job->postForm.reset(new HttpPostForm);
        for (size_t i = 1; i < m_args.size(); ++i)
            job->postForm->Add(HttpFormField(m_args[i].BeforeFirst('='), m_args[i].AfterFirst('=').utf8_string()));
        Start(job);
    } else if (m_command == "ls") {
        m_open.insert(m_engine->getDirListing(remote, protocol, m_engine, wxString(), m_flags, wxString(), 0, nullptr,
                                              1, nullptr)
                          ->jobNum);
    } else {
        ftpWorkerMsg *job = new ftpWorkerMsg(m_engine->NextJobNumber(), m_engine, m_flags);
        job->type = JobInfo;
        job->protocol = protocol;
        job->SetRemotePath(remote.BeforeLast('/'));
        job->fileName = DecodeUrlPart(remote.AfterLast('/'));
        m_open.insert(job->jobNum);
        m_engine->QueueJob(job, -1);
    }
}

int TransferTool::OnRun()
{
    Queue();
    return MainLoop() == 0 && !m_failed ? 0 : 1;
}

void TransferTool::OnHostKey(wxCommandEvent &event)
{
    printf("%s\n", static_cast<const char *>(event.GetString().utf8_str()));
    bool trust = m_hostKeyAnswer == 1;
    if (m_hostKeyAnswer < 0) {
        printf("[y/N] ");
        fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
        trust = !line.empty() && (line[0] == 'y' || line[0] == 'Y');
    } else {
        printf("%s\n", trust ? "yes" : "no");
    }
    fflush(stdout);
    m_engine->AnswerHostKey(unsigned(event.GetInt()), trust);
}

void TransferTool::OnJob(wxCommandEvent &event)
{
    const unsigned number = unsigned(event.GetInt());
    const int state = int(event.GetExtraLong());
    if (state < 0 || state > StateSkipped)
        return;
    m_engine->WithJob(number, [&](ftpWorkerMsg &job) { Report(job, state); });
    // Jobs that folder jobs added may still wait or run.
    TransferStats stats;
    m_engine->GetTransferStats(stats);
    if (m_open.empty() && stats.queued + stats.active + stats.waiting == 0)
        ExitMainLoop();
}

void TransferTool::Report(const ftpWorkerMsg &job, int state)
{
    const unsigned number = job.jobNum;
    const wxString name = job.fileName.empty() ? job.localPath : job.fileName;
    if (state == StateTransferring) {
        printf("job %u %s: %.0f of %.0f bytes\n", number, static_cast<const char *>(name.utf8_str()), job.bytesDone,
               job.bytesTotal);
        return;
    }
    printf("job %u %s: %s\n", number, static_cast<const char *>(name.utf8_str()), STATE_NAMES[state]);
    if (state < StateDone)
        return;
    if (state == StateDone && job.type == JobRdir) {
        std::vector<ListingEntry> entries;
        FolderHelper::GetInstance()->parseFtp(job.resultText, entries, (job.flags & FLAG_HIDDEN_FILES) != 0);
        for (const ListingEntry &e : entries)
            printf("%s %12lld %s %s\n", static_cast<const char *>(e.permissions.utf8_str()), (long long)e.size,
                   static_cast<const char *>(e.modified.FormatISOCombined(' ').utf8_str()),
                   static_cast<const char *>(e.name.utf8_str()));
    } else if (state == StateDone && job.type == JobInfo) {
        static const char *const targets[] = {"unchecked", "error", "absent", "exists, not a file", "file"};
        printf("%s", targets[job.targetCheck]);
        if (job.targetCheck == TargetKnown)
            printf(", %lld bytes, modified %s UTC", (long long)job.fileSize,
                   static_cast<const char *>(
                       wxDateTime(time_t(job.remoteTime)).Format("%Y-%m-%d %H:%M:%S", wxDateTime::UTC).utf8_str()));
        printf("\n");
    } else if (state == StateDone && (job.type == JobHttpGet || job.type == JobGetText)) {
        printf("%s\n", static_cast<const char *>(job.resultText.utf8_str()));
    } else if (state == StateDone && job.type == JobPost) {
        if (job.flags & FLAG_ATTACHMENT_TO_FILE)
            printf("attachment saved as %s\n", static_cast<const char *>(job.localPath.utf8_str()));
        else if (job.flags & FLAG_ATTACHMENT_IN_MEMORY)
            printf("attachment %s:\n", static_cast<const char *>(job.fileName.utf8_str()));
        printf("%s\n", static_cast<const char *>(job.resultText.utf8_str()));
    } else if (state != StateDone) {
        m_failed = true;
        printf("%s\n", static_cast<const char *>(job.resultText.utf8_str()));
    }
    fflush(stdout);
    m_open.erase(number);
}

int TransferTool::OnExit()
{
    delete m_engine;
    m_engine = nullptr;
    FolderHelper::ClearInstance();
    return 0;
}
