#pragma once
// Runs the event loop until a condition holds or the time is up; what the condition says then.
#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <functional>

inline bool RunUntil(const std::function<bool()> &done, long millis)
{
    wxStopWatch watch;
    while (!done() && watch.Time() < millis) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return done();
}
