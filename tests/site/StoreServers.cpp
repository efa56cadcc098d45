#include "StoreServers.h"

#include "support/CleanupGuard.h"
#include "support/EnvVar.h"
#include "support/ServerProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace
{
StoreServers *g_servers = nullptr;

// Stops the servers once the last test has run, while the program's toolkit is still up.
class StoreServersEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { StoreServers::Shutdown(); }
};

::testing::Environment *const g_environment = ::testing::AddGlobalTestEnvironment(new StoreServersEnvironment);

// Copies a folder's content into another one, times and modes kept.
void CopyInto(const std::string &from, const std::string &to, const std::string &log)
{
    if (from.empty() || fs::path(from).relative_path().empty())
        throw std::invalid_argument("no store is copied from \"" + from + "\"");
    fs::create_directories(to);
    ServerProcess::Run({"/bin/cp", "-a", from + "/.", to}, log);
}
} // namespace

StoreServers &StoreServers::Get()
{
    if (!g_servers)
        g_servers = new StoreServers();
    return *g_servers;
}

void StoreServers::Shutdown()
{
    delete g_servers;
    g_servers = nullptr;
}

StoreServers::StoreServers()
    : m_guard(std::make_unique<CleanupGuard>()), m_mail(m_files.File("mail").utf8_string())
{
    CleanupGuard::Watch(CleanupGuard::Folder, m_files.Path().utf8_string());
    fs::create_directories(m_files.File("www").utf8_string());
    m_gateway = std::make_unique<GatewayStandIn>();
    // Each store is served at a folder of its own; a hosted store through its own router, as the
    // hosted store is served under php -S.
    const wxString router = m_files.Write("router.php", "<?php\n"
        "$path = (string) parse_url((string) ($_SERVER['REQUEST_URI'] ?? '/'), PHP_URL_PATH);\n"
        "if (preg_match('#^/([0-9]+)/#', $path, $store) === 1 && is_file(__DIR__ . '/www/' . $store[1] . '/router.php')) {\n"
        "    return require __DIR__ . '/www/' . $store[1] . '/router.php';\n"
        "}\n"
        "return false;\n");
    // Workers, so that shoppers' requests run side by side as under a real web server.
    const EnvVar workers("PHP_CLI_SERVER_WORKERS", "4");
    m_php = std::make_unique<PhpServer>(m_files.File("www").utf8_string(), false,
                                        "sendmail_path = \"" + m_mail.SendmailPath() + "\"", router.utf8_string());
}

StoreServers::~StoreServers()
{
    m_apache.reset();
    m_php.reset();
    m_gateway.reset();
    CleanupGuard::Forget(CleanupGuard::Folder, m_files.Path().utf8_string());
}

void StoreServers::Lay(const std::string &name, const std::string &folder, const std::function<void()> &generate)
{
    if (folder.empty() || fs::path(folder).relative_path().empty())
        throw std::invalid_argument("no store is laid into \"" + folder + "\"");
    const std::string log = m_files.File("copy.log").utf8_string();
    const auto kept = m_kept.find(name);
    if (kept != m_kept.end()) {
        fs::remove_all(folder);
        CopyInto(kept->second, folder, log);
        return;
    }
    generate();
    if (::testing::Test::HasFailure())
        return;
    const std::string copy = m_files.File("kept/" + std::to_string(m_kept.size())).utf8_string();
    CopyInto(folder, copy, log);
    m_kept[name] = copy;
}

std::string StoreServers::Serve(const std::string &folder)
{
    // The links stay: a store that a test keeps for the cases of its suite stays served.
    const std::string place = std::to_string(++m_served);
    fs::create_directory_symlink(folder, m_files.File("www/" + place).utf8_string());
    std::ofstream(m_php->ErrorLog(), std::ios::trunc);
    m_mail.Clear();
    m_gateway->Reset();
    return m_php->Url(place + "/");
}

ApacheServer &StoreServers::Apache()
{
    if (!m_apache)
        m_apache = std::make_unique<ApacheServer>();
    return *m_apache;
}

std::pair<std::string, std::string> StoreServers::ServeUnderApache(const std::string &folder)
{
    ApacheServer &apache = Apache();
    if (!m_apacheCopy.empty())
        fs::remove_all(m_apacheCopy);
    const std::string place = std::to_string(++m_served);
    m_apacheCopy = apache.Root() + "/" + place;
    CopyInto(folder, m_apacheCopy, m_files.File("copy.log").utf8_string());
    apache.HandOver();
    std::ofstream(apache.ErrorLog(), std::ios::trunc);
    return {m_apacheCopy, apache.Url(place + "/")};
}
