#include "IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace {
enum class Level { Engine, Windows };

struct Layer
{
    const char *folder;
    Level level;
    // The engine folders whose headers it includes directly; what those include comes with them.
    std::vector<const char *> uses;
};

// The one table of allowed includes: a new subsystem adds a line. Window subsystems, and the ui/
// and tools/ folders of engine subsystems, may include every folder.
const Layer kLayers[] = {
    {"foundation", Level::Engine, {}},
    {"settings", Level::Engine, {"foundation"}},
    {"registry", Level::Engine, {"settings"}},
    // The themes folder and its packages; the site generator reads themes through it.
    {"themes", Level::Engine, {"registry", "settings"}},
    {"transfer", Level::Engine, {"settings"}},
    {"catalogue", Level::Engine, {"settings"}},
    {"core", Level::Engine, {"catalogue"}},
    {"site", Level::Engine, {"core", "themes"}},
    {"publish", Level::Engine, {"site", "transfer"}},
    // The theme package installer's checking and unpacking; its program and dialogs are in ui/.
    {"installer", Level::Engine, {"registry"}},
    // The spell-checking service and its Hunspell engine; the core starts it through its slot.
    {"spell", Level::Engine, {"core"}},
    {"widgets", Level::Windows, {}},
    {"mainwindow", Level::Windows, {}},
    {"views", Level::Windows, {}},
    {"editors", Level::Windows, {}},
    {"shopsettings", Level::Windows, {}},
    {"app", Level::Windows, {}},
};

// Headers of windows, dialogs, controls, bitmaps and drawing: none of them belongs in the engine.
const std::regex kWindowHeader(
    "wx/(wx|window|toplevel|nonownedwnd|dialog|frame|panel|msgdlg|richmsgdlg|bitmap|bmpbndl|icon|iconbndl|"
    "cursor|imaglist|artprov|controls|control|sizer|gbsizer|wrapsizer|button|bmpbuttn|tglbtn|anybutton|"
    "textctrl|stattext|statbmp|statbox|statline|checkbox|radiobut|radiobox|choice|combobox|bmpcbox|"
    "listbox|checklst|listctrl|treectrl|dataview|notebook|bookctrl|choicebk|listbook|treebook|simplebook|"
    "menu|menuitem|toolbar|statusbr|gauge|slider|spinctrl|spinbutt|scrolbar|scrolwin|splitter|grid|"
    "progdlg|filedlg|dirdlg|choicdlg|textdlg|numdlg|fontdlg|colordlg|printdlg|wizard|tipdlg|aboutdlg|"
    "popupwin|tooltip|caret|clipbrd|dnd|display|settings|hyperlink|srchctrl|calctrl|datectrl|timectrl|"
    "filepicker|clrpicker|fontpicker|collpane|infobar|animate|activityindicator|busyinfo|splash|"
    "dc|dcclient|dcmemory|dcbuffer|dcgraph|dcscreen|graphics|renderer|webview|taskbar|notifmsg|"
    "html/.*|aui/.*|propgrid/.*|stc/.*|richtext/.*|xrc/.*|generic/.*|gtk/.*)\\.h|(gtk|gdk)/.*");

const std::regex kInclude("^\\s*#\\s*include\\s*([<\"])([^>\"]+)[>\"]");

class Rules
{
public:
    Rules()
    {
        for (const Layer &layer : kLayers)
            m_layers[layer.folder] = &layer;
    }

    bool Known(const std::string &folder) const { return m_layers.count(folder) != 0; }

    // Whether code of the first folder (at a level) may include a file of the second one (at its
    // level): windows include everything, the engine its own folder and what it uses.
    bool MayInclude(const std::string &from, Level fromLevel, const std::string &to, Level toLevel) const
    {
        if (fromLevel == Level::Windows)
            return true;
        if (toLevel == Level::Windows)
            return false;
        return from == to || Reaches(from, to);
    }

    Level LevelOf(const std::string &folder) const { return m_layers.at(folder)->level; }

private:
    bool Reaches(const std::string &from, const std::string &to) const
    {
        for (const char *used : m_layers.at(from)->uses)
            if (used == to || Reaches(used, to))
                return true;
        return false;
    }

    std::map<std::string, const Layer *> m_layers;
};

bool IsSource(const fs::path &path)
{
    static const std::set<std::string> extensions = {".h", ".hpp", ".cpp", ".cc", ".inl", ".ipp"};
    return extensions.count(path.extension().string()) != 0;
}

// The level of a file below its subsystem folder: ui/ and tools/ hold windows and programs.
bool InWindowsFolder(const fs::path &insideSubsystem)
{
    const std::string first = insideSubsystem.begin()->string();
    return first == "ui" || first == "tools";
}

void CheckFile(const Rules &rules, const fs::path &root, const fs::path &relative, std::vector<std::string> &out)
{
    const std::string folder = relative.begin()->string();
    const fs::path inside = relative.lexically_relative(folder);
    auto report = [&](int line, const std::string &text) {
        out.push_back(relative.generic_string() + ":" + std::to_string(line) + ": " + text);
    };
    if (!rules.Known(folder)) {
        report(1, "the folder " + folder + " is not in the layering table");
        return;
    }
    const Level level = InWindowsFolder(inside) ? Level::Windows : rules.LevelOf(folder);
    std::ifstream in(root / relative);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::smatch m;
        if (!std::regex_search(line, m, kInclude))
            continue;
        const std::string header = m[2];
        if (m[1] == "<") {
            if (level == Level::Engine && std::regex_match(header, kWindowHeader))
                report(number, "engine code includes the window header <" + header + ">");
            continue;
        }
        const fs::path target(header);
        if (target.begin() == target.end() || std::next(target.begin()) == target.end())
            continue; // a file beside this one
        const std::string targetFolder = target.begin()->string();
        if (!rules.Known(targetFolder)) {
            if (fs::is_directory(root / targetFolder))
                report(number, "includes from " + targetFolder + ", which is not in the layering table");
            continue;
        }
        const Level targetLevel =
            InWindowsFolder(target.lexically_relative(targetFolder)) ? Level::Windows : rules.LevelOf(targetFolder);
        if (!rules.MayInclude(folder, level, targetFolder, targetLevel))
            report(number, folder + " may not include \"" + header + "\"");
    }
}
}

std::vector<std::string> LayeringViolations(const fs::path &sourceRoot)
{
    const Rules rules;
    std::vector<std::string> out;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(sourceRoot)) {
        if (!entry.is_regular_file() || !IsSource(entry.path()))
            continue;
        const fs::path relative = entry.path().lexically_relative(sourceRoot);
        if (std::next(relative.begin()) == relative.end())
            continue; // beside the subsystem folders: nothing lives there
        CheckFile(rules, sourceRoot, relative, out);
    }
    std::sort(out.begin(), out.end());
    return out;
}
