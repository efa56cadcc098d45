#include "support/KeyTyping.h"

#include "support/RunUntil.h"

#include <wx/process.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <map>

std::vector<std::string> KeyNames(const std::vector<Keystroke> &strokes)
{
    static const std::map<char, std::string> kSymbols{
        {' ', "space"},  {'.', "period"}, {',', "comma"},      {'-', "minus"}, {'%', "percent"},
        {'@', "at"},     {'/', "slash"},  {'_', "underscore"}, {':', "colon"}, {'\'', "apostrophe"},
        {'&', "ampersand"}, {'+', "plus"}, {'(', "parenleft"}, {')', "parenright"}, {'$', "dollar"}};
    std::vector<std::string> names;
    for (const Keystroke &stroke : strokes) {
        if (!stroke.key.empty()) {
            names.push_back(stroke.key);
            continue;
        }
        for (const char c : stroke.text) {
            const auto symbol = kSymbols.find(c);
            names.push_back(symbol != kSymbols.end() ? symbol->second : std::string(1, c));
        }
    }
    return names;
}

namespace
{
// Runs xdotool with these words and tells whether it ended well.
bool RunXdotool(const std::vector<wxString> &words)
{
    std::vector<const wchar_t *> argv;
    for (const wxString &word : words)
        argv.push_back(word.wc_str());
    argv.push_back(nullptr);
    // Told by the toolkit, which reaps its children itself.
    struct Typist : wxProcess
    {
        bool ended = false;
        int status = -1;
        void OnTerminate(int, int code) override
        {
            ended = true;
            status = code;
        }
    };
    auto *typist = new Typist;
    const long pid = wxExecute(argv.data(), wxEXEC_ASYNC, typist);
    if (pid <= 0) {
        delete typist;
        return false;
    }
    if (!RunUntil([&] { return typist->ended; })) {
        // Deleted by the toolkit once it has ended.
        typist->Detach();
        wxProcess::Kill(int(pid), wxSIGKILL);
        return false;
    }
    const bool ran = typist->status == 0;
    delete typist;
    return ran;
}
} // namespace

bool TypeKeys(const std::vector<Keystroke> &strokes, int delayMillis)
{
    // Without a window manager the display's keyboard focus stays where the last window shown or
    // gone left it: the window that holds the program's focus gets it first. That is a step of its
    // own, tried again when it fails: a window of the same title that was going as it was found
    // (an earlier dialog) fails the focus, and no key has been sent by then.
    wxWindow *focus = wxWindow::FindFocus();
    auto *top = focus ? wxDynamicCast(wxGetTopLevelParent(focus), wxTopLevelWindow) : nullptr;
    if (top) {
        wxString title;
        for (const wxUniChar c : top->GetTitle())
            title += wxIsalnum(c) ? wxString(c) : "[" + wxString(c) + "]";
        const std::vector<wxString> focusing{"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$",
                                             "windowfocus", "--sync"};
        const long ceiling = ScaledMillis(kEventWaitMillis);
        wxStopWatch watch;
        bool focused = false;
        while (!(focused = RunXdotool(focusing)) && watch.Time() < ceiling)
            wxMilliSleep(50);
        if (!focused)
            return false;
    }
    std::vector<wxString> words{"xdotool", "key", "--clearmodifiers", "--delay", wxString::Format("%d", delayMillis)};
    for (const std::string &name : KeyNames(strokes))
        words.push_back(name);
    return RunXdotool(words);
}

BusyLoops::BusyLoops(int count)
{
    for (int i = 0; i < count; ++i)
        m_threads.emplace_back([this] {
            volatile unsigned long spins = 0;
            while (!m_stop.load(std::memory_order_relaxed))
                spins = spins + 1;
        });
}

BusyLoops::~BusyLoops()
{
    m_stop = true;
    for (std::thread &thread : m_threads)
        thread.join();
}
