#pragma once
// What the test servers share: a private folder for configuration and logs, a port on 127.0.0.1
// picked when the server starts, the server process and its address.
#include "support/ServerProcess.h"
#include "support/TempDir.h"

#include <string>
#include <vector>

class TestServer
{
public:
    virtual ~TestServer();
    TestServer(const TestServer &) = delete;
    TestServer &operator=(const TestServer &) = delete;

    int Port() const { return m_port; }
    // "<scheme>://127.0.0.1:<port>/" followed by path.
    std::string Url(const std::string &path = "") const;
    // The server's own log (logins, transfers, errors; the HTTP server's output).
    std::string LogFile() const { return m_dir.File(m_logName).utf8_string(); }

    // Kills the server and its sessions at once; Start() brings it back on the same port.
    void Stop() { m_process.Stop(); }
    void Start();
    // Freezes and thaws the server's sessions: connections stay open, nothing is read or answered.
    void PauseSessions() { m_process.PauseSessions(); }
    void ResumeSessions() { m_process.ResumeSessions(); }

protected:
    TestServer(const char *scheme, const char *logName);
    // Writes the configuration for the port and answers the command that starts the server.
    virtual std::vector<std::string> Command(int port) = 0;
    // Starts the server on a free port; when another program takes that port first, on another
    // one. Derived classes call it at the end of their constructor.
    void Launch();
    std::string Dir() const { return m_dir.Path().utf8_string(); }
    // A self-signed certificate for 127.0.0.1 (valid a day) with its key, made with openssl.
    void MakeCertificate(const std::string &keyFile, const std::string &certFile) const;
    const TempDir &Files() const { return m_dir; }

private:
    TempDir m_dir;
    const char *m_scheme;
    const char *m_logName;
    int m_port = 0;
    ServerProcess m_process;
};
