// Folder and file operations, folder transfers and recursive removal against vsftpd and sshd, and
// the HTTP commands and form posts against the test HTTP server.
#include "settings/TransferProtocol.h"
#include "settings/UrlEscape.h"
#include "support/ServerSuite.h"
#include "support/TempDir.h"
#include "transfer/FolderHelper.h"
#include "transfer/FtpWorkerEngine.h"
#include "transfer/HttpPostForm.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <wx/filename.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

namespace
{
ServerSuite &S()
{
    return ServerSuite::Get();
}

int Quiet(unsigned, void *)
{
    return 0;
}

// An engine whose jobs report to nobody but stay in its map, so that the test can read them.
class Jobs
{
public:
    Jobs()
    {
        TransferTrust trust;
        trust.caFile = wxString::FromUTF8(S().CaFile());
        trust.knownHostsFile = wxString::FromUTF8(S().KnownHostsFile());
        m_engine.SetTrust(trust);
    }

    ftpWorkerMsg *Add(unsigned type, int protocol, const wxString &url, const wxString &name = wxString())
    {
        ftpWorkerMsg *job = new ftpWorkerMsg(m_engine.NextJobNumber(), nullptr, FLAG_PASSIVE);
        job->type = type;
        job->protocol = protocol;
        job->remoteUrl = url;
        job->fileName = name;
        job->confirm = ConfirmNone;
        job->callback = &Quiet;
        m_pending.push_back(job);
        return job;
    }
    // Queues what Add prepared and waits until every job of the engine has ended.
    void Run()
    {
        for (ftpWorkerMsg *job : m_pending)
            m_engine.AddJob(job);
        m_pending.clear();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        for (;;) {
            TransferStats stats;
            m_engine.GetTransferStats(stats);
            if (!stats.valid || (stats.queued == 0 && stats.active == 0 && stats.waiting == 0))
                return;
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "jobs do not end";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // One job, run to its end.
    ftpWorkerMsg *RunOne(ftpWorkerMsg *job)
    {
        Run();
        return job;
    }
    FtpWorkerEngine &Engine() { return m_engine; }
    int Count(unsigned type, int state)
    {
        TransferStats unused;
        int n = 0;
        for (unsigned number = 1; number < 10000; ++number)
            if (ftpWorkerMsg *job = m_engine.GetJob(number))
                n += job->type == type && job->State() == state;
        return n;
    }

private:
    TempDir m_dir;
    FtpWorkerEngine m_engine;
    std::vector<ftpWorkerMsg *> m_pending;
};

std::string Read(const std::string &path)
{
    return TempDir::Read(wxString::FromUTF8(path));
}

bool Exists(const std::string &path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// A file or link in the test user's home, owned by the user.
void Give(const std::string &path)
{
    S().GiveToUser(path);
}

void MakeFolder(const std::string &path)
{
    mkdir(path.c_str(), 0755);
    Give(path);
}

void WriteFile(const std::string &path, const std::string &bytes)
{
    S().WriteUserFile(path, bytes);
}

struct Protocol
{
    int number;
    const char *name;
};

class RemoteTree : public ::testing::TestWithParam<Protocol>
{
protected:
    // The address of a folder below the user's home, ending in "/", with the credentials; over
    // SFTP an absolute path (the other tests name the home as "/~/").
    wxString Folder(const std::string &relative)
    {
        const std::string path = m_base + "/" + relative + (relative.empty() ? "" : "/");
        if (GetParam().number == TP_SFTP)
            return S().ServerUrl(TP_SFTP) + wxString::FromUTF8(S().Home(path));
        return S().FolderUrl(GetParam().number) + wxString::FromUTF8(path);
    }
    std::string Local(const std::string &relative) { return S().Home(m_base + "/" + relative); }

    void SetUp() override
    {
        m_base = std::string("work-") + GetParam().name;
        S().FreshFolder(m_base);
    }

    std::string m_base;
    Jobs m_jobs;
};

TEST_P(RemoteTree, FolderAndFileOperations)
{
    const int p = GetParam().number;
    WriteFile(Local("clash"), "a file");
    ftpWorkerMsg *made = m_jobs.Add(JobMkd, p, Folder(""), "made");
    ftpWorkerMsg *again = m_jobs.Add(JobMkd, p, Folder(""), "made");
    // Refused because a file holds the name: not a folder that exists.
    ftpWorkerMsg *clash = m_jobs.Add(JobMkd, p, Folder(""), "clash");
    ftpWorkerMsg *unsafe = m_jobs.Add(JobMkd, p, Folder(""), "..");
    m_jobs.Run();
    EXPECT_EQ(made->State(), StateDone) << made->resultText;
    EXPECT_EQ(again->State(), StateDone) << again->resultText;
    EXPECT_EQ(again->targetCheck, TargetExists);
    EXPECT_EQ(clash->State(), StateFailed);
    EXPECT_EQ(unsafe->State(), StateFailed);
    struct stat info;
    ASSERT_EQ(stat(Local("made").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));

    WriteFile(Local("made/old.txt"), "content");
    ftpWorkerMsg *mv = m_jobs.Add(JobRename, p, Folder("made"), "new.txt");
    mv->localPath = "old.txt";
    EXPECT_EQ(m_jobs.RunOne(mv)->State(), StateDone) << mv->resultText;
    EXPECT_EQ(Read(Local("made/new.txt")), "content");
    EXPECT_FALSE(Exists(Local("made/old.txt")));

    ftpWorkerMsg *chmod = m_jobs.Add(JobChmod, p, Folder("made"), "new.txt");
    chmod->localPath = "0600";
    ftpWorkerMsg *badMode = m_jobs.Add(JobChmod, p, Folder("made"), "new.txt");
    badMode->localPath = "0600 x";
    m_jobs.Run();
    EXPECT_EQ(chmod->State(), StateDone) << chmod->resultText;
    EXPECT_EQ(badMode->State(), StateFailed);
    ASSERT_EQ(stat(Local("made/new.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    ftpWorkerMsg *rm = m_jobs.Add(JobDele, p, Folder("made"), "  new.txt ");
    ftpWorkerMsg *rmMissing = m_jobs.Add(JobDele, p, Folder("made"), "missing.txt");
    ftpWorkerMsg *rmdir = m_jobs.Add(JobRmd, p, Folder(""), "made");
    m_jobs.Run();
    EXPECT_EQ(rm->State(), StateDone) << rm->resultText;
    EXPECT_EQ(rmMissing->State(), StateFailed);
    EXPECT_EQ(rmdir->State(), StateDone) << rmdir->resultText;
    EXPECT_FALSE(Exists(Local("made")));
}

// The folders an FTP server is asked for are relative to the account's own folder; a folder on
// the way that cannot be entered shows in the failure as the whole path, not as its last part.
class FtpTree : public RemoteTree
{
};

TEST_P(FtpTree, AFolderThatCannotBeEnteredIsNamedByItsWholePath)
{
    ftpWorkerMsg *made = m_jobs.Add(JobMkd, GetParam().number, Folder("srv"), "www");
    EXPECT_EQ(m_jobs.RunOne(made)->State(), StateFailed);
    const wxString named = "Ftp response 550 on Create Directory \"" + wxString::FromUTF8(m_base) + "/srv/www\"- ";
    EXPECT_TRUE(made->resultText.StartsWith(named)) << made->resultText;
    EXPECT_FALSE(Exists(Local("srv")));
}

INSTANTIATE_TEST_SUITE_P(Servers, FtpTree,
                         ::testing::Values(Protocol{TP_FTP, "ftp"}, Protocol{TP_FTPS_EXPLICIT_TLS, "ftps"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_P(RemoteTree, FolderTransfersAndRemovalStayInsideTheirFolder)
{
    const int p = GetParam().number;
    // Something outside the tree that links inside it point to.
    const std::string outside = Local("outside");
    MakeFolder(outside);
    WriteFile(outside + "/keep.txt", "keep");

    TempDir source;
    const std::string top = source.Path().utf8_string() + "/site";
    mkdir(top.c_str(), 0755);
    mkdir((top + "/sub").c_str(), 0755);
    std::ofstream(top + "/index.html") << "index";
    std::ofstream(top + "/sub/a b.txt") << "a b";
    ASSERT_EQ(symlink(outside.c_str(), (top + "/link").c_str()), 0);

    ftpWorkerMsg *put = m_jobs.Add(JobPutFolder, p, Folder(""), "site");
    put->localPath = wxString::FromUTF8(top);
    EXPECT_EQ(m_jobs.RunOne(put)->State(), StateDone) << put->resultText;
    EXPECT_EQ(m_jobs.Count(JobPut, StateDone), 2);
    EXPECT_EQ(Read(Local("site/index.html")), "index");
    EXPECT_EQ(Read(Local("site/sub/a b.txt")), "a b");
    EXPECT_FALSE(Exists(Local("site/link")));

    // Links on the server: one to the outside folder, one to a file outside.
    ASSERT_EQ(symlink(outside.c_str(), Local("site/sub/out").c_str()), 0);
    Give(Local("site/sub/out"));
    ASSERT_EQ(symlink((outside + "/keep.txt").c_str(), Local("site/keep-link").c_str()), 0);
    Give(Local("site/keep-link"));

    // A name that could not be a file name here.
    WriteFile(Local("site/back\\slash.txt"), "b");

    TempDir target;
    const std::string copy = target.Path().utf8_string() + "/copy";
    ftpWorkerMsg *get = m_jobs.Add(JobGetFolder, p, Folder(""), "site");
    get->localPath = wxString::FromUTF8(copy);
    ftpWorkerMsg *missing = m_jobs.Add(JobGetFolder, p, Folder(""), "no-such-folder");
    missing->localPath = wxString::FromUTF8(target.Path().utf8_string() + "/none");
    m_jobs.Run();
    // Everything but the links arrives, and the job says what it left out.
    EXPECT_EQ(get->State(), StateFailed);
    EXPECT_TRUE(get->resultText.Contains("\"keep-link\" (a link)")) << get->resultText;
    EXPECT_TRUE(get->resultText.Contains("\"sub/out\" (a link)")) << get->resultText;
    EXPECT_TRUE(get->resultText.Contains("\"back\\slash.txt\"")) << get->resultText;
    ASSERT_EQ(unlink(Local("site/back\\slash.txt").c_str()), 0);
    EXPECT_EQ(Read(copy + "/index.html"), "index");
    EXPECT_EQ(Read(copy + "/sub/a b.txt"), "a b");
    EXPECT_FALSE(Exists(copy + "/sub/out"));
    EXPECT_FALSE(Exists(copy + "/keep-link"));
    EXPECT_EQ(missing->State(), StateFailed);
    EXPECT_TRUE(missing->resultText.StartsWith("Failed to get directory listing of remote folder")) << missing->resultText;
    EXPECT_FALSE(missing->resultText.Contains(wxString::FromUTF8(S().User().Password())));

    ftpWorkerMsg *remove = m_jobs.Add(JobRmdAll, p, Folder(""), "site");
    EXPECT_EQ(m_jobs.RunOne(remove)->State(), StateDone) << remove->resultText;
    EXPECT_FALSE(Exists(Local("site")));
    EXPECT_EQ(Read(outside + "/keep.txt"), "keep");
    // site, index.html, keep-link, sub, sub/a b.txt, sub/out.
    EXPECT_EQ(remove->bytesTotal, 6);
    EXPECT_EQ(remove->bytesDone, 6);
}

TEST(FolderWalk, StopsAtTheDepthLimit)
{
    std::string path = S().FreshFolder("deep");
    for (int level = 0; level <= FolderHelper::MaxFolderDepth + 1; ++level) {
        path += "/d";
        MakeFolder(path);
    }
    Jobs jobs;
    TempDir target;
    ftpWorkerMsg *get = jobs.Add(JobGetFolder, TP_FTP, S().FolderUrl(TP_FTP), "deep");
    get->localPath = target.File("deep");
    EXPECT_EQ(jobs.RunOne(get)->State(), StateFailed);
    EXPECT_TRUE(get->resultText.Contains("levels deep")) << get->resultText;
}

// Records what a folder walk tells it, from whichever worker thread.
class RecordingSink : public TransferSink
{
public:
    void Write(const char *data, size_t length) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        events.push_back("file " + std::string(data, length));
    }
    void AddFolder(const wxString &folderUrl) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        events.push_back("folder " + folderUrl.utf8_string());
    }

    std::vector<std::string> events;

private:
    std::mutex m_lock;
};

TEST_P(RemoteTree, FolderToSinkTellsEachFolderBeforeItsFiles)
{
    const int p = GetParam().number;
    const std::string outside = Local("zip-outside");
    MakeFolder(outside);
    WriteFile(outside + "/keep.txt", "keep");
    const std::string tree = Local("zip");
    MakeFolder(tree);
    MakeFolder(tree + "/sub");
    // Each file holds its own path, so that its bytes tell where they came from.
    for (const char *file : {"a.txt", "sub/b.txt", "sub/c d.txt"})
        WriteFile(tree + "/" + file, file);
    ASSERT_EQ(symlink(outside.c_str(), (tree + "/sub/out").c_str()), 0);
    Give(tree + "/sub/out");

    RecordingSink sink;
    ftpWorkerMsg *zip = m_jobs.Add(JobGetFolderZip, p, Folder(""), "zip");
    zip->sink = &sink;
    ftpWorkerMsg *missing = m_jobs.Add(JobGetFolderZip, p, Folder(""), "no-such-folder");
    missing->sink = &sink;
    m_jobs.Run();
    EXPECT_EQ(zip->State(), StateFailed);
    EXPECT_TRUE(zip->resultText.Contains("\"sub/out\" (a link)")) << zip->resultText;
    EXPECT_EQ(m_jobs.Count(JobGetBufFile, StateDone), 3);
    // The folder, a.txt, sub, then b.txt, "c d.txt" and the link.
    EXPECT_EQ(zip->bytesTotal, 6);
    EXPECT_EQ(missing->State(), StateFailed);
    EXPECT_TRUE(missing->resultText.StartsWith("Failed to get directory listing of remote folder")) << missing->resultText;
    EXPECT_FALSE(missing->resultText.Contains(wxString::FromUTF8(S().User().Password())));

    // Every folder once, before the bytes of its files; nothing through the link.
    std::vector<std::string> folders, files;
    for (const std::string &event : sink.events) {
        if (event.rfind("folder ", 0) == 0) {
            EXPECT_EQ(event.find(S().User().Password()), std::string::npos) << event;
            folders.push_back(event.substr(event.find("/" + m_base + "/") + m_base.size() + 2));
            continue;
        }
        const std::string file = event.substr(5);
        const std::string folder = file.find('/') == std::string::npos ? "zip" : "zip/" + file.substr(0, file.find('/'));
        EXPECT_NE(std::find(folders.begin(), folders.end(), folder), folders.end()) << file << " before " << folder;
        files.push_back(file);
    }
    EXPECT_EQ(folders, (std::vector<std::string>{"zip", "zip/sub"}));
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"a.txt", "sub/b.txt", "sub/c d.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Servers, RemoteTree,
                         ::testing::Values(Protocol{TP_FTP, "ftp"}, Protocol{TP_FTPS_EXPLICIT_TLS, "ftps"},
                                           Protocol{TP_SFTP, "sftp"}),
                         [](const auto &info) { return std::string(info.param.name); });

class Http : public ::testing::Test
{
protected:
    wxString Url(const std::string &path) { return wxString::FromUTF8(S().Http().Url(path)); }
    wxString DigestUrl(const std::string &path, const std::string &password)
    {
        return wxString::FromUTF8("http://" + HttpServer::User() + ":" +
                                  EscapeUrlCredential(wxString::FromUTF8(password)).utf8_string() + "@127.0.0.1:" +
                                  std::to_string(S().Http().Port()) + "/digest/" + path);
    }
    std::string Root(const std::string &name) { return S().Http().Root() + "/" + name; }

    Jobs m_jobs;
};

TEST_F(Http, GetAndPutFailOnErrorAnswers)
{
    std::ofstream(Root("page.txt")) << "served text";
    TempDir local;
    const wxString upload = local.Write("up.bin", std::string("up\0load", 7));

    ftpWorkerMsg *get = m_jobs.Add(JobHttpGet, TP_HTTP, Url("files/page.txt"));
    ftpWorkerMsg *missing = m_jobs.Add(JobHttpGet, TP_HTTP, Url("files/none.txt"));
    ftpWorkerMsg *text = m_jobs.Add(JobGetText, TP_HTTP, Url("files"), "page.txt");
    ftpWorkerMsg *put = m_jobs.Add(JobPut, TP_HTTP, Url("files/"), "stored.bin");
    put->localPath = upload;
    ftpWorkerMsg *refused = m_jobs.Add(JobPut, TP_HTTP, Url("status/403"));
    refused->localPath = upload;
    ftpWorkerMsg *buf = m_jobs.Add(JobPutBuf, TP_HTTP, Url("files/text.txt"));
    buf->resultText = wxString::FromUTF8("caf\xc3\xa9");
    ftpWorkerMsg *failing = m_jobs.Add(JobPutBuf, TP_HTTP, Url("status/500"));
    failing->resultText = "x";
    ftpWorkerMsg *digest = m_jobs.Add(JobHttpGet, TP_HTTP, DigestUrl("files/page.txt", HttpServer::Password()));
    digest->httpOptions = "--digest";
    ftpWorkerMsg *wrong = m_jobs.Add(JobHttpGet, TP_HTTP, DigestUrl("files/page.txt", "wrong"));
    wrong->httpOptions = "--digest";
    m_jobs.Run();

    EXPECT_EQ(get->State(), StateDone);
    EXPECT_EQ(get->resultText, "served text");
    EXPECT_EQ(text->State(), StateDone);
    EXPECT_EQ(text->resultText, "served text");
    EXPECT_EQ(put->State(), StateDone) << put->resultText;
    EXPECT_EQ(Read(Root("stored.bin")), std::string("up\0load", 7));
    EXPECT_EQ(buf->State(), StateDone) << buf->resultText;
    EXPECT_EQ(Read(Root("text.txt")), "caf\xc3\xa9");
    EXPECT_EQ(digest->State(), StateDone) << digest->resultText;
    EXPECT_EQ(digest->resultText, "served text");
    for (ftpWorkerMsg *job : {missing, refused, failing, wrong}) {
        EXPECT_EQ(job->State(), StateFailed) << job->remoteUrl;
        EXPECT_EQ(job->errorCode, 22) << job->remoteUrl;
        EXPECT_TRUE(job->resultText.Contains("Server has replied: [")) << job->remoteUrl << job->resultText;
    }
    EXPECT_TRUE(missing->resultText.Contains("[404] Not Found")) << missing->resultText;
    EXPECT_TRUE(wrong->resultText.Contains("[401]")) << wrong->resultText;
}

TEST_F(Http, FormPostsAndAttachments)
{
    ftpWorkerMsg *form = m_jobs.Add(JobPost, TP_HTTP, Url("form"));
    form->postForm.reset(new HttpPostForm);
    form->postForm->Add(HttpFormField("message", "{\"id\": 100000}\n"));
    form->postForm->Add(HttpFormField("a", "1"));

    TempDir into;
    ftpWorkerMsg *toFolder = m_jobs.Add(JobPost, TP_HTTP, Url("attachment?name=..%2F..%2Fevil.txt"));
    toFolder->localPath = into.Path();
    ftpWorkerMsg *inMemory = m_jobs.Add(JobPost, TP_HTTP, Url("attachment?name=..%2Freport.csv"));
    std::ofstream(Root("plain.txt")) << "plain answer";
    ftpWorkerMsg *plainToFile = m_jobs.Add(JobPost, TP_HTTP, Url("files/plain.txt"));
    plainToFile->localPath = into.File("unused.txt");
    ftpWorkerMsg *error = m_jobs.Add(JobPost, TP_HTTP, Url("status/502"));
    m_jobs.Run();

    const std::string body = "a=1&message=%7b%22id%22%3a%20100000%7d";
    EXPECT_EQ(form->State(), StateDone) << form->resultText;
    EXPECT_EQ(form->resultText.utf8_string(), body);
    EXPECT_EQ(Read(Root("last-post.txt")), body);

    EXPECT_EQ(toFolder->State(), StateDone) << toFolder->resultText;
    EXPECT_TRUE(toFolder->flags & FLAG_ATTACHMENT_TO_FILE);
    EXPECT_EQ(toFolder->localPath, into.File("evil.txt"));
    EXPECT_EQ(Read(into.File("evil.txt").utf8_string()), "attachment body");
    EXPECT_TRUE(toFolder->resultText.StartsWith("{\"headers\":{")) << toFolder->resultText;
    EXPECT_TRUE(toFolder->resultText.Contains("\"Content-Disposition\":\"attachment; filename=\\\"../../evil.txt\\\"\""))
        << toFolder->resultText;

    EXPECT_EQ(inMemory->State(), StateDone);
    EXPECT_TRUE(inMemory->flags & FLAG_ATTACHMENT_IN_MEMORY);
    EXPECT_EQ(inMemory->fileName, "report.csv");
    EXPECT_EQ(inMemory->resultText, "attachment body");

    EXPECT_EQ(plainToFile->State(), StateDone);
    EXPECT_FALSE(plainToFile->flags & FLAG_ATTACHMENT_TO_FILE);
    EXPECT_EQ(plainToFile->resultText, "plain answer");
    EXPECT_FALSE(wxFileExists(into.File("unused.txt")));

    EXPECT_EQ(error->State(), StateFailed);
    EXPECT_EQ(error->errorCode, 22);
}

TEST_F(Http, AJobSpeaksOnlyItsOwnProtocolRedirectsIncluded)
{
    TempDir local;
    const wxString file = local.Write("secret.txt", "secret");
    m_jobs.Engine().SetStallTimeout(2);
    const std::string address = S().Http().Url("files/");
    // Without a scheme the address is the job's protocol's, FTP: nothing goes out as HTTP.
    ftpWorkerMsg *noScheme = m_jobs.Add(JobPut, TP_FTP, wxString::FromUTF8(address.substr(strlen("http://"))), "a.txt");
    noScheme->localPath = file;
    ftpWorkerMsg *otherScheme = m_jobs.Add(JobPut, TP_FTP, wxString::FromUTF8(address), "b.txt");
    otherScheme->localPath = file;
    ftpWorkerMsg *redirected =
        m_jobs.Add(JobHttpGet, TP_HTTP, Url("redirect?to=" + S().PlainFolderUrl(TP_FTP) + "memory.txt"));
    redirected->httpOptions = "--head";
    m_jobs.Run();
    for (ftpWorkerMsg *job : {noScheme, otherScheme, redirected})
        EXPECT_EQ(job->State(), StateFailed) << job->remoteUrl;
    EXPECT_EQ(otherScheme->errorCode, CURLE_UNSUPPORTED_PROTOCOL);
    EXPECT_EQ(redirected->errorCode, CURLE_UNSUPPORTED_PROTOCOL);
    EXPECT_FALSE(Exists(Root("a.txt")));
    EXPECT_FALSE(Exists(Root("b.txt")));
    EXPECT_EQ(Read(S().Http().LogFile()).find("/files/a.txt"), std::string::npos);
}

TEST_F(Http, DownloadIntoMemoryFromFtp)
{
    WriteFile(S().Home("memory.txt"), "from ftp");
    ftpWorkerMsg *text = m_jobs.Add(JobGetText, TP_FTP, S().FolderUrl(TP_FTP), "memory.txt");
    EXPECT_EQ(m_jobs.RunOne(text)->State(), StateDone) << text->resultText;
    EXPECT_EQ(text->resultText, "from ftp");
}
} // namespace

namespace
{
// Runs the console tool, as the test user for the FTP server; its output.
std::string Tool(const std::vector<std::string> &args, const TempDir &dir, bool asUser = true)
{
    char self[4096] = {};
    EXPECT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    std::vector<std::string> argv{wxFileName(wxString::FromUTF8(self)).GetPath().utf8_string() + "/wltransfer"};
    if (asUser)
        argv.insert(argv.end(), {"--user", S().User().Name()});
    argv.insert(argv.end(), args.begin(), args.end());
    const std::string log = dir.File("tool.log").utf8_string();
    remove(log.c_str());
    setenv("WL_PASSWORD", S().User().Password().c_str(), 1);
    ServerProcess::Run(argv, log);
    return Read(log);
}

TEST(wltransfer, FolderAndHttpSubcommands)
{
    TempDir dir;
    const std::string ftp = S().PlainFolderUrl(TP_FTP);
    mkdir(dir.File("up").utf8_str(), 0755);
    dir.Write("up/f.txt", "tool file");

    EXPECT_NE(Tool({"mkdir", ftp + "tooldir"}, dir).find(": done"), std::string::npos);
    Tool({"putdir", dir.File("up").utf8_string(), ftp + "tooldir/up"}, dir);
    EXPECT_EQ(Read(S().Home("tooldir/up/f.txt")), "tool file");
    Tool({"mv", ftp + "tooldir/up/f.txt", "g.txt"}, dir);
    Tool({"chmod", "0640", ftp + "tooldir/up/g.txt"}, dir);
    Tool({"getdir", ftp + "tooldir", dir.File("down").utf8_string()}, dir);
    EXPECT_EQ(Read(dir.File("down/up/g.txt").utf8_string()), "tool file");
    Tool({"rm", ftp + "tooldir/up/g.txt"}, dir);
    Tool({"rmdir", "-r", ftp + "tooldir"}, dir);
    EXPECT_FALSE(Exists(S().Home("tooldir")));

    std::ofstream(S().Http().Root() + "/tool.txt") << "tool page";
    const std::string digest = "http://" + HttpServer::User() + ":" +
                               EscapeUrlCredential(wxString::FromUTF8(HttpServer::Password())).utf8_string() +
                               "@127.0.0.1:" + std::to_string(S().Http().Port()) + "/digest/files/tool.txt";
    EXPECT_NE(Tool({"--digest", "http-get", digest}, dir, false).find("tool page"), std::string::npos);
    Tool({"http-put", dir.File("up/f.txt").utf8_string(), S().Http().Url("files/put.txt")}, dir, false);
    EXPECT_EQ(Read(S().Http().Root() + "/put.txt"), "tool file");
    EXPECT_NE(Tool({"post", S().Http().Url("form"), "k=a b"}, dir, false).find("k=a%20b"), std::string::npos);
    Tool({"--into", dir.File("att").utf8_string(), "post", S().Http().Url("attachment?name=x.bin")}, dir, false);
    EXPECT_EQ(Read(dir.File("att/x.bin").utf8_string()), "attachment body");
    // A refused request ends the tool with a failure and the user's sentence.
    EXPECT_THROW(Tool({"http-get", S().Http().Url("status/404")}, dir, false), std::runtime_error);
}
} // namespace
