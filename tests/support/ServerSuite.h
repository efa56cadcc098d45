#pragma once
// The real servers of one test program, started once and shared by all its tests: a throwaway
// user (root is needed to make it), vsftpd for plain FTP and for explicit FTPS, sshd for SFTP and
// the HTTP stand-in, all on 127.0.0.1. A cleanup guard removes the servers, the user and the
// suite's folders however the program ends.
//
// In a test program (linked with testsupport_servers):
//
//     ServerSuite &servers = ServerSuite::Get();
//     const std::string folder = servers.FreshFolder("shop");        // <home>/shop, empty
//     job->SetRemotePath(servers.FolderUrl(TP_SFTP, "shop"));        // sftp://user:pw@.../~/shop/
//     trust.caFile = servers.CaFile(); trust.knownHostsFile = servers.KnownHostsFile();
//     EXPECT_EQ(TempDir::Read(servers.Home("shop/index.html")), "...");
//
// Linking the suite registers a GoogleTest environment that starts the servers before the first
// test (a failure there fails every test) and stops them after the last. A program without
// GoogleTest (a benchmark) starts them with Get() and stops them with Shutdown().
#include "support/FtpServer.h"
#include "support/HttpServer.h"
#include "support/SftpServer.h"
#include "support/TestUser.h"

#include <wx/string.h>

#include <memory>
#include <string>

class CleanupGuard;

class ServerSuite
{
public:
    // The suite, started on first use; throws std::runtime_error when a server cannot start.
    static ServerSuite &Get();
    // Stops the servers and removes the user and the suite's folders; a later Get() starts anew.
    static void Shutdown();

    const TestUser &User() const { return *m_user; }
    FtpServer &Ftp() { return *m_ftp; }
    FtpServer &Ftps() { return *m_ftps; }
    SftpServer &Sftp() { return *m_sftp; }
    HttpServer &Http() { return *m_http; }

    // What a transfer engine trusts for these servers: the FTPS server's certificate and a
    // known-hosts file that holds the SFTP server's key.
    std::string CaFile() const { return m_ftps->CaFile(); }
    std::string KnownHostsFile() const { return m_knownHosts; }

    // The server of a protocol (TP_FTP, TP_FTPS_EXPLICIT_TLS, TP_SFTP, TP_HTTP) with the user's
    // credentials: "ftp://user:password@127.0.0.1:port", no path. The FTPS server's addresses
    // begin with "ftp://": its TLS is explicit.
    wxString ServerUrl(int protocol) const;
    // Any address of a test server ("ftp://127.0.0.1:port/...") with the user's credentials put in.
    wxString WithCredentials(const std::string &url) const;
    // A folder below the user's home on the server of a protocol, with the credentials, ending in
    // "/" (the home itself for ""). SFTP addresses name the home as "/~/".
    wxString FolderUrl(int protocol, const std::string &folder = "") const;
    // The same without credentials, for the console tool's --user option.
    std::string PlainFolderUrl(int protocol, const std::string &folder = "") const;

    // A path below the user's home ("" for the home itself).
    std::string Home(const std::string &relative = "") const;
    // Hands a file, folder or link (not what it points to) to the user.
    void GiveToUser(const std::string &path) const;
    // Home(relative) made afresh: empty and owned by the user.
    std::string FreshFolder(const std::string &relative) const;
    // Writes a file owned by the user.
    void WriteUserFile(const std::string &path, const std::string &bytes) const;

private:
    ServerSuite();
    ~ServerSuite();

    // Declared first: it outlives everything it watches.
    std::unique_ptr<CleanupGuard> m_guard;
    std::unique_ptr<TempDir> m_files;
    std::unique_ptr<TestUser> m_user;
    std::unique_ptr<FtpServer> m_ftp;
    std::unique_ptr<FtpServer> m_ftps;
    std::unique_ptr<SftpServer> m_sftp;
    std::unique_ptr<HttpServer> m_http;
    std::string m_knownHosts;
};
