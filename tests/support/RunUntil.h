#pragma once
// Waiting in tests for what other threads post to the interface thread.
#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <functional>

// Runs the toolkit's event loop until a condition holds or the time is up; what the condition
// says then. Window tests.
inline bool RunUntil(const std::function<bool()> &done, long millis)
{
    wxStopWatch watch;
    while (!done() && watch.Time() < millis) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return done();
}

// Handles the events posted to a console program's thread until a condition holds or the time is
// up; what the condition says then. Console tests, which have no toolkit loop to run.
inline bool PumpUntil(const std::function<bool()> &done, long millis = 60000)
{
    wxStopWatch watch;
    while (!done() && watch.Time() < millis) {
        wxAppConsole::GetInstance()->ProcessPendingEvents();
        wxMilliSleep(2);
    }
    return done();
}
