/*
 * Starts programs with fork and exec, finds out through /proc whether they serve their port, and
 * kills them with everything they forked. Start polls until a listening socket's inode turns up
 * among the open files of the process tree; Stop kills that tree and reaps the server. The process
 * walk also serves pausing and resuming sessions. Run takes the simpler path for programs that end
 * by themselves: spawn, wait, check the exit status.
 */
#include "support/ServerProcess.h"

#include "support/CleanupGuard.h"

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
#include <cstdio>
#include <fstream>
#include <random>
#include <set>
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
    // execv finds the end of the arguments by this null pointer. The others point into argv's own
    // strings, so argv must outlive the call.
    args.push_back(nullptr);
    // Close-on-exec drops this descriptor in the new program; the copies that dup2 puts on 1 and 2
    // do not inherit the flag and stay open.
    const int out = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (out < 0)
        throw std::runtime_error("cannot open " + logFile);
    const pid_t pid = fork();
    if (pid == 0) {
        // Parent and child both set the group, so it exists whichever of them runs first, and
        // KillTree can signal it by the negative pid.
        setpgid(0, 0);
        const int in = open(inputFile.c_str(), O_RDONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        execv(args[0], args.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output that
        // the child copied from the test program.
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
    // The list doubles as the work queue: children found are appended and later searched for
    // children of their own. It is walked by index because push_back can move the elements. The
    // starting pid stays first, which PauseSessions and ResumeSessions rely on.
    std::vector<int> found{pid};
    for (size_t i = 0; i < found.size(); ++i) {
        DIR *proc = opendir("/proc");
        if (!proc)
            break;
        while (dirent *e = readdir(proc)) {
            const int child = atoi(e->d_name);
            // Entries of /proc that are not processes have names atoi turns into 0.
            if (child <= 0)
                continue;
            std::ifstream stat("/proc/" + std::string(e->d_name) + "/stat");
            std::string line;
            std::getline(stat, line);
            // The program name stands in parentheses and may itself hold blanks or parentheses, so
            // parsing starts after the last one. From "12 (a b) S 7" the rest is "S 7": state S,
            // parent 7. A process that has ended meanwhile gives an empty line and is skipped.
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

// The inodes of the sockets listening on 127.0.0.1:port (or on every address at that port).
std::set<std::string> ListeningSockets(int port)
{
    std::set<std::string> inodes;
    std::ifstream table("/proc/net/tcp");
    std::string line;
    // The first line holds the column titles.
    std::getline(table, line);
    char wanted[8];
    // The table writes ports as four hexadecimal digits: 10000 becomes ":2710".
    snprintf(wanted, sizeof wanted, ":%04X", port);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
        fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
        const bool ours = local == std::string("0100007F") + wanted || local == std::string("00000000") + wanted;
        // State 0A is a listening socket. The inode is stored in the form that links in
        // /proc/<pid>/fd show, so ListensOn can compare the strings directly.
        if (ours && state == "0A")
            inodes.insert("socket:[" + inode + "]");
    }
    return inodes;
}

// Whether the listening socket on the port belongs to pid or to a process it started: a port
// that FreePort gave out may have been taken by someone else before the server bound it.
bool ListensOn(int pid, int port)
{
    const std::set<std::string> sockets = ListeningSockets(port);
    if (sockets.empty())
        return false;
    for (int process : Descendants(pid)) {
        const std::string fds = "/proc/" + std::to_string(process) + "/fd";
        DIR *dir = opendir(fds.c_str());
        if (!dir)
            continue;
        bool found = false;
        while (dirent *e = readdir(dir)) {
            char target[128] = {};
            // readlink adds no terminating zero; the cleared buffer and the byte held back supply
            // it.
            if (readlink((fds + "/" + e->d_name).c_str(), target, sizeof target - 1) > 0 && sockets.count(target))
                found = true;
        }
        closedir(dir);
        if (found)
            return true;
    }
    return false;
}

void Signal(const std::vector<int> &processes, int signal)
{
    for (int pid : processes)
        kill(pid, signal);
}
} // namespace

void ServerProcess::Start(const std::vector<std::string> &argv, const std::string &logFile, int port)
{
    // Ends an earlier server first, as the object keeps track of one pid only.
    Stop();
    m_pid = Spawn(argv, logFile);
    CleanupGuard::Watch(CleanupGuard::ProcessTree, std::to_string(m_pid));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!ListensOn(m_pid, port)) {
        int status = 0;
        // A match means the server has ended and is now reaped. The pid may be reused from here
        // on, so it is forgotten before the throw and Stop will not signal it.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            CleanupGuard::Forget(CleanupGuard::ProcessTree, std::to_string(m_pid));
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
    KillTree(m_pid);
    // Reaps the killed server, which would otherwise remain as a zombie.
    waitpid(m_pid, nullptr, 0);
    CleanupGuard::Forget(CleanupGuard::ProcessTree, std::to_string(m_pid));
    m_pid = -1;
}

void ServerProcess::KillTree(int pid)
{
    // Stopped first, so that it forks nothing new while its tree is walked.
    kill(pid, SIGSTOP);
    Signal(Descendants(pid), SIGKILL);
    // Reaches members of the group whose parent had already ended: they have a new parent and no
    // longer show up in the walk.
    kill(-pid, SIGKILL);
}

void ServerProcess::PauseSessions()
{
    std::vector<int> sessions = Descendants(m_pid);
    // Drops the server itself. With no server running the list holds just -1, and removing it
    // matters, since kill with -1 addresses every process the user may signal.
    sessions.erase(sessions.begin());
    Signal(sessions, SIGSTOP);
}

void ServerProcess::ResumeSessions()
{
    std::vector<int> sessions = Descendants(m_pid);
    sessions.erase(sessions.begin());
    Signal(sessions, SIGCONT);
}

int ServerProcess::FreePort()
{
    // Below the ephemeral range (32768 and up, where the system hands out client ports and a
    // server's bind can lose the race) and below the FTP fixture's passive ports (20000 and up).
    constexpr int kFirst = 10000, kCount = 10000;
    // Mixing in the process id helps test programs running side by side to draw different ports.
    static std::mt19937 pick(std::random_device{}() ^ static_cast<unsigned>(getpid()));
    for (int attempt = 0; attempt < 500; ++attempt) {
        // Gives 10000 to 19999; a draw of 31234 leaves 1234 and so port 11234.
        const int port = kFirst + static_cast<int>(pick() % kCount);
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        // The bind is only a trial: closing the socket releases the port again, so it is not
        // reserved for the caller.
        const bool free = bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
        close(fd);
        if (free && ListeningSockets(port).empty())
            return port;
    }
    throw std::runtime_error("no free port below the ephemeral range");
}

void ServerProcess::Run(const std::vector<std::string> &argv, const std::string &logFile,
                        const std::string &inputFile)
{
    const int pid = Spawn(argv, logFile, inputFile);
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by a signal counts as failure too, as does the 127 that Spawn's child returns when the
    // program cannot be executed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(argv[0] + " failed:\n" + Tail(logFile));
}
