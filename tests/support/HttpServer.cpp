#include "support/HttpServer.h"

#include <wx/filename.h>

HttpServer::HttpServer() : m_port(ServerProcess::FreePort())
{
    wxFileName::Mkdir(m_dir.File("www"), 0700);
    m_process.Start({"/usr/bin/python3", WL_TEST_SUPPORT_DIR "/http_server.py", "--port", std::to_string(m_port),
                     "--root", Root(), "--user", User(), "--password", Password()},
                    LogFile(), m_port);
}

std::string HttpServer::Url(const std::string &path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/" + path;
}
