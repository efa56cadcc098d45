/*
 * Runs a vsftpd on the loopback address for tests, on top of TestServer. For explicit TLS the
 * constructor creates the key and certificate before Launch, since the configuration that Command
 * writes names both files.
 */
#include "support/FtpServer.h"

#include <fstream>

namespace
{
// Data-connection ports, below the system's ephemeral range (32768 and up): there an outgoing
// connection may hold the port that vsftpd picked, and its bind fails ("500 OOPS").
const int kPassiveFirst = 20000;
const int kPassiveLast = 29999;
} // namespace

FtpServer::FtpServer(Mode mode) : TestServer("ftp", "vsftpd.log"), m_mode(mode)
{
    if (mode == ExplicitTls)
        MakeCertificate(Dir() + "/key.pem", CaFile());
    Launch();
}

std::vector<std::string> FtpServer::Command(int port)
{
    // Truncates, so a repeated call with another port leaves no old settings.
    std::ofstream conf(Dir() + "/vsftpd.conf", std::ios::trunc);
    conf << "listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\nlisten_port=" << port << "\n"
         << "background=NO\nanonymous_enable=NO\nlocal_enable=YES\nwrite_enable=YES\nlocal_umask=022\n"
         << "pam_service_name=vsftpd\nseccomp_sandbox=NO\nuserlist_enable=NO\n"
         << "pasv_enable=YES\npasv_address=127.0.0.1\npasv_min_port=" << kPassiveFirst << "\npasv_max_port=" << kPassiveLast << "\n"
         << "connect_from_port_20=NO\nmax_clients=0\nmax_per_ip=0\n"
         << "secure_chroot_dir=/var/run/vsftpd/empty\n"
         << "xferlog_enable=YES\nvsftpd_log_file=" << LogFile() << "\nlog_ftp_protocol=YES\n";
    // Logins and data transfers must both be encrypted, and require_ssl_reuse makes each data
    // connection resume the control connection's TLS session.
    if (m_mode == ExplicitTls)
        conf << "ssl_enable=YES\nrsa_cert_file=" << CaFile() << "\nrsa_private_key_file=" << Dir() << "/key.pem\n"
             << "force_local_logins_ssl=YES\nforce_local_data_ssl=YES\nrequire_ssl_reuse=YES\n"
             << "allow_anon_ssl=NO\nssl_ciphers=HIGH\n";
    // conf is closed, and so flushed, on return, before the caller can use the command.
    return {"/usr/sbin/vsftpd", Dir() + "/vsftpd.conf"};
}
