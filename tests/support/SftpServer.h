#pragma once
// OpenSSH's sshd on 127.0.0.1 (and on ::1, at the same port) with a throwaway host key and password logins through PAM, serving
// SFTP only (internal-sftp) to the local users (see TestUser). Url() paths are absolute on the
// server ("/~/" stands for the user's home).
#include "support/TestServer.h"

class SftpServer : public TestServer
{
public:
    SftpServer();

    // The known-hosts line of the server's key, as ssh-keyscan would give it.
    std::string KnownHostsLine() const;
    // A known-hosts line naming this server with another key (a changed host key).
    std::string ForeignKnownHostsLine() const;

protected:
    std::vector<std::string> Command(int port) override;
};
