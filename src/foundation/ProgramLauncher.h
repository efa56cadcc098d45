#pragma once
// The one way the program starts another program: an argument vector, never a shell command line,
// and not waited for. Web pages open in the user's browser through xdg-open, and only http and
// https addresses are handed over. Tests install a launcher that records instead of starting.
#include <wx/string.h>

#include <vector>

class ProgramLauncher
{
public:
    virtual ~ProgramLauncher() = default;
    // Starts argv[0] with the rest as its arguments; false when it could not be started.
    virtual bool Start(const std::vector<wxString> &argv) = 0;

    // The installed launcher; the real one until a test installs its own.
    static ProgramLauncher &Get();
    // Installs a launcher (not owned) and answers the one it replaces; nullptr restores the real one.
    static ProgramLauncher *Set(ProgramLauncher *launcher);

    // Sets a variable of the program's own environment that the programs it starts do not
    // inherit: a choice the program makes for its own toolkit, not for a browser it opens. A
    // value the user gave stays, and is passed on.
    static void SetOwnVariable(const wxString &name, const wxString &value);

    // True for an http or https address that names a host and holds no blank or control character.
    static bool IsWebAddress(const wxString &url);
    // Opens the address with xdg-open; false (nothing started) for anything but a web address.
    static bool OpenWebPage(const wxString &url);
};
