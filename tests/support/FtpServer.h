#pragma once
// vsftpd on 127.0.0.1 with a free port and its own configuration, for the local users (see
// TestUser): plain FTP, or explicit FTPS with a self-signed certificate for 127.0.0.1 made at start
// (CaFile() trusts it).
#include "support/ServerProcess.h"
#include "support/TempDir.h"

#include <string>

class FtpServer
{
public:
    enum Mode { Plain, ExplicitTls };

    explicit FtpServer(Mode mode);

    int Port() const { return m_port; }
    // "ftp://127.0.0.1:<port>/" followed by path (relative to the user's home).
    std::string Url(const std::string &path = "") const;
    // The certificate to trust for ExplicitTls (a CA file of its own).
    std::string CaFile() const { return m_dir.File("cert.pem").utf8_string(); }
    // The server's log (logins, transfers, errors).
    std::string LogFile() const { return m_dir.File("vsftpd.log").utf8_string(); }

    // Kills the server and its sessions at once; Start() brings it back on the same port.
    void Stop() { m_process.Stop(); }
    void Start();

private:
    TempDir m_dir;
    int m_port;
    ServerProcess m_process;
};
