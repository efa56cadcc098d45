/*
 * Keeps one shared set of FTP, FTPS, SFTP and HTTP servers for a whole test program and builds the
 * URLs and user-owned files that tests need with them. A global GoogleTest environment creates the
 * set before the first test and destroys it after the last. URLs start out plain from the server
 * concerned, then get the test user's escaped name and password inserted before the host.
 */
#include "support/ServerSuite.h"

#include "settings/TransferProtocol.h"
#include "settings/UrlEscape.h"
#include "support/CleanupGuard.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <stdexcept>

namespace
{
// Held while the suite is built or destroyed, so a second thread in Get waits instead of starting
// more servers. It is not recursive: the suite's constructor and destructor must not call Get or
// Shutdown.
std::mutex g_lock;
ServerSuite *g_suite = nullptr;

class SuiteEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Turns a failed start into a test failure that carries the reason.
        try {
            ServerSuite::Get();
        } catch (const std::exception &e) {
            FAIL() << "the test servers cannot start: " << e.what();
        }
    }
    void TearDown() override { ServerSuite::Shutdown(); }
};

::testing::Environment *const g_environment = ::testing::AddGlobalTestEnvironment(new SuiteEnvironment);
} // namespace

ServerSuite &ServerSuite::Get()
{
    std::lock_guard<std::mutex> lock(g_lock);
    // If the constructor throws, the pointer stays null and the next call tries again.
    if (!g_suite)
        g_suite = new ServerSuite();
    return *g_suite;
}

void ServerSuite::Shutdown()
{
    std::lock_guard<std::mutex> lock(g_lock);
    delete g_suite;
    g_suite = nullptr;
}

ServerSuite::ServerSuite() : m_guard(std::make_unique<CleanupGuard>())
{
    // When a server fails to start, the members made so far stop what they started.
    m_files = std::make_unique<TempDir>();
    CleanupGuard::Watch(CleanupGuard::Folder, m_files->Path().utf8_string());
    m_user = std::make_unique<TestUser>();
    m_ftp = std::make_unique<FtpServer>(FtpServer::Plain);
    m_ftps = std::make_unique<FtpServer>(FtpServer::ExplicitTls);
    m_sftp = std::make_unique<SftpServer>();
    m_http = std::make_unique<HttpServer>();
    // Needs the SFTP server to be up, since the line comes from it.
    m_knownHosts = m_files->Write("known_hosts", m_sftp->KnownHostsLine() + "\n").utf8_string();
}

ServerSuite::~ServerSuite()
{
    // Runs before the members are destroyed, while m_files can still tell its path.
    CleanupGuard::Forget(CleanupGuard::Folder, m_files->Path().utf8_string());
}

wxString ServerSuite::WithCredentials(const std::string &url) const
{
    // Escaped so that characters such as ":" or "@" in the name or password are not taken for
    // separators.
    const std::string credentials = EscapeUrlCredential(wxString::FromUTF8(m_user->Name())).utf8_string() + ":" +
                                    EscapeUrlCredential(wxString::FromUTF8(m_user->Password())).utf8_string() + "@";
    const size_t host = url.find("://") + 3;
    return wxString::FromUTF8(url.substr(0, host) + credentials + url.substr(host));
}

wxString ServerSuite::ServerUrl(int protocol) const
{
    const std::string plain = PlainFolderUrl(protocol);
    return WithCredentials(plain.substr(0, plain.find('/', plain.find("://") + 3)));
}

wxString ServerSuite::FolderUrl(int protocol, const std::string &folder) const
{
    return WithCredentials(PlainFolderUrl(protocol, folder));
}

std::string ServerSuite::PlainFolderUrl(int protocol, const std::string &folder) const
{
    const std::string path = folder.empty() ? "" : folder + "/";
    switch (protocol) {
    case TP_SFTP:
        // The SFTP path is given relative to the user's home by "~/"; the other servers get the
        // bare folder.
        return m_sftp->Url("~/" + path);
    case TP_FTPS_EXPLICIT_TLS:
        return m_ftps->Url(path);
    case TP_HTTP:
        return m_http->Url(path);
    case TP_FTP:
        return m_ftp->Url(path);
    default:
        throw std::invalid_argument("no test server for protocol " + std::to_string(protocol));
    }
}

std::string ServerSuite::Home(const std::string &relative) const
{
    return relative.empty() ? m_user->Home() : m_user->Home() + "/" + relative;
}

void ServerSuite::GiveToUser(const std::string &path) const
{
    const passwd *pw = getpwnam(m_user->Name().c_str());
    // lchown changes a symbolic link itself, not the file it points to.
    if (!pw || lchown(path.c_str(), pw->pw_uid, pw->pw_gid) != 0)
        throw std::runtime_error("cannot hand " + path + " to the test user");
}

std::string ServerSuite::FreshFolder(const std::string &relative) const
{
    const std::string path = Home(relative);
    wxFileName::Rmdir(wxString::FromUTF8(path), wxPATH_RMDIR_RECURSIVE);
    // Also catches a failed removal: mkdir refuses a path that still exists.
    if (mkdir(path.c_str(), 0755) != 0)
        throw std::runtime_error("cannot make " + path);
    GiveToUser(path);
    return path;
}

void ServerSuite::WriteUserFile(const std::string &path, const std::string &bytes) const
{
    // The temporary stream closes at the end of this statement, so the bytes are written before
    // the file changes owner.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    GiveToUser(path);
}
