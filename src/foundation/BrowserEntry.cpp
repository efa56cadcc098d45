/*
 * Builds the browser list by walking the application folders, reading each desktop entry into a
 * key map and keeping those that pass the filter, sorted by id. The Exec line is stored as it
 * stands after unescaping and is only split when a page is opened. The resulting argument vector
 * goes straight to the program launcher, so the page address is never joined into a command line.
 * The order of the folders matters, because the first one to hold an id decides for all later
 * ones.
 */
#include "foundation/BrowserEntry.h"

#include "foundation/ProgramLauncher.h"
#include "foundation/TraceLog.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/textfile.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <map>
#include <set>

namespace {
// The folders holding desktop entries, most important first.
std::vector<wxString> ApplicationFolders()
{
    wxString home;
    // A variable that is set but empty counts as unset, here and for XDG_DATA_DIRS below.
    if (!wxGetEnv("XDG_DATA_HOME", &home) || home.empty())
        home = wxGetHomeDir() + "/.local/share";
    wxString dirs;
    if (!wxGetEnv("XDG_DATA_DIRS", &dirs) || dirs.empty())
        dirs = "/usr/local/share:/usr/share";
    std::vector<wxString> folders{home + "/applications"};
    for (const wxString &dir : wxStringTokenize(dirs, ":"))
        folders.push_back(dir + "/applications");
    return folders;
}

// A value with the escapes of desktop entry values (\s \n \t \r \\) turned into their characters.
wxString Unescaped(const wxString &value)
{
    wxString out;
    for (size_t i = 0; i < value.length(); ++i) {
        // A backslash that ends the value has nothing to escape and stays. Before an unlisted
        // character only the backslash goes: "\;" gives ";".
        if (value[i] != '\\' || i + 1 == value.length()) {
            out += value[i];
            continue;
        }
        const wxUniChar c = value[++i];
        out += c == 's' ? wxUniChar(' ') : c == 'n' ? wxUniChar('\n') : c == 't' ? wxUniChar('\t')
               : c == 'r' ? wxUniChar('\r') : c;
    }
    return out;
}

// The keys of the "[Desktop Entry]" group; empty for a file that cannot be read.
std::map<wxString, wxString> DesktopEntryKeys(const wxString &path)
{
    std::map<wxString, wxString> keys;
    wxTextFile file;
    if (!file.Open(path, wxConvUTF8))
        return keys;
    bool inEntry = false;
    for (size_t i = 0; i < file.GetLineCount(); ++i) {
        wxString line = file[i];
        line.Trim(false);
        if (line.StartsWith("[")) {
            // Any other group header switches reading off, so the Exec of a "[Desktop Action ...]"
            // group cannot be taken for the entry's own.
            inEntry = line.Trim() == "[Desktop Entry]";
            continue;
        }
        const int eq = line.Find('=');
        if (!inEntry || line.StartsWith("#") || eq == wxNOT_FOUND)
            continue;
        // Spaces around the equals sign go, those at the end of the value stay. A translated key
        // such as "Name[de]" is a key of its own and does not replace "Name".
        wxString key = line.Left(eq).Trim();
        wxString value = line.Mid(eq + 1).Trim(false);
        keys.emplace(key, Unescaped(value)); // a repeated key keeps the first
    }
    return keys;
}

bool IsTrue(const std::map<wxString, wxString> &keys, const char *key)
{
    // A missing key counts as false, and so does a value other than exactly "true".
    const auto it = keys.find(key);
    return it != keys.end() && it->second == "true";
}

// TryExec names a program: a path that must be executable, or a name looked up on PATH.
bool Executable(const wxString &program)
{
    if (program.Contains("/"))
        return wxFileName::IsFileExecutable(program);
    wxString path;
    // Without a PATH the text stays empty, no folder is tried and the program counts as not
    // executable.
    wxGetEnv("PATH", &path);
    for (const wxString &dir : wxStringTokenize(path, ":"))
        if (wxFileName::IsFileExecutable(dir + "/" + program))
            return true;
    return false;
}

// Adds the browsers of one folder and, by calling itself with a longer prefix, of those below it:
// kde/web.desktop gets the id "kde-web.desktop". A folder that is missing or cannot be opened adds
// nothing.
void AddEntries(const wxString &folder, const wxString &prefix, std::map<wxString, BrowserEntry> &found,
                std::set<wxString> &seen)
{
    wxDir dir;
    if (!wxDir::Exists(folder) || !dir.Open(folder))
        return;
    wxString name;
    std::vector<wxString> subFolders;
    // Without wxDIR_DOTDOT the names "." and ".." are not listed, which keeps the recursion from
    // climbing back up.
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_DIRS); more; more = dir.GetNext(&name))
        subFolders.push_back(name);
    for (bool more = dir.GetFirst(&name, "*.desktop", wxDIR_FILES); more; more = dir.GetNext(&name)) {
        const wxString id = prefix + name;
        // The id is claimed before the entry is judged. A user's copy with Hidden=true therefore
        // removes the browser, although the system folder still holds a visible entry of that id.
        if (!seen.insert(id).second)
            continue;
        const auto keys = DesktopEntryKeys(folder + "/" + name);
        const auto value = [&](const char *key) {
            const auto it = keys.find(key);
            return it == keys.end() ? wxString() : it->second;
        };
        const wxArrayString categories = wxStringTokenize(value("Categories"), ";");
        if (value("Type") != "Application" || categories.Index("WebBrowser") == wxNOT_FOUND || IsTrue(keys, "Hidden")
            || IsTrue(keys, "NoDisplay") || value("Name").empty() || value("Exec").empty()
            || (!value("TryExec").empty() && !Executable(value("TryExec"))))
            continue;
        found[id] = BrowserEntry{value("Name"), value("Exec"), value("Icon")};
    }
    // Entries in sub folders have ids with the folder names joined by "-".
    for (const wxString &sub : subFolders)
        AddEntries(folder + "/" + sub, prefix + sub + "-", found, seen);
}

// The characters that must be quoted in an Exec argument.
bool Reserved(wxUniChar c)
{
    return wxString("\t\n\"'\\><~|&;$*?#()`").Find(c) != wxNOT_FOUND;
}
}

std::vector<BrowserEntry> FindInstalledBrowsers()
{
    // The map and the set are shared by all folders: the set lets earlier folders win, the map
    // puts the result in order of id.
    std::map<wxString, BrowserEntry> found;
    std::set<wxString> seen;
    for (const wxString &folder : ApplicationFolders())
        AddEntries(folder, wxString(), found, seen);
    std::vector<BrowserEntry> browsers;
    for (const auto &[id, entry] : found)
        browsers.push_back(entry);
    return browsers;
}

// For example, the line firefox --name "a b" %u gives the arguments firefox, --name, a b and the
// page. When the answer is false, argv is left as it was, since it is cleared only after the
// splitting has succeeded.
bool BrowserArguments(const wxString &exec, const wxString &page, std::vector<wxString> &argv)
{
    // First the words, as written; then the field codes of unquoted and quoted words alike.
    std::vector<wxString> words;
    wxString word;
    bool inWord = false;
    for (size_t i = 0; i < exec.length(); ++i) {
        const wxUniChar c = exec[i];
        if (c == ' ') {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else if (c == '"') {
            // A quoted part joins the unquoted characters it touches: x"y z" is the one word "xy
            // z".
            inWord = true;
            for (++i;; ++i) {
                if (i >= exec.length())
                    return false;
                if (exec[i] == '"')
                    break;
                // Inside quotes a backslash escapes only these four characters and is kept before
                // others. The value was already unescaped once when the entry was read, so four
                // backslashes in the file are two here and one in the word.
                if (exec[i] == '\\' && i + 1 < exec.length() && wxString("\"`$\\").Find(exec[i + 1]) != wxNOT_FOUND)
                    ++i;
                word += exec[i];
            }
        } else if (Reserved(c)) {
            return false;
        } else {
            inWord = true;
            word += c;
        }
    }
    if (inWord)
        words.push_back(word);
    if (words.empty())
        return false;

    argv.clear();
    bool placed = false;
    for (const wxString &w : words) {
        if (w == "%f" || w == "%F" || w == "%u" || w == "%U") {
            // Only the first such code receives the page; later ones vanish, so the page is not
            // passed twice. The page itself is not searched for field codes, so a "%20" in it
            // survives.
            if (!placed)
                argv.push_back(page);
            placed = true;
            continue;
        }
        wxString out;
        for (size_t i = 0; i < w.length(); ++i) {
            // A percent sign that ends the word is kept, and "%%" becomes one "%".
            if (w[i] != '%' || i + 1 == w.length()) {
                out += w[i];
                continue;
            }
            const wxUniChar code = w[++i];
            if (code == '%')
                out += '%';
            // Every other field code (icon, name, entry file, the deprecated ones) is left out.
        }
        // A word made only of dropped codes, such as "%i", disappears instead of reaching the
        // browser as an empty argument.
        if (!out.empty())
            argv.push_back(out);
    }
    if (!placed)
        argv.push_back(page);
    return true;
}

bool OpenPageInBrowser(const std::vector<BrowserEntry> &browsers, int position, const wxString &page)
{
    std::vector<wxString> argv;
    // The range test must come before the list is indexed. An Exec line that cannot be split also
    // ends in the default browser.
    if (position >= 0 && size_t(position) < browsers.size()
        && BrowserArguments(browsers[position].command, page, argv)) {
        WL_TRACE_WRITE(TS_MESSAGE, "Launching Browser: " + browsers[position].command + " Page: " + page);
    } else {
        WL_TRACE_WRITE(TS_MESSAGE, "Launching Browser: default Page: " + page);
        argv = {"xdg-open", page};
    }
    return ProgramLauncher::Get().Start(argv);
}
