#include "support/WindowManager.h"

#include "support/RunUntil.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

WindowManager::WindowManager()
{
    // openbox runs its start-up command once it manages the screen: the file says it is ready.
    const std::string ready = m_dir.File("ready").utf8_string();
    const std::string log = m_dir.File("openbox.log").utf8_string();
    const std::string startup = "touch " + ready;
    const char *argv[] = {"openbox", "--sm-disable", "--startup", startup.c_str(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group of its own, so that the start-up command goes with it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, "openbox", &files, &attributes, const_cast<char **>(argv), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (failed) {
        ADD_FAILURE() << "openbox cannot be started (scripts/install-deps.sh --tests installs it)";
        return;
    }
    m_pid = pid;
    const auto ended = [this] { return waitpid(m_pid, nullptr, WNOHANG) == m_pid; };
    bool gone = false;
    // Nothing of the test's own needs handling meanwhile: console tests, which drive another
    // program's windows, start one too.
    const bool up = PumpUntil([&] { return wxFileExists(ready) || (gone = ended()); });
    if (!up || gone) {
        ADD_FAILURE() << "openbox did not start on the display: " << TempDir::Read(log);
        if (gone)
            m_pid = -1;
    }
}

WindowManager::~WindowManager()
{
    if (m_pid <= 0)
        return;
    kill(-m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}
