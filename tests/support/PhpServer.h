#pragma once
// PHP's own web server ("php -S") on 127.0.0.1 serving a folder, with a php.ini of its own:
// errors logged to its folder, never shown; sessions kept in its folder; OPcache when asked.
#include "support/TestServer.h"

#include <string>
#include <vector>

class PhpServer : public TestServer
{
public:
    // extraIni: more php.ini lines (sendmail_path for a MailRecorder, say); router: the script that
    // sees every request first, none when empty.
    explicit PhpServer(const std::string &documentRoot, bool opcache = false, std::string extraIni = "",
                       std::string router = "");

    // The PHP interpreter the store runs under.
    static std::string Php() { return "/usr/bin/php"; }
    // Runs "php -l" on every PHP file below a folder: how many were checked, and PHP's word on each
    // that it refused.
    struct Lint
    {
        int files = 0;
        std::vector<std::string> failures;
    };
    static Lint LintFolder(const std::string &folder, const std::string &logFile);
    // PHP's error log of the server.
    std::string ErrorLog() const { return Dir() + "/php-errors.log"; }

protected:
    std::vector<std::string> Command(int port) override;

private:
    std::string m_root;
    bool m_opcache;
    std::string m_extraIni;
    std::string m_router;
};
