#pragma once
// A timer that calls a plain function with user data on each tick, for windows that report
// through callbacks rather than deriving from the toolkit's timer.
#include <wx/timer.h>

class CCustomTimer : public wxTimer
{
public:
    using Callback = void (*)(void *userData);

    CCustomTimer(Callback callback, void *userData) : m_callback(callback), m_userData(userData) {}
    // Calls the callback only when both it and the user data are set.
    void Notify() override;

private:
    Callback m_callback;
    void *m_userData;
};
