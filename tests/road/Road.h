#pragma once
// The real program as a shop owner meets it: started with throwaway configuration and data folders
// and the window probe loaded, read through what its windows show and driven by keys and clicks
// that xdotool sends through the display. Nothing here calls the program's code.
#include <wx/gdicmn.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A check on the road that did not hold; its text says what was seen.
struct RoadError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// A control as the probe saw it.
struct Control
{
    std::string className;
    int id = 0;
    bool enabled = false;
    bool shown = false;
    wxRect rect;
    std::string value;

    wxPoint Centre() const { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }
};

// A top-level window as the probe saw it.
struct TopWindow
{
    bool shown = false;
    bool modal = false;
    wxRect rect;
    std::string className;
    std::string title;
};

class WindowManager;

class Road
{
public:
    // The one program of the run; its folders are made on first use and removed at exit. With
    // WL_ROAD_WINDOW_MANAGER set, a window manager runs on the display before the program starts.
    static Road &Get();

    // The folders of the run: the user's home (HOME, and XDG folders below it), a place for the
    // shop owner's files, and the output folder that keeps the screenshots (WL_ROAD_OUTPUT, or
    // the build's road-output folder).
    const std::string &Home() const { return m_home; }
    std::string File(const std::string &name) const { return m_home + "/files/" + name; }
    const std::string &OutputDir() const { return m_output; }
    // The browser's and the mail program's launches, one line each, as the program made them.
    std::vector<std::string> Launches() const;

    // Starts the program with these arguments and waits for a main window whose title starts
    // with "Vantorell Wareloom Pro"; answers that title.
    std::string Start(const std::vector<std::string> &arguments = {});
    bool Running() const;
    // The program's process id while it runs, -1 otherwise.
    int Pid() const { return m_pid; }
    // Whether a window of that title showed while the program started.
    bool Saw(const std::string &title) const;
    // Closes the main window as a window manager does and answers the exit status.
    int Close(int timeoutSeconds = 60);
    // Kills the program with a signal and waits for it.
    void Kill(int signal);

    // One request to the probe, and its answer's lines ("ok ..." first, the closing "." left off).
    std::vector<std::string> Ask(const std::string &request);
    std::vector<TopWindow> Tops();
    // The newest shown window whose title is this, or "." for the window that takes the keys.
    bool HasWindow(const std::string &title);
    // Waits until a window of that title shows; answers it, or throws naming what did show. A
    // question box (see ExpectReadable) must be readable.
    TopWindow WaitForWindow(const std::string &title, int timeoutMs = 30000);
    void WaitGone(const std::string &title, int timeoutMs = 30000);
    // A question or warning box of the program shows each of its texts whole, inside the box,
    // and lies wholly on the screen; throws, keeping a screenshot, when it does not within a few
    // seconds. Other windows pass.
    void ExpectReadable(const std::string &top);
    // Every label and button text of the window shows whole inside what its parent shows; throws,
    // keeping a screenshot, when one stays cut for a few seconds.
    void ExpectLabelsWhole(const std::string &top);
    // A control of a window: "#id", "=label", "@name" or "Class:n" (see the probe). Throws when
    // there is none.
    Control Find(const std::string &top, const std::string &selector);
    // Blocks until the control is enabled (answers "") or a modal dialog other than top is shown
    // (answers its title), without asking the program again and again; fails after the time.
    std::string AwaitEnabledOrModal(const std::string &top, const std::string &selector, int timeoutMs);
    bool Exists(const std::string &top, const std::string &selector);
    std::vector<std::string> Items(const std::string &top, const std::string &selector);
    // What the probe lists about a control, one entry a line: "items", or a tool bar's "tools", a
    // note book's "tabs", a grid's "columns", a rich text's "runs" (see the probe).
    std::vector<std::string> Parts(const std::string &command, const std::string &top, const std::string &selector);
    wxRect CellRect(const std::string &top, const std::string &selector, int row, int col);
    // A grid's row labels (rows true) or column labels, and where one of them lies on the screen.
    std::vector<std::string> Labels(const std::string &top, const std::string &selector, bool rows);
    wxRect LabelRect(const std::string &top, const std::string &selector, bool row, int index);
    // The place of a note book's tab, counted from 0.
    wxRect TabRect(const std::string &top, const std::string &selector, int page);
    // A tool bar's tools in their order, each with its id and where a click reaches it (empty for
    // a tool out of view, which the bar's overflow menu offers).
    std::vector<std::pair<int, wxRect>> Tools(const std::string &top, const std::string &selector);
    // Where a click reaches the tool of that id on a tool bar; throws when it is out of view.
    wxRect ToolRect(const std::string &top, const std::string &selector, int id);
    // The window's controls, one per line: for a failure text, or to find a control's id.
    std::string Tree(const std::string &top);
    // Chooses a menu command ("File/New"), throwing when it is missing or disabled.
    void Menu(const std::string &top, const std::string &path);

    // Input through the display.
    void Click(const wxPoint &point, int button = 1, int count = 1);
    void Click(const Control &control) { Click(control.Centre()); }
    // A click on a control of a window; a question box is read first (ExpectReadable).
    void Click(const std::string &top, const std::string &selector);
    // Clicks the control until a window of that title shows, and answers it.
    TopWindow ClickForWindow(const std::string &top, const std::string &selector, const std::string &title);
    // Clicks there until the display shows one more window of the program, as a pop-up menu is:
    // the menu takes the keys only once it shows.
    void ClickForPopup(const wxPoint &point);
    // Gives the keyboard to a window, as a window manager does when it is clicked: without one,
    // the display keeps its input focus where it was.
    void FocusWindow(const std::string &top);
    void Drag(const wxPoint &from, const wxPoint &to);
    // Keys as xdotool names them ("ctrl+a", "Return", "Tab").
    void Key(const std::string &keys);
    void Type(const std::string &text);
    // Returns once the program has taken the input sent so far.
    void Settle();
    // Whether the control has the keyboard focus.
    bool Focused(const Control &control);
    // Clicks into a text field, replaces what it holds with the text, and leaves it with Tab, each
    // once the field shows what the one before caused.
    void Fill(const std::string &top, const std::string &selector, const std::string &text);
    // Picks an entry of a choice or read-only combo box as a hand does: a click opens its list,
    // the arrow keys walk to the entry and Return takes it.
    void Choose(const std::string &top, const std::string &selector, const std::string &entry);

    // Answers the toolkit's own file chooser (which the probe does not see) titled so: the path
    // typed into its location field, then Return.
    void ChooseFile(const std::string &title, const std::string &path);

    // Waits until a condition holds, throwing with the description when the time is up.
    void WaitUntil(const std::function<bool()> &done, const std::string &what, int timeoutMs = 30000);
    // Keeps a picture of the whole screen as <output>/<name>.png and answers its path.
    std::string Screenshot(const std::string &name);

private:
    Road();
    ~Road();
    // Clicks until wait(ms) finds what the click opens, three times at most: a click that comes
    // while its target is shown but not yet on the display is lost, and a person clicks again.
    // wait throws RoadError when nothing showed.
    void ClickUntil(const std::function<void()> &click, const std::function<void(int)> &wait);
    void Connect();
    // Starts the program's process with these arguments, watched by the servers' guard.
    void Spawn(const std::vector<std::string> &arguments);
    // Waits for the main window of the program just started and answers its title; the
    // program's wait status when it ended instead (RoadError).
    std::string AwaitMainWindow(int &status);
    // The program has ended: its process id is no longer watched.
    void Ended();
    // The display's id of the program's visible window of that title, or "".
    std::string XWindow(const std::string &title);

    std::unique_ptr<WindowManager> m_windowManager;
    std::string m_home;
    std::string m_output;
    int m_pid = -1;
    int m_socket = -1;
    std::string m_socketPath;
    // Where the last click or drag left the pointer, and when it last clicked.
    wxPoint m_pointer{-1, -1};
    std::chrono::steady_clock::time_point m_clicked;
    std::vector<std::string> m_seenAtStart;
    // The system's certificate authorities with the test servers' own added, which the program
    // sees in place of the system's list.
    std::string m_trustedCertificates;
};

// Escapes a window title for a probe request (blanks written "\s").
std::string ProbeTitle(const std::string &title);
