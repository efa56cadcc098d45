#pragma once
// OpenSSH's sshd on 127.0.0.1 with a free port, a throwaway host key and password logins through
// PAM, serving SFTP only (internal-sftp) to the local users (see TestUser).
#include "support/ServerProcess.h"
#include "support/TempDir.h"

#include <string>

class SftpServer
{
public:
    SftpServer();

    int Port() const { return m_port; }
    // "sftp://127.0.0.1:<port>/" followed by path (absolute on the server).
    std::string Url(const std::string &path = "") const;
    // The known-hosts line of the server's key, as ssh-keyscan would give it.
    std::string KnownHostsLine() const;
    // A known-hosts line naming this server with another key (a changed host key).
    std::string ForeignKnownHostsLine() const;
    std::string LogFile() const { return m_dir.File("sshd.log").utf8_string(); }

    void Stop() { m_process.Stop(); }
    void Start();

private:
    TempDir m_dir;
    int m_port;
    ServerProcess m_process;
};
