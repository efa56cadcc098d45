#pragma once
// The progress of a generation run in the main window's progress window. A run of ten thousand
// products must not repaint ten thousand times: steps are gathered and handed over at most every
// 100 ms (StepGaugeBy with the steps since the last report), and the pending interface events are
// processed at the same moments so that the window stays alive.
#include <wx/stopwatch.h>
#include <wx/string.h>

class GenerationProgress
{
public:
    // Steps, one unless told, with the message of the last of them; the message of the last step
    // gathered is the one shown.
    void Step(const wxString &text, int steps = 1);
    // Work without a step of its own: only the pending interface events, at the same pace.
    void KeepAlive();
    // Hands over the steps still gathered.
    void Flush();

private:
    void Report();
    void Yield();

    wxStopWatch m_clock;
    wxString m_text;
    int m_pending = 0;
    bool m_reported = false;
};
