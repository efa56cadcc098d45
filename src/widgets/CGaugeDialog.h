#pragma once
// A window with a main message and a gauge that either advances by steps (it has a range) or
// pulses.
#include "widgets/ProgramDialog.h"

class wxGauge;
class wxStaticText;

class CGaugeDialog : public ProgramDialog
{
public:
    CGaugeDialog(wxWindow *parent, const wxString &title);

    // Replaces the main message and lays the window out again for its length.
    bool SetMainMessage(const wxString &message);
    // The number of steps, starting again at 0; -1 makes the gauge pulse.
    void SetRange(int range);

protected:
    // Lays the texts out again at the window's size. Resizing the window to that end made it a pixel
    // smaller each time, and each shrink showed the windows under it anew: the main window repainted
    // the products grid under the progress window at every message.
    void Relayout();

    wxStaticText *m_mainMessage = nullptr;
    wxGauge *m_gauge = nullptr;
    bool m_determinate = true;
};
