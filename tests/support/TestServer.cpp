#include "support/TestServer.h"

#include "support/CleanupGuard.h"

#include <stdexcept>

TestServer::TestServer(const char *scheme, const char *logName) : m_scheme(scheme), m_logName(logName)
{
    CleanupGuard::Watch(CleanupGuard::Folder, Dir());
}

TestServer::~TestServer()
{
    m_process.Stop();
    CleanupGuard::Forget(CleanupGuard::Folder, Dir());
}

void TestServer::Launch()
{
    for (int attempt = 1;; ++attempt) {
        m_port = ServerProcess::FreePort();
        try {
            m_process.Start(Command(m_port), Dir() + "/server.out", m_port);
            return;
        } catch (const std::runtime_error &) {
            if (attempt == 3)
                throw;
        }
    }
}

void TestServer::Start()
{
    m_process.Start(Command(m_port), Dir() + "/server.out", m_port);
}

std::string TestServer::Url(const std::string &path) const
{
    return std::string(m_scheme) + "://127.0.0.1:" + std::to_string(m_port) + "/" + path;
}

void TestServer::MakeCertificate(const std::string &keyFile, const std::string &certFile) const
{
    ServerProcess::Run({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                        "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", keyFile, "-out",
                        certFile},
                       Dir() + "/openssl.log");
}
