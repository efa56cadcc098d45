#pragma once
// A person typing into the program's windows at a given pace, through the display (xdotool), while
// the test runs the toolkit's loop; optionally with the machine kept busy by spinning threads, so
// that keys come in bursts, late or all at once, as they do on a loaded machine.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

// What is typed: text, typed a character at a time, and named keys between ("Tab", "shift+Tab",
// "Return", "Escape", "Down"...), in xdotool's names.
struct Keystroke
{
    std::string text; // typed as characters when key is empty
    std::string key;
};
inline Keystroke Text(std::string text) { return {std::move(text), {}}; }
inline Keystroke Press(std::string key) { return {{}, std::move(key)}; }

// The xdotool key names of the strokes, one per key.
std::vector<std::string> KeyNames(const std::vector<Keystroke> &strokes);

// Gives the display's keyboard to the window that holds the focus, sends the strokes with this
// many milliseconds between keys and runs the toolkit's loop until the display has taken them all;
// false when xdotool failed or did not end within the wait ceiling.
bool TypeKeys(const std::vector<Keystroke> &strokes, int delayMillis);

// Threads that spin while it lives, one per count.
class BusyLoops
{
public:
    explicit BusyLoops(int count);
    ~BusyLoops();
    BusyLoops(const BusyLoops &) = delete;
    BusyLoops &operator=(const BusyLoops &) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

// The paces every typing test runs at: all keys at once, a fast typist, an ordinary one.
inline const std::vector<int> kTypingDelays{0, 8, 40};
// The busy threads every typing test runs under.
constexpr int kTypingBusyLoops = 16;
