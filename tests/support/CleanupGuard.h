#pragma once
// A watcher process that outlives the test program: whatever it was told to clean up (server
// process trees, throwaway users, folders) it cleans up once the program ends by any path, a
// failed assertion, an abort, a sanitizer's halt or a kill by CTest's time-out, unless told
// meanwhile that the program cleaned it up itself. It leaves the program's process tree and
// session at start, so that killing the program's tree does not kill it.
#include <string>

class CleanupGuard
{
public:
    // Starts the watcher and becomes the one that servers, users and folders report to.
    CleanupGuard();
    // Tells the watcher to clean up what remains and end.
    ~CleanupGuard();
    CleanupGuard(const CleanupGuard &) = delete;
    CleanupGuard &operator=(const CleanupGuard &) = delete;

    // The guard in charge, or none: reports go nowhere without one.
    static CleanupGuard *Current();

    enum Kind : char
    {
        ProcessTree = 'P',
        User = 'U',
        Folder = 'D',
    };
    // Something to clean up if the program does not; Forget once the program did it.
    static void Watch(Kind kind, const std::string &what);
    static void Forget(Kind kind, const std::string &what);

private:
    void Send(char sign, Kind kind, const std::string &what);

    int m_socket = -1;
};
