#include "support/SftpServer.h"

#include <sys/stat.h>

#include <fstream>

namespace
{
std::string PublicKey(const std::string &keyFile)
{
    std::ifstream in(keyFile + ".pub");
    std::string type, key;
    in >> type >> key;
    return type + " " + key;
}
} // namespace

SftpServer::SftpServer() : TestServer("sftp", "sshd.log")
{
    for (const char *name : {"/hostkey", "/otherkey"})
        ServerProcess::Run({"/usr/bin/ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", Dir() + name},
                           Dir() + "/keygen.log");
    mkdir("/run/sshd", 0755); // sshd's privilege separation needs it; Debian makes it only at boot.
    Launch();
}

std::vector<std::string> SftpServer::Command(int port)
{
    std::ofstream conf(Dir() + "/sshd_config", std::ios::trunc);
    conf << "Port " << port << "\nListenAddress 127.0.0.1\nListenAddress ::1\nHostKey " << Dir() << "/hostkey\n"
         << "PidFile " << Dir() << "/sshd.pid\nPasswordAuthentication yes\nKbdInteractiveAuthentication no\n"
         << "PubkeyAuthentication no\nUsePAM yes\nPermitRootLogin no\nStrictModes no\n"
         << "ForceCommand internal-sftp\nSubsystem sftp internal-sftp\nMaxStartups 100\nMaxSessions 100\n"
         << "LogLevel VERBOSE\n";
    return {"/usr/sbin/sshd", "-D", "-f", Dir() + "/sshd_config", "-E", LogFile()};
}

std::string SftpServer::KnownHostsLine() const
{
    return "[127.0.0.1]:" + std::to_string(Port()) + " " + PublicKey(Dir() + "/hostkey");
}

std::string SftpServer::ForeignKnownHostsLine() const
{
    return "[127.0.0.1]:" + std::to_string(Port()) + " " + PublicKey(Dir() + "/otherkey");
}
