#pragma once
// The small HTTP server of http_server.py on 127.0.0.1, serving and storing files under a folder
// of its own, echoing form posts, answering attachments and error statuses, and asking for digest
// authentication under /digest/.
#include "support/TestServer.h"

class HttpServer : public TestServer
{
public:
    HttpServer();

    // The folder that /files/ serves and stores into.
    std::string Root() const { return Dir() + "/www"; }
    // The credentials that /digest/ asks for.
    static std::string User() { return "webuser"; }
    static std::string Password() { return "p@ss:word"; }

protected:
    std::vector<std::string> Command(int port) override;
};
