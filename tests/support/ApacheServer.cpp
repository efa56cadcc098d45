/*
 * Writes a private Apache configuration and starts the server on it. The constructor settles the
 * serving user, makes the folders with the rights that user needs, hands over the document root
 * and launches; Command turns that state into httpd.conf and a command line, so m_user and m_mail
 * must be set before Launch.
 */
#include "support/ApacheServer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace
{
const char kModules[] = "/usr/lib/apache2/modules/";

std::string FindPhpModule()
{
    // The order is the preference: with 8.4 and 8.2 both installed, 8.4 is picked.
    for (const char *name : {"libphp8.4.so", "libphp8.3.so", "libphp8.2.so", "libphp.so"}) {
        const std::string path = std::string(kModules) + name;
        if (access(path.c_str(), R_OK) == 0)
            return path;
    }
    throw std::runtime_error("mod_php missing: run scripts/install-deps.sh (libapache2-mod-php)");
}
} // namespace

ApacheServer::ApacheServer(const TestUser *servingUser)
    : TestServer("http", "access.log"), m_user(servingUser), m_mail(Dir() + "/mail")
{
    // Without root and without a given user, m_user stays null: no User or Group line is written
    // and HandOver does nothing. A user passed in is not owned here and must outlive the server.
    if (!m_user && geteuid() == 0) {
        m_ownUser = std::make_unique<TestUser>();
        m_user = m_ownUser.get();
    }
    chmod(Dir().c_str(), 0711);
    mkdir(Root().c_str(), 0755);
    // Sessions are written by the serving user; chmod, as mkdir's mode passes through the umask.
    mkdir((Dir() + "/sessions").c_str(), 0700);
    // 01733 lets other accounts create session files but not list the folder; the sticky bit keeps
    // them from deleting each other's.
    chmod((Dir() + "/sessions").c_str(), 01733);
    HandOver();
    Launch();
}

ApacheServer::~ApacheServer()
{
    // Stops while m_ownUser and m_mail still exist; the base destructor runs after both are gone.
    Stop();
}

void ApacheServer::HandOver() const
{
    if (m_user)
        ServerProcess::Run({"/bin/chown", "-R", m_user->Name() + ":", Root()}, Dir() + "/chown.log");
}

std::vector<std::string> ApacheServer::Command(int port)
{
    // Truncating lets a later call with another port replace the file, which is closed on return,
    // before the caller can use the command.
    std::ofstream conf(Dir() + "/httpd.conf", std::ios::trunc);
    conf << "ServerRoot \"" << Dir() << "\"\nServerName 127.0.0.1\nListen 127.0.0.1:" << port << "\n"
         << "PidFile \"" << Dir() << "/httpd.pid\"\nErrorLog \"" << ErrorLog() << "\"\nLogLevel warn\n"
         << "Mutex file:" << Dir() << " default\n";
    for (const char *module : {"mpm_prefork", "authz_core", "dir", "mime", "alias", "autoindex", "rewrite", "env",
                               "headers", "setenvif"})
        conf << "LoadModule " << module << "_module " << kModules << "mod_" << module << ".so\n";
    conf << "LoadModule php_module " << FindPhpModule() << "\n";
    if (m_user)
        conf << "User " << m_user->Name() << "\nGroup " << m_user->Name() << "\n";
    conf << "StartServers 2\nMinSpareServers 2\nMaxSpareServers 8\nMaxRequestWorkers 16\n"
         << "LogFormat \"%h \\\"%r\\\" %>s %b\" plain\nCustomLog \"" << LogFile() << "\" plain\n"
         << "TypesConfig /etc/mime.types\nDirectoryIndex index.php index.html\nDocumentRoot \"" << Root() << "\"\n"
         << "<Directory />\n  AllowOverride None\n  Require all denied\n</Directory>\n"
         << "<Directory \"" << Root() << "\">\n  Options Indexes FollowSymLinks\n  AllowOverride All\n"
         << "  Require all granted\n</Directory>\n"
         << "<FilesMatch \"\\.php$\">\n  SetHandler application/x-httpd-php\n</FilesMatch>\n"
         << "php_admin_value sendmail_path \"" << m_mail.SendmailPath() << "\"\n"
         << "php_admin_value session.save_path \"" << Dir() << "/sessions\"\n"
         << "php_admin_flag display_errors off\nphp_admin_flag log_errors on\n";
    return {"/usr/sbin/apache2", "-d", Dir(), "-f", Dir() + "/httpd.conf", "-DFOREGROUND"};
}
