#include "support/ServerProcess.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace
{
// Forks a child in a process group of its own whose output goes to logFile; answers its pid.
int Spawn(const std::vector<std::string> &argv, const std::string &logFile,
          const std::string &inputFile = "/dev/null")
{
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    const int out = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (out < 0)
        throw std::runtime_error("cannot open " + logFile);
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        const int in = open(inputFile.c_str(), O_RDONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        execv(args[0], args.data());
        _exit(127);
    }
    close(out);
    if (pid < 0)
        throw std::runtime_error("cannot fork for " + argv[0]);
    setpgid(pid, pid);
    return pid;
}

std::string Tail(const std::string &logFile)
{
    std::ifstream in(logFile);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
}

// Every process below pid, found through the parent ids in /proc (servers fork their sessions,
// some into sessions of their own).
std::vector<int> Descendants(int pid)
{
    std::vector<int> found{pid};
    for (size_t i = 0; i < found.size(); ++i) {
        DIR *proc = opendir("/proc");
        if (!proc)
            break;
        while (dirent *e = readdir(proc)) {
            const int child = atoi(e->d_name);
            if (child <= 0)
                continue;
            std::ifstream stat("/proc/" + std::string(e->d_name) + "/stat");
            std::string line;
            std::getline(stat, line);
            const size_t close = line.rfind(')');
            if (close == std::string::npos)
                continue;
            std::istringstream rest(line.substr(close + 2));
            char state = 0;
            int parent = 0;
            rest >> state >> parent;
            if (parent == found[i])
                found.push_back(child);
        }
        closedir(proc);
    }
    return found;
}

bool Accepts(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}
} // namespace

void ServerProcess::Start(const std::vector<std::string> &argv, const std::string &logFile, int port)
{
    Stop();
    m_pid = Spawn(argv, logFile);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!Accepts(port)) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            throw std::runtime_error(argv[0] + " ended at start:\n" + Tail(logFile));
        }
        if (std::chrono::steady_clock::now() > deadline) {
            Stop();
            throw std::runtime_error(argv[0] + " does not listen on its port:\n" + Tail(logFile));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void ServerProcess::Stop()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGSTOP);
    for (int pid : Descendants(m_pid))
        kill(pid, SIGKILL);
    kill(-m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

int ServerProcess::FreePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
        close(fd);
        throw std::runtime_error("no free port");
    }
    close(fd);
    return ntohs(addr.sin_port);
}

void ServerProcess::Run(const std::vector<std::string> &argv, const std::string &logFile,
                        const std::string &inputFile)
{
    const int pid = Spawn(argv, logFile, inputFile);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(argv[0] + " failed:\n" + Tail(logFile));
}
