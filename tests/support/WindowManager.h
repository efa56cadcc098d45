#pragma once
// A real window manager (Debian's openbox) on the test's display, for the window tests whose
// subject differs with one: where a dialog lands, when it gets its size, where the keyboard goes.
// Started by a window test, or by the road for the program it drives; stopped with every process
// it started when the object goes.
#include "support/TempDir.h"

class WindowManager
{
public:
    // Starts openbox and waits until it manages the screen; a failed start fails the test (openbox
    // is installed by scripts/install-deps.sh --tests).
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager &) = delete;
    WindowManager &operator=(const WindowManager &) = delete;

    bool Running() const { return m_pid > 0; }

private:
    TempDir m_dir;
    int m_pid = -1;
};
