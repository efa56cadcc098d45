#pragma once
// The web browsers installed on this computer: the desktop entries (freedesktop.org) of the
// category WebBrowser, read from $XDG_DATA_HOME/applications and the "applications" folder of
// every folder of $XDG_DATA_DIRS. The user's default browser (xdg-open) is always there besides
// them, so an empty list is no error.
#include <wx/string.h>

#include <vector>

struct BrowserEntry
{
    wxString name;    // what the menus show
    wxString command; // the entry's Exec line, field codes included
    wxString icon;    // the entry's Icon: a theme icon name or a picture path
};

// In the order of the entries' desktop file ids; an id found in an earlier folder hides the same
// id further down, as the desktop does. Hidden, not shown and not executable (TryExec) entries are
// left out, and so are entries without a name or a command.
std::vector<BrowserEntry> FindInstalledBrowsers();

// The argument vector that opens a page with an entry's Exec line: split by the quoting rules of
// desktop entries, the page (one argument, whatever it holds) in place of the file or address
// field code, or after the last argument when the line has none; the other field codes go. False
// for a line that cannot be split (an unfinished quote, a reserved character outside quotes).
bool BrowserArguments(const wxString &exec, const wxString &page, std::vector<wxString> &argv);

// Opens a page through the program launcher: the browser at that position of the list, or the
// default browser (xdg-open) for a position the list does not hold. False when nothing started.
bool OpenPageInBrowser(const std::vector<BrowserEntry> &browsers, int position, const wxString &page);
