#include "support/CleanupGuard.h"

#include "support/ServerProcess.h"
#include "support/TestUser.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>
#include <stdexcept>
#include <utility>

namespace
{
CleanupGuard *g_current = nullptr;
std::mutex g_lock;

// The watcher's body: collects the reports line by line until the socket closes, then cleans up.
[[noreturn]] void RunWatcher(int input)
{
    std::set<std::pair<char, std::string>> pending;
    std::string line;
    char c;
    while (read(input, &c, 1) == 1) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (line.size() > 3) {
            const std::pair<char, std::string> item(line[1], line.substr(3));
            if (line[0] == '+')
                pending.insert(item);
            else
                pending.erase(item);
        }
        line.clear();
    }
    // Processes first: a user with processes left cannot be removed cleanly.
    for (const auto &item : pending)
        if (item.first == CleanupGuard::ProcessTree)
            ServerProcess::KillTree(std::stoi(item.second));
    for (const auto &item : pending)
        if (item.first == CleanupGuard::User)
            TestUser::Remove(item.second);
    for (const auto &item : pending) {
        std::error_code ignored;
        if (item.first == CleanupGuard::Folder)
            std::filesystem::remove_all(item.second, ignored);
    }
    _exit(0);
}
// Leaves the watcher only its socket, as the given descriptor, and /dev/null as its standard
// streams. Anything else it inherited would outlive the program: another guard's socket keeps that
// watcher waiting, and CTest's output pipe keeps CTest waiting for a test that has ended.
int KeepOnly(int socket)
{
    const int kept = 3;
    if (socket != kept && dup2(socket, kept) != kept)
        _exit(1);
    fcntl(kept, F_SETFD, 0);
    close_range(kept + 1, ~0U, 0);
    const int null = open("/dev/null", O_RDWR);
    for (int stream = 0; stream < 3; ++stream)
        dup2(null, stream);
    if (null > kept)
        close(null);
    return kept;
}

// The watcher runs as a fresh image of the test program, which this variable sends straight to
// the watcher's loop: a child forked from a program with threads may find a lock (the sanitizer's
// allocator's) held for ever by a thread that the fork left behind, and hang at its first
// allocation.
const char kWatcherVariable[] = "WL_CLEANUP_WATCHER";

[[maybe_unused]] const bool g_isWatcher = [] {
    if (const char *socket = std::getenv(kWatcherVariable)) {
        unsetenv(kWatcherVariable);
        RunWatcher(std::atoi(socket));
    }
    return false;
}();

// The watcher's environment, made before the fork: nothing may be allocated after it.
std::vector<std::string> WatcherEnvironment(int socket)
{
    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    environment.push_back(std::string(kWatcherVariable) + "=" + std::to_string(socket));
    return environment;
}
} // namespace

CleanupGuard::CleanupGuard()
{
    // A socket rather than a pipe: a send to a watcher that has gone must not raise SIGPIPE.
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw std::runtime_error("cannot make the cleanup guard's socket");
    const std::vector<std::string> environment = WatcherEnvironment(3);
    std::vector<char *> envp;
    for (const std::string &entry : environment)
        envp.push_back(const_cast<char *>(entry.c_str()));
    envp.push_back(nullptr);
    char name[] = "cleanup watcher";
    char *const argv[] = {name, nullptr};
    const pid_t child = fork();
    if (child == 0) {
        // The watcher proper is a grandchild: adopted by init, in a session of its own.
        setsid();
        if (fork() != 0)
            _exit(0);
        signal(SIGINT, SIG_IGN);
        signal(SIGTERM, SIG_IGN);
        signal(SIGHUP, SIG_IGN);
        const int socket = KeepOnly(ends[0]);
        execve("/proc/self/exe", argv, envp.data());
        RunWatcher(socket);
    }
    close(ends[0]);
    if (child < 0) {
        close(ends[1]);
        throw std::runtime_error("cannot fork the cleanup guard");
    }
    waitpid(child, nullptr, 0);
    m_socket = ends[1];
    std::lock_guard<std::mutex> lock(g_lock);
    g_current = this;
}

CleanupGuard::~CleanupGuard()
{
    {
        std::lock_guard<std::mutex> lock(g_lock);
        if (g_current == this)
            g_current = nullptr;
    }
    close(m_socket);
}

CleanupGuard *CleanupGuard::Current()
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_current;
}

void CleanupGuard::Watch(Kind kind, const std::string &what)
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_current)
        g_current->Send('+', kind, what);
}

void CleanupGuard::Forget(Kind kind, const std::string &what)
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_current)
        g_current->Send('-', kind, what);
}

void CleanupGuard::Send(char sign, Kind kind, const std::string &what)
{
    const std::string line = std::string(1, sign) + char(kind) + " " + what + "\n";
    if (send(m_socket, line.data(), line.size(), MSG_NOSIGNAL) != ssize_t(line.size()))
        perror("cleanup guard");
}
