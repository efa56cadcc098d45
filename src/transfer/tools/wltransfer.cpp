// wltransfer: queues transfer jobs on the engine and prints every state and progress event, and the
// user's sentence of a failure. For the tests, and for people looking into a server. Its commands
// and options are in USAGE (wltransfer --help).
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
// Indexed by a job's state, so the order must follow the state values; OnJob() drops numbers
// outside the range first.
const char *const STATE_NAMES[] = {"none", "queued", "started", "transferring", "done", "failed", "cancelled",
                                   "skipped"};

// A whole number of 1 or more, written in full.
bool PositiveNumber(const wxString &text, int &value)
{
    // ToLong() fails on trailing text such as "12x", and the upper bound keeps the cast to int
    // from cutting off digits where long is wider. On failure value keeps what it had.
    long number = 0;
    if (!text.ToLong(&number) || number < 1 || number > INT_MAX)
        return false;
    value = int(number);
    return true;
}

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

// OnInit() reads the command line and sets up the engine, OnRun() queues the command's jobs and
// enters the main loop, and from then on the engine's events drive everything. OnJob() prints each
// event and leaves the loop once nothing is open; OnExit() then frees the engine. The exit code
// comes from m_failed.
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
    bool Usage(const wxString &problem);
    // Adds --user and WL_PASSWORD to an address that names no user itself.
    wxString WithCredentials(const wxString &url) const;
    // Turns the command into jobs; it relies on OnInit() having checked the number of arguments.
    void Queue();
    // A job of the given type on the folder and name of a remote address.
    ftpWorkerMsg *NewJob(unsigned type, const wxString &remote);
    // Notes the job as open and hands it to the engine.
    void Start(ftpWorkerMsg *job);

    // Owned: made in OnInit(), deleted in OnExit().
    FtpWorkerBase *m_engine = nullptr;
    // The engine gets this handler's address, so it has to outlive the engine.
    wxEvtHandler m_handler;
    // 1 yes, 0 no, -1 ask on the terminal.
    int m_hostKeyAnswer = -1;
    wxString m_command;
    std::vector<wxString> m_args;
    wxString m_user;
    // The option word itself, "--digest" or "--basic"; the later one wins, and empty means neither
    // was given.
    wxString m_httpOptions;
    wxString m_into;
    bool m_withContent = false;
    bool m_ftps = false;
    // Starting flags for the jobs made here; --active takes the passive bit out.
    int m_flags = FLAG_PASSIVE;
    // Numbers of the jobs queued by Queue() whose outcome has not been printed yet. Jobs that the
    // engine adds for a folder are not in it.
    std::set<unsigned> m_open;
    // Set by the first job that ends in a state other than done, and never cleared.
    bool m_failed = false;
    // --help: the usage was printed, nothing else is done.
    bool m_helpOnly = false;
};

wxIMPLEMENT_APP_CONSOLE(TransferTool);

// Written by hand beside the option chain and the arity table in OnInit(), so a new option or
// command has to be entered in both places.
const char USAGE[] =
    "usage: wltransfer [options] <command> <arguments>\n"
    "commands:\n"
    "  put <local file>... <remote folder URL ending in \"/\" | remote file URL>\n"
    "  get <remote file URL> <local file>\n"
    "  info <remote file URL>\n"
    "  ls <remote folder URL>\n"
    "  mkdir <remote folder URL>\n"
    "  rm <remote file URL>\n"
    "  rmdir [-r] <remote folder URL>      (-r: with everything in it)\n"
    "  mv <remote file URL> <new name>\n"
    "  chmod <mode, such as 0644> <remote file URL>\n"
    "  getdir <remote folder URL> <local folder>\n"
    "  putdir <local folder> <remote folder URL>\n"
    "  http-get <URL>\n"
    "  http-put <local file> <URL>\n"
    "  post <URL> [<key>=<value>]...\n"
    "An address without a scheme is an FTP address.\n"
    "options:\n"
    "  --ftps               explicit FTPS for ftp:// addresses\n"
    "  --cacert <file>      the certificate authorities to trust for FTPS and HTTPS\n"
    "  --known-hosts <file> the known-hosts file for SFTP host keys\n"
    "  --user <name>        the user to log in as; the password comes from the environment\n"
    "                       variable WL_PASSWORD (or from the address)\n"
    "  --connections <n>    connections at once, 1 or more\n"
    "  --timeout <seconds>  seconds without progress before a transfer fails, 1 or more\n"
    "  --temp-names         uploads travel under a temporary name\n"
    "  --hidden             listings and folder copies include hidden files\n"
    "  --active             active FTP (passive otherwise)\n"
    "  --yes, --no          the answer when an SFTP server's host key is not known yet\n"
    "                       (asked on the terminal otherwise)\n"
    "  --digest, --basic    HTTP authentication\n"
    "  --into <folder>      where a post's attachment goes (kept in memory otherwise)\n"
    "  --help               this text\n";

// Answers false so that OnInit() can return it directly, which makes wxWidgets quit without
// calling OnRun().
bool TransferTool::Usage(const wxString &problem)
{
    fprintf(stderr, "wltransfer: %s\n%s", static_cast<const char *>(problem.utf8_str()), USAGE);
    return false;
}

// The base class's OnInit() is not called, as it would run wxWidgets' own command-line parser over
// these words and refuse the options it does not know.
bool TransferTool::OnInit()
{
    m_engine = new FtpWorkerBase();
    // Starts from the engine's present settings, so whatever the options leave out keeps its
    // default; the result is set after the last word has been read.
    TransferTrust trust = m_engine->GetTrust();
    int connections = 1;
    std::vector<wxString> words;
    for (int i = 1; i < argc; ++i)
        words.push_back(argv[i]);
    // Options and arguments may be mixed. The first word that is no option becomes the command,
    // the later ones its arguments; an option with a value steps over it with ++i.
    for (size_t i = 0; i < words.size(); ++i) {
        const wxString &w = words[i];
        // An option that lacks its value matches none of the branches that need one, and so ends
        // at the "unknown option" message.
        const bool hasValue = i + 1 < words.size();
        if (w == "--help" || w == "-h") {
            printf("%s", USAGE);
            // Returning true lets OnRun() end with exit code 0; false would count as a failed
            // start.
            m_helpOnly = true;
            return true;
        }
        // "-r" is an option only once "rmdir" has been read. Before that, or with another command,
        // it is taken as an ordinary word, because only words starting with "--" are refused as
        // unknown.
        if (w == "--ftps")
            m_ftps = true;
        else if (w == "--cacert" && hasValue)
            trust.caFile = words[++i];
        else if (w == "--known-hosts" && hasValue)
            trust.knownHostsFile = words[++i];
        else if (w == "--user" && hasValue)
            m_user = words[++i];
        else if (w == "--connections" && hasValue) {
            if (!PositiveNumber(words[++i], connections))
                return Usage("--connections takes a whole number of 1 or more");
        } else if (w == "--timeout" && hasValue) {
            int seconds = 0;
            if (!PositiveNumber(words[++i], seconds))
                return Usage("--timeout takes a whole number of seconds, 1 or more");
            m_engine->SetStallTimeout(seconds);
        } else if (w == "--temp-names")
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
            return Usage("unknown option " + w + " (wltransfer --help lists them)");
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
    // An empty command is not in the table either, so a call without arguments also gets the usage
    // text. The limit size_t(-1) is the largest size_t and thus stands for no upper limit.
    const auto counts = arity.find(m_command);
    if (counts == arity.end() || m_args.size() < counts->second.first || m_args.size() > counts->second.second)
        return Usage("unknown command or wrong number of arguments");
    m_engine->SetTrust(trust);
    m_engine->SetMaxConnections(connections);
    // The handlers are bound here, before OnRun() queues the first job.
    m_engine->SetDefaultEventHandler(&m_handler);
    // State and progress events share one handler, which tells them apart by the state number they
    // carry.
    m_handler.Bind(wxEVT_FTPWORKER_STATE, &TransferTool::OnJob, this);
    m_handler.Bind(wxEVT_FTPWORKER_PROGRESS, &TransferTool::OnJob, this);
    m_handler.Bind(wxEVT_FTPWORKER_CONFIRM, &TransferTool::OnHostKey, this);
    return true;
}

wxString TransferTool::WithCredentials(const wxString &url) const
{
    // A user in the address wins over --user, and without --user WL_PASSWORD is not looked at.
    if (m_user.empty() || TransferUrl::Parse(url).hasCredentials)
        return url;
    // Both parts are escaped because Parse() splits at the first ":" and the last "@"; a ":" in
    // the name would otherwise end it too early.
    wxString credentials = EscapeUrlCredential(m_user);
    wxString password;
    // An unset variable gives "ann@host", a set but empty one "ann:@host".
    if (wxGetEnv("WL_PASSWORD", &password))
        credentials << ":" << EscapeUrlCredential(password);
    // An address without a scheme has its host first.
    const size_t scheme = url.find("://");
    const size_t authority = scheme == wxString::npos ? 0 : scheme + 3;
    return url.substr(0, authority) + credentials + "@" + url.substr(authority);
}

// The job belongs to the caller until it is passed to Start() or deleted.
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
    // Only the name is decoded; the folder part keeps its escapes.
    job->fileName = DecodeUrlPart(address.AfterLast('/'));
    return job;
}

void TransferTool::Start(ftpWorkerMsg *job)
{
    // The number is read before the job is handed over; after QueueJob() the record is not touched
    // here again.
    m_open.insert(job->jobNum);
    m_engine->QueueJob(job, -1);
}

void TransferTool::Queue()
{
    // The three upload commands come first because their address is the last argument; the
    // commands further down mostly have it first.
    if (m_command == "http-put") {
        const wxString remote = WithCredentials(m_args[1]);
        m_open.insert(m_engine->putFile(m_args[0], ProtocolOf(remote, m_ftps), remote, wxString(), wxString(),
                                        m_engine, m_flags, nullptr, 0, 1));
        return;
    }
    if (m_command == "putdir") {
        const wxString remote = WithCredentials(m_args[1]);
        // The target folder's own name becomes the job's fileName, its parent the remote path, and
        // localPath is the folder to copy from.
        ftpWorkerMsg *job = NewJob(JobPutFolder, remote);
        job->localPath = m_args[0];
        Start(job);
        return;
    }
    if (m_command == "put") {
        const wxString remote = WithCredentials(m_args.back());
        const int protocol = ProtocolOf(remote, m_ftps);
        // Each argument but the last is a local file and gets a job of its own.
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
        // This job only serves to split the address and is never queued, so it is deleted here.
        // The number noted as open is the one delFile() answers, not this job's.
        ftpWorkerMsg *job = NewJob(JobDele, remote);
        m_open.insert(m_engine->delFile(job->remoteUrl, protocol, job->fileName, wxString(), m_engine, m_flags,
                                        nullptr));
        delete job;
    } else if (m_command == "chmod") {
        // The first argument is the mode, so the address is the second one, and the remote and
        // protocol worked out above are not used. The mode travels in localPath.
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
        // The separator at the end marks the value as a folder; an empty path stands for no folder
        // given.
        job->localPath = m_into.empty() ? wxString() : m_into + wxFileName::GetPathSeparator();
        job->postForm.reset(new HttpPostForm);
        // Split at the first "=": "a=b=c" is the key "a" with the value "b=c", and a word without
        // "=" is a key with an empty value.
        for (size_t i = 1; i < m_args.size(); ++i)
            job->postForm->Add(HttpFormField(m_args[i].BeforeFirst('='), m_args[i].AfterFirst('=').utf8_string()));
        Start(job);
    } else if (m_command == "ls") {
        // This call answers the job itself where the others answer a number.
        m_open.insert(m_engine->getDirListing(remote, protocol, m_engine, wxString(), m_flags, wxString(), 0, nullptr,
                                              1, nullptr)
                          ->jobNum);
    } else {
        // By the arity table only "info" gets here. A command added to that table without a branch
        // of its own would also be queued as an info job.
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
    if (m_helpOnly)
        return 0;
    Queue();
    // Zero needs both a loop that ended normally and no job that failed, was cancelled or was
    // skipped.
    return MainLoop() == 0 && !m_failed ? 0 : 1;
}

// Runs in the main loop, so while the terminal is being read no other event is printed.
void TransferTool::OnHostKey(wxCommandEvent &event)
{
    printf("%s\n", static_cast<const char *>(event.GetString().utf8_str()));
    bool trust = m_hostKeyAnswer == 1;
    if (m_hostKeyAnswer < 0) {
        printf("[y/N] ");
        // The prompt has no line end, so it could stay in the buffer while getline() waits.
        fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
        // Anything but a leading "y" or "Y" means no, and so does an empty line or the end of the
        // input.
        trust = !line.empty() && (line[0] == 'y' || line[0] == 'Y');
    } else {
        // An answer from the command line is printed too, so that the output shows how the
        // question was settled.
        printf("%s\n", trust ? "yes" : "no");
    }
    fflush(stdout);
    m_engine->AnswerHostKey(unsigned(event.GetInt()), trust);
}

void TransferTool::OnJob(wxCommandEvent &event)
{
    const unsigned number = unsigned(event.GetInt());
    const int state = int(event.GetExtraLong());
    // Keeps the index into STATE_NAMES within its bounds.
    if (state < 0 || state > StateSkipped)
        return;
    m_engine->WithJob(number, [&](ftpWorkerMsg &job) { Report(job, state); });
    // Jobs that folder jobs added may still wait or run.
    TransferStats stats;
    // After a getdir, for example, the folder's own job may have left m_open while its files are
    // still queued, so the loop ends only when the engine's counts are zero as well. They are read
    // after Report() has had its chance to remove the job from m_open.
    m_engine->GetTransferStats(stats);
    if (m_open.empty() && stats.queued + stats.active + stats.waiting == 0)
        ExitMainLoop();
}

void TransferTool::Report(const ftpWorkerMsg &job, int state)
{
    const unsigned number = job.jobNum;
    // Jobs without a remote name are shown by their local path.
    const wxString name = job.fileName.empty() ? job.localPath : job.fileName;
    if (state == StateTransferring) {
        printf("job %u %s: %.0f of %.0f bytes\n", number, static_cast<const char *>(name.utf8_str()), job.bytesDone,
               job.bytesTotal);
        return;
    }
    printf("job %u %s: %s\n", number, static_cast<const char *>(name.utf8_str()), STATE_NAMES[state]);
    // Relies on the state order: done and the values above it are ends, those below are still on
    // the way.
    if (state < StateDone)
        return;
    if (state == StateDone && job.type == JobRdir) {
        std::vector<ListingEntry> entries;
        std::vector<wxString> refused, unreadable;
        // The flag is read from the job because --hidden is given to the engine and never enters
        // m_flags.
        FolderHelper::GetInstance()->parseFtp(job.resultText, entries, (job.flags & FLAG_HIDDEN_FILES) != 0, &refused,
                                              &unreadable);
        for (const ListingEntry &e : entries)
            printf("%s %12lld %s %s\n", static_cast<const char *>(e.permissions.utf8_str()), (long long)e.size,
                   static_cast<const char *>(e.modified.FormatISOCombined(' ').utf8_str()),
                   static_cast<const char *>(e.name.utf8_str()));
        for (const wxString &name : refused)
            printf("left out, the name could leave the folder: %s\n", static_cast<const char *>(name.utf8_str()));
        for (const wxString &line : unreadable)
            printf("not an entry, left out: %s\n", static_cast<const char *>(line.utf8_str()));
    } else if (state == StateDone && job.type == JobInfo) {
        static const char *const targets[] = {"unchecked", "error", "absent", "exists, not a file", "file"};
        // Indexed by the check's result, so the order of the words must follow those values.
        printf("%s", targets[job.targetCheck]);
        // Size and time are printed only for a target found to be a file.
        if (job.targetCheck == TargetKnown)
            printf(", %lld bytes, modified %s UTC", (long long)job.fileSize,
                   static_cast<const char *>(
                       wxDateTime(time_t(job.remoteTime)).Format("%Y-%m-%d %H:%M:%S", wxDateTime::UTC).utf8_str()));
        printf("\n");
    } else if (state == StateDone && (job.type == JobHttpGet || job.type == JobGetText)) {
        printf("%s\n", static_cast<const char *>(job.resultText.utf8_str()));
    } else if (state == StateDone && job.type == JobPost) {
        // A saved attachment is reported by its path, one kept in memory by its name; the text
        // follows in either case.
        if (job.flags & FLAG_ATTACHMENT_TO_FILE)
            printf("attachment saved as %s\n", static_cast<const char *>(job.localPath.utf8_str()));
        else if (job.flags & FLAG_ATTACHMENT_IN_MEMORY)
            printf("attachment %s:\n", static_cast<const char *>(job.fileName.utf8_str()));
        printf("%s\n", static_cast<const char *>(job.resultText.utf8_str()));
    } else if (state != StateDone) {
        // Reached by failed, cancelled and skipped jobs alike; each makes the exit code 1.
        m_failed = true;
        printf("%s\n", static_cast<const char *>(job.resultText.utf8_str()));
    }
    // Shows an ended job's outcome at once even when the output goes to a pipe or file.
    fflush(stdout);
    // Does nothing for jobs a folder job added, as their numbers were never entered.
    m_open.erase(number);
}

int TransferTool::OnExit()
{
    // The engine goes while m_handler still exists, since members are destroyed only after
    // OnExit().
    delete m_engine;
    m_engine = nullptr;
    FolderHelper::ClearInstance();
    return 0;
}
