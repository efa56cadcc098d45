#pragma once
// A server program started for a test suite: its own process group, output to a file, stopped
// (with every child it forked) when the object goes, or by the cleanup guard (CleanupGuard.h)
// when the program ends without stopping it.
#include <string>
#include <vector>

class ServerProcess
{
public:
    ServerProcess() = default;
    ~ServerProcess() { Stop(); }
    ServerProcess(const ServerProcess &) = delete;
    ServerProcess &operator=(const ServerProcess &) = delete;

    // Starts argv[0] (a full path) with standard output and error appended to logFile, then waits
    // until the server itself (not some other process) listens on 127.0.0.1:port. Throws
    // std::runtime_error when it ends or does not listen within 15 seconds.
    void Start(const std::vector<std::string> &argv, const std::string &logFile, int port);
    // Kills the process group at once (a server going away in the middle of a transfer).
    void Stop();
    bool Running() const { return m_pid > 0; }
    // Stops and continues every process the server forked (its sessions), not the server itself:
    // a server that keeps its connections open but reads and answers nothing.
    void PauseSessions();
    void ResumeSessions();

    // Kills a process with every process below it.
    static void KillTree(int pid);

    // A TCP port on 127.0.0.1 that nobody listens on at the moment.
    static int FreePort();
    // Runs a program to its end (argv, no shell) with its input read from inputFile and its output
    // appended to logFile; throws std::runtime_error with the log's tail when it fails.
    static void Run(const std::vector<std::string> &argv, const std::string &logFile,
                    const std::string &inputFile = "/dev/null");

private:
    int m_pid = -1;
};
