#include "road/Road.h"

#include "support/CleanupGuard.h"
#include "support/ServerSuite.h"
#include "support/TestTime.h"
#include "support/WindowManager.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

std::string Quote(const std::string &text)
{
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs a command line through the shell and answers what it printed; throws when it fails.
std::string Run(const std::string &command)
{
    std::string output;
    FILE *pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        throw RoadError("cannot run " + command);
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, got);
    if (pclose(pipe) != 0)
        throw RoadError(command + " failed: " + output);
    return output;
}

// The same, answering "" when the command fails (a search that found nothing).
std::string Quiet(const std::string &command)
{
    try {
        return Run(command);
    } catch (const RoadError &) {
        return "";
    }
}

// xdotool's search with these arguments. It walks the display's window tree: a window that goes
// meanwhile, as a window manager's frames do, fails the walk with an X error, and a search again
// finds what is there.
std::string Search(const std::string &arguments)
{
    for (int attempt = 1;; ++attempt) {
        try {
            return Run("xdotool search " + arguments);
        } catch (const RoadError &error) {
            if (attempt == 5 || std::string(error.what()).find("X Error") == std::string::npos)
                throw;
        }
        wxMilliSleep(100);
    }
}

std::vector<std::string> Words(const std::string &line, size_t count)
{
    std::vector<std::string> words;
    size_t at = 0;
    while (words.size() + 1 < count) {
        const size_t blank = line.find(' ', at);
        if (blank == std::string::npos)
            break;
        words.push_back(line.substr(at, blank - at));
        at = blank + 1;
    }
    words.push_back(at <= line.size() ? line.substr(at) : "");
    return words;
}

std::string Unescape(const std::string &text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Escape(const std::string &text)
{
    std::string out;
    for (const char c : text)
        out += c == '\n' ? "\\n" : c == '\t' ? "\\t" : c == '\\' ? "\\\\" : std::string(1, c);
    return out;
}

// The certificate authorities the system trusts, which the program's transfers read.
const char *const kSystemCertificates = "/etc/ssl/certs/ca-certificates.crt";

// A place on the screen as the probe answers it: "ok x y w h".
wxRect RectOf(const std::string &answer, const std::string &what)
{
    const std::vector<std::string> w = Words(answer, 5);
    if (w[0] != "ok" || w.size() < 5)
        throw RoadError(what + ": " + answer);
    return wxRect(std::stoi(w[1]), std::stoi(w[2]), std::stoi(w[3]), std::stoi(w[4]));
}

// Road entries run side by side and may make the same parent folders at once: one that another
// made a moment ago is no failure.
void MakeFolder(const std::string &path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error || !std::filesystem::is_directory(path))
        throw RoadError("cannot make " + path);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, error);
}

} // namespace

std::string ProbeTitle(const std::string &title)
{
    std::string out;
    for (const char c : Escape(title))
        out += c == ' ' ? std::string("\\s") : std::string(1, c);
    return out;
}

Road &Road::Get()
{
    static Road road;
    return road;
}

Road::Road()
{
    char folder[] = "/tmp/wl-road.XXXXXX";
    if (!mkdtemp(folder))
        throw RoadError("cannot make the run's folder");
    m_home = folder;
    // Runs of parts of the road side by side each keep their pictures apart.
    const char *output = std::getenv("WL_ROAD_OUTPUT");
    m_output = output ? output : WL_ROAD_OUTPUT;
    // The output folder is this run's own: last run's pictures go, the folder itself stays.
    if (m_output.size() < 2 || m_output.find("road-output") == std::string::npos)
        throw RoadError("unsafe output folder " + m_output);
    wxFileName::Rmdir(m_output, wxPATH_RMDIR_RECURSIVE);
    MakeFolder(m_output);
    // The shop owner's desktop has one: it places, frames and focuses the program's windows.
    if (std::getenv("WL_ROAD_WINDOW_MANAGER"))
        m_windowManager = std::make_unique<WindowManager>();
    MakeFolder(m_home + "/config");
    MakeFolder(m_home + "/data");
    MakeFolder(m_home + "/files");
    MakeFolder(m_home + "/bin");
    // The user's browser and mail program record what they were asked to open.
    for (const char *tool : {"xdg-open", "xdg-email"}) {
        const std::string path = m_home + "/bin/" + tool;
        std::ofstream(path) << "#!/bin/sh\necho \"" << tool << " $*\" >> " << Quote(m_home + "/launches.txt") << "\n";
        chmod(path.c_str(), 0755);
    }
    m_socketPath = m_home + "/probe.socket";
    // A shop owner's machine trusts their host's certificate; here the FTPS server's own
    // certificate joins the system's authorities, for the program alone (see Start).
    m_trustedCertificates = m_home + "/trusted-certificates.crt";
    std::ofstream(m_trustedCertificates) << std::ifstream(kSystemCertificates).rdbuf() << '\n'
                                         << std::ifstream(ServerSuite::Get().CaFile()).rdbuf();
    // The servers' guard removes the run's folders however the run ends.
    CleanupGuard::Watch(CleanupGuard::Folder, m_home);
}

Road::~Road()
{
    if (m_pid > 0)
        Kill(SIGKILL);
    // The servers' guard may be removing the folder at the same time: what is gone already is fine.
    std::error_code ignored;
    if (m_home.rfind("/tmp/wl-road.", 0) == 0)
        std::filesystem::remove_all(m_home, ignored);
}

std::vector<std::string> Road::Launches() const
{
    std::vector<std::string> lines;
    std::ifstream in(m_home + "/launches.txt");
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

void Road::Spawn(const std::vector<std::string> &arguments)
{
    unlink(m_socketPath.c_str());
    m_pid = fork();
    if (m_pid < 0)
        throw RoadError("cannot start the program");
    if (m_pid == 0) {
        setenv("HOME", m_home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_home + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_home + "/data").c_str(), 1);
        setenv("PATH", (m_home + "/bin:" + std::getenv("PATH")).c_str(), 1);
        setenv("BROWSER", (m_home + "/bin/xdg-open").c_str(), 1);
        setenv("WL_PROBE_SOCKET", m_socketPath.c_str(), 1);
        // The trusted list lies over the system's in a mount namespace of the program's own, so
        // nothing else on the machine sees it (this needs root, as the test servers do).
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(m_trustedCertificates.c_str(), kSystemCertificates, nullptr, MS_BIND, nullptr) != 0)
            perror("the program does not trust the test servers' certificate");
        // The file chooser keeps its state in memory: a throwaway user has no settings bus.
        setenv("GSETTINGS_BACKEND", "memory", 1);
        setenv("LD_PRELOAD", WL_PROBE_LIBRARY, 1);
        // The probe comes first in the list of preloaded libraries, before the sanitizers' runtime.
        const char *asan = std::getenv("ASAN_OPTIONS");
        setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":verify_asan_link_order=0").c_str(), 1);
        std::vector<char *> argv{const_cast<char *>(WL_PROGRAM)};
        for (const std::string &argument : arguments)
            argv.push_back(const_cast<char *>(argument.c_str()));
        argv.push_back(nullptr);
        execv(WL_PROGRAM, argv.data());
        _exit(127);
    }
    // ... and ends the program when the run ends without ending it.
    CleanupGuard::Watch(CleanupGuard::ProcessTree, std::to_string(m_pid));
}

std::string Road::Start(const std::vector<std::string> &arguments)
{
    if (m_pid > 0)
        throw RoadError("the program is already running");
    // Under heavy load the toolkit has, once in many starts, failed to open a display that
    // answered before and after ("Unable to initialize GTK+"): the program then ends at once with
    // 255 and nothing shown, and is started once more, saying so. Any other end fails the step.
    for (int attempt = 1;; ++attempt) {
        Spawn(arguments);
        int status = 0;
        try {
            return AwaitMainWindow(status);
        } catch (const RoadError &) {
            const bool displayFailed = m_pid < 0 && WIFEXITED(status) && WEXITSTATUS(status) == 255 &&
                                       m_seenAtStart.empty() && !Quiet("xdotool getdisplaygeometry").empty();
            if (attempt > 1 || !displayFailed)
                throw;
            std::fprintf(stderr, "road: the program could not open the display; starting it again\n");
        }
    }
}

std::string Road::AwaitMainWindow(int &status)
{
    // The splash shows before the event loop runs, when the probe cannot answer yet: the display
    // itself tells which windows are up.
    m_seenAtStart.clear();
    const std::string pid = std::to_string(m_pid);
    WaitUntil(
        [&] {
            if (m_pid > 0 && waitpid(m_pid, &status, WNOHANG) != 0) {
                Ended();
                throw RoadError("the program ended during its start with status " + std::to_string(status));
            }
            const std::string splashName = " --pid " + pid + " --name '^WareloomSplash$'";
            const bool splash = !Quiet("xdotool search --all --onlyvisible" + splashName).empty();
            // Under a window manager a window is mapped when the manager gets to it, which on a busy
            // machine can be after the program has put its splash away again: there the splash
            // counts once the program has made it.
            const bool made = splash || (m_windowManager && !Quiet("xdotool search --all" + splashName).empty());
            if (made && !Saw("WareloomSplash"))
                m_seenAtStart.push_back("WareloomSplash");
            return !splash &&
                   !Quiet("xdotool search --all --onlyvisible --pid " + pid + " --name '^Vantorell Wareloom Pro'").empty();
        },
        "the main window", 120000);
    Connect();
    std::string title;
    for (const TopWindow &top : Tops())
        if (top.shown && top.title.rfind("Vantorell Wareloom Pro", 0) == 0)
            title = top.title;
    ExpectLabelsWhole(title);
    return title;
}

void Road::Ended()
{
    CleanupGuard::Forget(CleanupGuard::ProcessTree, std::to_string(m_pid));
    m_pid = -1;
}

bool Road::Running() const
{
    return m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0;
}

bool Road::Saw(const std::string &title) const
{
    return std::find(m_seenAtStart.begin(), m_seenAtStart.end(), title) != m_seenAtStart.end();
}

void Road::Connect()
{
    if (m_socket >= 0)
        close(m_socket);
    m_socket = -1;
    wxStopWatch watch;
    while (watch.Time() < ScaledMillis(60000)) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, m_socketPath.c_str(), sizeof address.sun_path - 1);
        if (connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) {
            m_socket = fd;
            return;
        }
        close(fd);
        if (m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) != 0) {
            Ended();
            throw RoadError("the program ended before its probe answered");
        }
        wxMilliSleep(50);
    }
    throw RoadError("the probe did not answer");
}

int Road::Close(int timeoutSeconds)
{
    std::string main;
    for (const TopWindow &top : Tops())
        if (top.shown && top.title.rfind("Vantorell Wareloom Pro", 0) == 0)
            main = top.title;
    const std::string ids = Search("--all --pid " + std::to_string(m_pid) + " --name " + Quote("^" + main + "$"));
    std::istringstream in(ids);
    std::string id;
    while (std::getline(in, id))
        Run(std::string(WL_WM_CLOSE) + " " + id);
    int status = 0;
    wxStopWatch watch;
    while (waitpid(m_pid, &status, WNOHANG) == 0) {
        if (watch.Time() > ScaledMillis(timeoutSeconds * 1000L))
            throw RoadError("the program did not end after its window closed");
        wxMilliSleep(50);
    }
    Ended();
    close(m_socket);
    m_socket = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void Road::Kill(int signal)
{
    if (m_pid <= 0)
        return;
    kill(m_pid, signal);
    waitpid(m_pid, nullptr, 0);
    Ended();
    if (m_socket >= 0)
        close(m_socket);
    m_socket = -1;
}

std::vector<std::string> Road::Ask(const std::string &request)
{
    if (m_socket < 0)
        throw RoadError("the program is not running");
    const std::string line = request + "\n";
    if (write(m_socket, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        throw RoadError("the probe went away");
    std::string answer;
    char buffer[8192];
    while (answer.size() < 2 || answer.compare(answer.size() - 2, 2, ".\n") != 0 ||
           (answer.size() > 2 && answer[answer.size() - 3] != '\n')) {
        const ssize_t got = read(m_socket, buffer, sizeof buffer);
        if (got <= 0)
            throw RoadError("the probe went away during " + request);
        answer.append(buffer, static_cast<size_t>(got));
    }
    std::vector<std::string> lines;
    std::istringstream in(answer.substr(0, answer.size() - 2));
    for (std::string each; std::getline(in, each);)
        lines.push_back(each);
    if (lines.empty())
        throw RoadError("no answer to " + request);
    return lines;
}

std::vector<TopWindow> Road::Tops()
{
    std::vector<TopWindow> tops;
    const std::vector<std::string> lines = Ask("tops");
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> w = Words(lines[i], 8);
        if (w.size() < 8)
            continue;
        TopWindow top;
        top.shown = w[0] == "1";
        top.modal = w[1] == "1";
        top.rect = wxRect(std::stoi(w[2]), std::stoi(w[3]), std::stoi(w[4]), std::stoi(w[5]));
        top.className = w[6];
        top.title = Unescape(w[7]);
        tops.push_back(top);
    }
    return tops;
}

bool Road::HasWindow(const std::string &title)
{
    for (const TopWindow &top : Tops())
        if (top.shown && top.title == title)
            return true;
    return false;
}

void Road::ClickUntil(const std::function<void()> &click, const std::function<void(int)> &wait)
{
    constexpr int kClicks = 3;
    for (int attempt = 1;; ++attempt) {
        click();
        try {
            // What opens takes the input from its owner: a click more is then no harm.
            wait(attempt < kClicks ? 3000 : 30000);
            return;
        } catch (const RoadError &) {
            if (attempt == kClicks)
                throw;
        }
    }
}

TopWindow Road::ClickForWindow(const std::string &top, const std::string &selector, const std::string &title)
{
    TopWindow shown;
    ClickUntil([&] { Click(top, selector); }, [&](int timeoutMs) { shown = WaitForWindow(title, timeoutMs); });
    return shown;
}

void Road::ClickForPopup(const wxPoint &point)
{
    const auto windows = [this] {
        const std::string ids = Quiet("xdotool search --all --onlyvisible --pid " + std::to_string(m_pid));
        return std::count(ids.begin(), ids.end(), '\n');
    };
    const auto before = windows();
    ClickUntil([&] { Click(point); },
               [&](int timeoutMs) { WaitUntil([&] { return windows() > before; }, "a pop-up window", timeoutMs); });
}

TopWindow Road::WaitForWindow(const std::string &title, int timeoutMs)
{
    wxStopWatch watch;
    while (watch.Time() < ScaledMillis(timeoutMs)) {
        for (const TopWindow &top : Tops())
            if (top.shown && top.title == title && !XWindow(title).empty()) {
                // Mapped is not yet drawn: a click before the window has laid itself out is lost.
                Ask("tops");
                wxMilliSleep(ScaledMillis(300));
                ExpectReadable(title);
                ExpectLabelsWhole(title);
                return top;
            }
        wxMilliSleep(50);
    }
    std::string seen;
    for (const TopWindow &top : Tops())
        if (top.shown)
            seen += " \"" + top.title + "\"";
    throw RoadError("no window \"" + title + "\" showed; shown:" + seen);
}

void Road::WaitGone(const std::string &title, int timeoutMs)
{
    WaitUntil([&] { return !HasWindow(title); }, "the window \"" + title + "\" to close", timeoutMs);
}

Control Road::Find(const std::string &top, const std::string &selector)
{
    const std::vector<std::string> lines = Ask("find " + ProbeTitle(top) + " " + selector);
    const std::vector<std::string> w = Words(lines[0], 10);
    if (w[0] != "ok" || w.size() < 10)
        throw RoadError("\"" + top + "\" " + selector + ": " + lines[0]);
    Control control;
    control.className = w[1];
    control.id = std::stoi(w[2]);
    control.enabled = w[3] == "1";
    control.shown = w[4] == "1";
    control.rect = wxRect(std::stoi(w[5]), std::stoi(w[6]), std::stoi(w[7]), std::stoi(w[8]));
    control.value = Unescape(w[9]);
    return control;
}

std::string Road::AwaitEnabledOrModal(const std::string &top, const std::string &selector, int timeoutMs)
{
    const std::string state =
        Ask("await " + std::to_string(timeoutMs) + " " + ProbeTitle(top) + " " + selector)[0];
    if (state == "ok enabled")
        return "";
    if (state.rfind("ok modal ", 0) == 0)
        return Unescape(state.substr(9));
    if (state == "error timeout")
        throw RoadError("waited in vain for " + selector + " in \"" + top + "\"");
    throw RoadError("\"" + top + "\" " + selector + ": " + state);
}

bool Road::Exists(const std::string &top, const std::string &selector)
{
    return Ask("find " + ProbeTitle(top) + " " + selector)[0].rfind("ok", 0) == 0;
}

std::vector<std::string> Road::Items(const std::string &top, const std::string &selector)
{
    return Parts("items", top, selector);
}

std::vector<std::string> Road::Parts(const std::string &command, const std::string &top, const std::string &selector)
{
    std::vector<std::string> lines = Ask(command + " " + ProbeTitle(top) + " " + selector);
    if (lines[0] != "ok")
        throw RoadError("\"" + top + "\" " + selector + ": " + lines[0]);
    lines.erase(lines.begin());
    for (std::string &line : lines)
        line = Unescape(line);
    return lines;
}

wxRect Road::CellRect(const std::string &top, const std::string &selector, int row, int col)
{
    return RectOf(Ask("cellrect " + ProbeTitle(top) + " " + std::to_string(row) + " " + std::to_string(col) + " " +
                      selector)[0],
                  "\"" + top + "\" " + selector + " cell");
}

wxRect Road::TabRect(const std::string &top, const std::string &selector, int page)
{
    return RectOf(Ask("tabrect " + ProbeTitle(top) + " " + std::to_string(page) + " " + selector)[0],
                  "\"" + top + "\" " + selector + " tab");
}

std::vector<std::pair<int, wxRect>> Road::Tools(const std::string &top, const std::string &selector)
{
    std::vector<std::pair<int, wxRect>> tools;
    for (const std::string &line : Parts("tools", top, selector)) {
        std::istringstream in(line);
        int tool = 0, enabled = 0, toggled = 0;
        wxRect rect;
        in >> tool >> enabled >> toggled >> rect.x >> rect.y >> rect.width >> rect.height;
        tools.emplace_back(tool, rect);
    }
    return tools;
}

wxRect Road::ToolRect(const std::string &top, const std::string &selector, int id)
{
    for (const auto &[tool, rect] : Tools(top, selector))
        if (tool == id && !rect.IsEmpty())
            return rect;
    throw RoadError("\"" + top + "\" " + selector + ": no tool " + std::to_string(id) + " in view");
}

std::vector<std::string> Road::Labels(const std::string &top, const std::string &selector, bool rows)
{
    std::vector<std::string> lines = Ask("labels " + ProbeTitle(top) + (rows ? " rows " : " cols ") + selector);
    if (lines[0] != "ok")
        throw RoadError("\"" + top + "\" " + selector + " labels: " + lines[0]);
    lines.erase(lines.begin());
    for (std::string &line : lines)
        line = Unescape(line);
    return lines;
}

wxRect Road::LabelRect(const std::string &top, const std::string &selector, bool row, int index)
{
    const std::vector<std::string> lines =
        Ask("labelrect " + ProbeTitle(top) + (row ? " row " : " col ") + std::to_string(index) + " " + selector);
    const std::vector<std::string> w = Words(lines[0], 5);
    if (w[0] != "ok" || w.size() < 5)
        throw RoadError("\"" + top + "\" " + selector + " label: " + lines[0]);
    return wxRect(std::stoi(w[1]), std::stoi(w[2]), std::stoi(w[3]), std::stoi(w[4]));
}

std::string Road::Tree(const std::string &top)
{
    std::string text;
    for (const std::string &line : Ask("tree " + ProbeTitle(top)))
        text += line + "\n";
    return text;
}

void Road::Menu(const std::string &top, const std::string &path)
{
    const std::string answer = Ask("menu " + ProbeTitle(top) + " " + path)[0];
    if (answer.rfind("ok", 0) != 0)
        throw RoadError("menu " + path + ": " + answer);
}

std::string Road::XWindow(const std::string &title)
{
    std::string pattern;
    for (const char c : title)
        pattern += std::string(std::strchr(".^$*+?()[]{}|\\", c) ? "\\" : "") + c;
    const std::string ids = Quiet("xdotool search --all --onlyvisible --pid " + std::to_string(m_pid) + " --name " +
                                  Quote("^" + pattern + "$"));
    return ids.substr(0, ids.find('\n'));
}

void Road::FocusWindow(const std::string &top)
{
    const std::string answer = Ask("which " + ProbeTitle(top))[0];
    if (answer.rfind("ok ", 0) != 0)
        throw RoadError("no window " + top + ": " + answer);
    const std::string title = Unescape(answer.substr(3));
    // The toolkit has the window; on a busy machine the display may show it a moment later.
    std::string id;
    try {
        WaitUntil([&] { return !(id = XWindow(title)).empty(); }, "the display to show the window \"" + title + "\"");
    } catch (const RoadError &error) {
        const std::string shown = Quiet("xdotool search --all --onlyvisible --pid " + std::to_string(m_pid) +
                                        " --name . getwindowname %@");
        throw RoadError(std::string(error.what()) + "; the display shows the program's windows:\n" + shown);
    }
    Run("xdotool windowfocus --sync " + id);
}

void Road::ChooseFile(const std::string &title, const std::string &path)
{
    std::string id;
    WaitUntil([&] { return !(id = XWindow(title)).empty(); }, "the file chooser \"" + title + "\"");
    wxMilliSleep(ScaledMillis(300));
    Run("xdotool windowfocus --sync " + id);
    Key("ctrl+l ctrl+a");
    Type(path);
    // The location field's completion may take a Return for itself: it is pressed again.
    for (int attempt = 0; attempt < 5 && !XWindow(title).empty(); ++attempt) {
        Key("Return");
        wxStopWatch watch;
        while (watch.Time() < ScaledMillis(2000) && !XWindow(title).empty())
            wxMilliSleep(50);
    }
    if (!XWindow(title).empty())
        throw RoadError("the file chooser \"" + title + "\" did not take " + path);
}

void Road::ExpectReadable(const std::string &top)
{
    // A box laid out after it showed comes right a moment later; one shown before its text had its
    // size stays so.
    std::string described;
    wxStopWatch watch;
    do {
        const std::vector<std::string> w = Words(Ask("look " + ProbeTitle(top))[0], 5);
        if (w[0] != "ok" || w.size() < 5 || w[1] != "1" || (w[2] == "1" && w[3] == "1"))
            return;
        described = w[4];
        wxMilliSleep(50);
    } while (watch.Time() < ScaledMillis(5000));
    Screenshot("unreadable-question");
    throw RoadError("the question \"" + top + "\" shows without its text whole on the screen: " + described);
}

void Road::ExpectLabelsWhole(const std::string &top)
{
    // A window still laying itself out shows its labels whole a moment later.
    std::vector<std::string> cut;
    wxStopWatch watch;
    do {
        cut = Ask("cuts " + ProbeTitle(top));
        if (cut[0] != "ok" || cut.size() == 1)
            return;
        wxMilliSleep(100);
    } while (watch.Time() < ScaledMillis(3000));
    Screenshot("cut-label");
    std::string described;
    for (size_t i = 1; i < cut.size(); ++i)
        described += "\n  " + Unescape(cut[i]);
    throw RoadError("the window \"" + top + "\" shows labels cut:" + described);
}

void Road::Click(const std::string &top, const std::string &selector)
{
    const Control control = Find(top, selector);
    ExpectReadable(top);
    FocusWindow(top);
    Click(control.Centre());
}

void Road::Click(const wxPoint &point, int button, int count)
{
    // A move to where the pointer stands already would wait in vain for the pointer to move; a
    // hand clicking there again waits out the toolkit's double-click time (400 ms), or the two
    // clicks are one double-click.
    const std::string move =
        point == m_pointer ? "" : "mousemove --sync " + std::to_string(point.x) + " " + std::to_string(point.y) + " ";
    if (point == m_pointer)
        std::this_thread::sleep_until(m_clicked + std::chrono::milliseconds(500));
    Run("xdotool " + move + "click --repeat " + std::to_string(count) + " " + std::to_string(button));
    m_pointer = point;
    m_clicked = std::chrono::steady_clock::now();
    Settle();
}

void Road::Drag(const wxPoint &from, const wxPoint &to)
{
    // In steps, as a hand moves: the toolkit starts a drag only after the pointer has travelled.
    std::string command = "xdotool " +
                          (from == m_pointer ? std::string()
                                             : "mousemove --sync " + std::to_string(from.x) + " " +
                                                   std::to_string(from.y) + " ") +
                          "mousedown 1";
    for (int step = 1; step <= 10; ++step)
        command += " sleep 0.05 mousemove --sync " + std::to_string(from.x + (to.x - from.x) * step / 10) + " " +
                   std::to_string(from.y + (to.y - from.y) * step / 10);
    Run(command + " sleep 0.2 mouseup 1");
    m_pointer = to;
    Settle();
}

void Road::Key(const std::string &keys)
{
    Run("xdotool key --delay 30 " + keys);
    Settle();
}

void Road::Type(const std::string &text)
{
    Run("xdotool type --delay 20 -- " + Quote(text));
    Settle();
}

void Road::Settle()
{
    // The display has queued the input for the program by the time xdotool ends, and the program
    // answers the probe only from its idle time, after the queued input.
    if (Running())
        Ask("focus");
}

bool Road::Focused(const Control &control)
{
    const std::vector<std::string> w = Words(Ask("focus")[0], 4);
    return w.size() == 4 && w[0] == "ok" && w[1] == control.className && w[2] == std::to_string(control.id);
}

void Road::Fill(const std::string &top, const std::string &selector, const std::string &text)
{
    const Control field = Find(top, selector);
    FocusWindow(top);
    Click(field.Centre());
    WaitUntil([&] { return Focused(field); }, "the keys to go to " + selector + " in \"" + top + "\"");
    // The field has the keys: what it held and the text go in one stroke.
    Run("xdotool key --delay 30 ctrl+a type --delay 20 -- " + Quote(text));
    // A password field shows a star for each character.
    WaitUntil(
        [&] {
            const std::string shown = Find(top, selector).value;
            return shown == text || shown == std::string(text.size(), '*');
        },
        selector + " to hold \"" + text + "\"");
    Key("Tab");
}

void Road::Choose(const std::string &top, const std::string &selector, const std::string &entry)
{
    const std::vector<std::string> entries = Items(top, selector);
    const auto wanted = std::find(entries.begin(), entries.end(), entry);
    if (wanted == entries.end())
        throw RoadError("\"" + top + "\" " + selector + " has no entry " + entry);
    const Control control = Find(top, selector);
    const auto current = std::find(entries.begin(), entries.end(), control.value);
    // The list opens with the chosen entry under the pointer; without one, on the first.
    const long from = current == entries.end() ? 0 : current - entries.begin();
    const long steps = (wanted - entries.begin()) - from;
    Click(control);
    wxMilliSleep(ScaledMillis(300));
    for (long i = 0; i < std::labs(steps); ++i)
        Key(steps > 0 ? "Down" : "Up");
    Key("Return");
    WaitUntil([&] { return Find(top, selector).value == entry; }, selector + " to show " + entry);
}

void Road::WaitUntil(const std::function<bool()> &done, const std::string &what, int timeoutMs)
{
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > ScaledMillis(timeoutMs))
            throw RoadError("waited in vain for " + what);
        wxMilliSleep(50);
    }
}

std::string Road::Screenshot(const std::string &name)
{
    const std::string path = m_output + "/" + name + ".png";
    Run("import -window root " + Quote("png:" + path));
    return path;
}
