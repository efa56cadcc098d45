#include "support/SftpServer.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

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

SftpServer::SftpServer() : m_port(ServerProcess::FreePort())
{
    const std::string dir = m_dir.Path().utf8_string();
    for (const char *name : {"/hostkey", "/otherkey"})
        ServerProcess::Run({"/usr/bin/ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", dir + name},
                           dir + "/keygen.log");
    std::ofstream conf(dir + "/sshd_config");
    conf << "Port " << m_port << "\nListenAddress 127.0.0.1\nHostKey " << dir << "/hostkey\n"
         << "PidFile " << dir << "/sshd.pid\nPasswordAuthentication yes\nKbdInteractiveAuthentication no\n"
         << "PubkeyAuthentication no\nUsePAM yes\nPermitRootLogin no\nStrictModes no\n"
         << "ForceCommand internal-sftp\nSubsystem sftp internal-sftp\nMaxStartups 100\nMaxSessions 100\n"
         << "LogLevel VERBOSE\n";
    conf.close();
    mkdir("/run/sshd", 0755); // sshd's privilege separation needs it; Debian makes it only at boot.
    Start();
}

void SftpServer::Start()
{
    const std::string dir = m_dir.Path().utf8_string();
    m_process.Start({"/usr/sbin/sshd", "-D", "-f", dir + "/sshd_config", "-E", LogFile()}, dir + "/sshd.out",
                    m_port);
}

std::string SftpServer::Url(const std::string &path) const
{
    return "sftp://127.0.0.1:" + std::to_string(m_port) + "/" + path;
}

std::string SftpServer::KnownHostsLine() const
{
    return "[127.0.0.1]:" + std::to_string(m_port) + " " + PublicKey(m_dir.File("hostkey").utf8_string());
}

std::string SftpServer::ForeignKnownHostsLine() const
{
    return "[127.0.0.1]:" + std::to_string(m_port) + " " + PublicKey(m_dir.File("otherkey").utf8_string());
}
