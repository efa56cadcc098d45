#pragma once
// A server program started for a test suite: its own process group, output to a file, stopped
// (with every child it forked) when the object goes.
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
    // until 127.0.0.1:port accepts connections. Throws std::runtime_error when it does not.
    void Start(const std::vector<std::string> &argv, const std::string &logFile, int port);
    // Kills the process group at once (a server going away in the middle of a transfer).
    void Stop();
    bool Running() const { return m_pid > 0; }

    // A TCP port on 127.0.0.1 that nobody listens on at the moment.
    static int FreePort();
    // Runs a program to its end (argv, no shell) with its input read from inputFile and its output
    // appended to logFile; throws std::runtime_error with the log's tail when it fails.
    static void Run(const std::vector<std::string> &argv, const std::string &logFile,
                    const std::string &inputFile = "/dev/null");

private:
    int m_pid = -1;
};
