/*
 * Writes a php.ini into the server's own folder and builds the command line that makes PHP serve
 * the document root with it. Apart from that, it can check a folder tree of scripts by running the
 * interpreter once per .php file.
 */
#include "support/PhpServer.h"

#include "support/ServerProcess.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <utility>
#include <sys/stat.h>

PhpServer::PhpServer(const std::string &documentRoot, bool opcache, std::string extraIni, std::string router)
    : TestServer("http", "server.out"), m_root(documentRoot), m_opcache(opcache), m_extraIni(std::move(extraIni)),
      m_router(std::move(router))
{
    // PHP does not create session.save_path itself, so the folder has to exist before the launch.
    mkdir((Dir() + "/sessions").c_str(), 0700);
    Launch();
}

std::vector<std::string> PhpServer::Command(int port)
{
    const std::string ini = Dir() + "/php.ini";
    // The stream closes when the function returns, so the file is complete before the caller can
    // use the command.
    std::ofstream out(ini, std::ios::trunc);
    out << "display_errors = Off\nlog_errors = On\nerror_log = " << ErrorLog() << "\nerror_reporting = E_ALL\n"
        << "session.save_path = " << Dir() << "/sessions\nexpose_php = Off\n"
        << "opcache.enable_cli = " << (m_opcache ? 1 : 0) << "\nopcache.enable = " << (m_opcache ? 1 : 0) << "\n"
        << m_extraIni << "\n";
    std::vector<std::string> command{Php(), "-c", ini, "-S", "127.0.0.1:" + std::to_string(port), "-t", m_root};
    if (!m_router.empty())
        command.push_back(m_router);
    return command;
}

PhpServer::Lint PhpServer::LintFolder(const std::string &folder, const std::string &logFile)
{
    Lint lint;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".php")
            continue;
        ++lint.files;
        // Run throws on a non-zero exit; catching it per file lets the walk go on.
        try {
            ServerProcess::Run({Php(), "-l", entry.path().string()}, logFile);
        } catch (const std::exception &e) {
            lint.failures.push_back(e.what());
        }
    }
    return lint;
}
