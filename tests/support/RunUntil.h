#pragma once
// Waiting in tests for what other threads, the display or the toolkit's loop bring about. The
// ceiling is scaled by the tests' time factor (support/TestTime.h); a wait ends as soon as its
// condition holds, so a generous ceiling costs nothing when things go well.
#include "support/TestTime.h"

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <functional>

// Runs the toolkit's event loop until a condition holds or the time is up; what the condition
// says then. Window tests.
inline bool RunUntil(const std::function<bool()> &done, long millis = kEventWaitMillis)
{
    const long ceiling = ScaledMillis(millis);
    wxStopWatch watch;
    while (!done() && watch.Time() < ceiling) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return done();
}

// Handles the events posted to a console program's thread until a condition holds or the time is
// up; what the condition says then. Console tests, which have no toolkit loop to run.
inline bool PumpUntil(const std::function<bool()> &done, long millis = kEventWaitMillis)
{
    const long ceiling = ScaledMillis(millis);
    wxStopWatch watch;
    while (!done() && watch.Time() < ceiling) {
        wxAppConsole::GetInstance()->ProcessPendingEvents();
        wxMilliSleep(2);
    }
    return done();
}
