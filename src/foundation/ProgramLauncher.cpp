/*
 * Starts programs from an argument vector and holds the launcher that does it. OpenWebPage checks
 * an address and hands it to whatever Get answers: the real ProcessLauncher or one installed
 * through Set. SetOwnVariable notes names in g_ownVariables, and the real launcher leaves these
 * out of the environment of programs it starts later. The notes and the launcher pointer have no
 * lock, so set them while no other thread uses them.
 */
#include "foundation/ProgramLauncher.h"

#include "foundation/TraceLog.h"

#include <wx/uri.h>
#include <wx/utils.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>

extern char **environ;

namespace {
// The variables the program set for itself alone.
std::vector<wxString> g_ownVariables;

// The environment without the program's own variables.
std::vector<std::string> InheritedEnvironment()
{
    std::vector<std::string> inherited;
    for (char **variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        // For an entry without "=", find answers npos and the whole entry is taken as the name.
        const std::string name = entry.substr(0, entry.find('='));
        bool own = false;
        for (const wxString &ownName : g_ownVariables)
            own = own || name == ownName.utf8_string();
        if (!own)
            inherited.push_back(entry);
    }
    return inherited;
}

// Started without copying the program's address space, as a fork would (a large store's run
// holds much memory, and the browser opens at its end): the child shares it until it executes.
// It gets none of the program's descriptors beyond the standard three and default signal handling.
class ProcessLauncher : public ProgramLauncher
{
public:
    bool Start(const std::vector<wxString> &argv) override
    {
        if (argv.empty())
            return false;
        std::vector<std::string> args;
        for (const wxString &a : argv)
            args.push_back(a.utf8_string());
        const std::vector<std::string> environment = InheritedEnvironment();
        // These point into the strings of args and environment, so they are filled only once those
        // vectors are complete, and both must stay unchanged until posix_spawnp returns.
        std::vector<char *> argp, envp;
        for (const std::string &a : args)
            argp.push_back(const_cast<char *>(a.c_str()));
        // The null pointer marks the end of the array, as exec expects; envp needs one too.
        argp.push_back(nullptr);
        for (const std::string &e : environment)
            envp.push_back(const_cast<char *>(e.c_str()));
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawnattr_t attributes;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        posix_spawnattr_init(&attributes);
        sigset_t none, all;
        // A signal mask and ignored signals outlast an exec, so the child would otherwise start
        // with those of the program.
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        // Without these flags the two signal sets above would have no effect.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        pid_t child = 0;
        // The error number is the return value, not errno; a name without a slash is looked up in
        // PATH.
        const int failed = posix_spawnp(&child, argp[0], &actions, &attributes, argp.data(), envp.data());
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) {
            WL_TRACE_WRITE(TS_WARNING, wxString::Format("Could not start %s: %s", argv[0], std::strerror(failed)));
            return false;
        }
        // Not waited for, but reaped when it ends.
        std::thread([child] {
            // A signal can cut the wait short with EINTR, so it is repeated; any other result ends
            // the thread.
            while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
        return true;
    }
};

ProcessLauncher g_real;
ProgramLauncher *g_launcher = &g_real;
}

ProgramLauncher &ProgramLauncher::Get()
{
    return *g_launcher;
}

ProgramLauncher *ProgramLauncher::Set(ProgramLauncher *launcher)
{
    // The real launcher is answered as nullptr, so handing the answer back to Set restores the
    // earlier state in either case.
    ProgramLauncher *old = g_launcher == &g_real ? nullptr : g_launcher;
    g_launcher = launcher ? launcher : &g_real;
    return old;
}

void ProgramLauncher::SetOwnVariable(const wxString &name, const wxString &value)
{
    // A second call for the same name changes nothing, since the first one has put it into the
    // environment.
    if (wxGetEnv(name, nullptr) || !wxSetEnv(name, value))
        return;
    g_ownVariables.push_back(name);
}

bool ProgramLauncher::IsWebAddress(const wxString &url)
{
    // Looks at the text as given, because that and not the parsed form goes to xdg-open.
    for (wxUniChar c : url)
        if (c <= ' ' || c == 0x7f)
            return false;
    const wxURI uri(url);
    const wxString scheme = uri.GetScheme().Lower();
    return (scheme == "http" || scheme == "https") && !uri.GetServer().empty() &&
           url.Lower().StartsWith(scheme + "://");
}

bool ProgramLauncher::OpenWebPage(const wxString &url)
{
    if (!IsWebAddress(url)) {
        WL_TRACE_WRITE(TS_WARNING, "OpenWebPage -> not a web address: " + url);
        return false;
    }
    return Get().Start({"xdg-open", url});
}
