#pragma once
// Debian's Apache 2.4 with mod_php on 127.0.0.1, for proving a PHP store under a real web server:
// its own ServerRoot and configuration, .htaccess files honoured (AllowOverride All), prefork so
// that requests run side by side, mail caught by a MailRecorder. Started as root, Apache serves
// as a throwaway user: lay the store into Root(), then HandOver() before requesting anything.
// Given a user, it serves as that one instead, as a host serves an account's own web folder: what
// the account uploads, its scripts may write.
#include "support/MailRecorder.h"
#include "support/TestServer.h"
#include "support/TestUser.h"

#include <memory>

class ApacheServer : public TestServer
{
public:
    explicit ApacheServer(const TestUser *servingUser = nullptr);
    ~ApacheServer() override;

    // The document root.
    std::string Root() const { return Dir() + "/www"; }
    // Gives everything under Root() to the serving user, so that the store can write its files.
    void HandOver() const;
    const MailRecorder &Mail() const { return m_mail; }
    // Apache's error log (PHP's warnings land there too).
    std::string ErrorLog() const { return Dir() + "/error.log"; }

protected:
    std::vector<std::string> Command(int port) override;

private:
    std::unique_ptr<TestUser> m_ownUser;
    const TestUser *m_user = nullptr;
    MailRecorder m_mail;
};
