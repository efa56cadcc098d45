#pragma once
// The small HTTP server of http_server.py on 127.0.0.1 with a free port, serving and storing files
// under a folder of its own, echoing form posts, answering attachments and error statuses, and
// asking for digest authentication under /digest/.
#include "support/ServerProcess.h"
#include "support/TempDir.h"

#include <string>

class HttpServer
{
public:
    HttpServer();

    int Port() const { return m_port; }
    // "http://127.0.0.1:<port>/" followed by path.
    std::string Url(const std::string &path = "") const;
    // The folder that /files/ serves and stores into.
    std::string Root() const { return m_dir.File("www").utf8_string(); }
    // The credentials that /digest/ asks for.
    static std::string User() { return "webuser"; }
    static std::string Password() { return "p@ss:word"; }
    std::string LogFile() const { return m_dir.File("http.log").utf8_string(); }

private:
    TempDir m_dir;
    int m_port;
    ServerProcess m_process;
};
