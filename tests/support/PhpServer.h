#pragma once
// PHP's own web server ("php -S") on 127.0.0.1 serving a folder, with a php.ini of its own:
// errors logged to its folder, never shown; sessions kept in its folder; OPcache when asked.
#include "support/TestServer.h"

class PhpServer : public TestServer
{
public:
    // extraIni: more php.ini lines (sendmail_path for a MailRecorder, say).
    explicit PhpServer(const std::string &documentRoot, bool opcache = false, std::string extraIni = "");

    // The PHP interpreter the store runs under.
    static std::string Php() { return "/usr/bin/php"; }
    // PHP's error log of the server.
    std::string ErrorLog() const { return Dir() + "/php-errors.log"; }

protected:
    std::vector<std::string> Command(int port) override;

private:
    std::string m_root;
    bool m_opcache;
    std::string m_extraIni;
};
