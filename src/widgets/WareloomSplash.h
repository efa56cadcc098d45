#pragma once
// The borderless window shown while the program starts: a 600 x 350 picture, two information
// lines, a status line and a gauge. It stays up until its timer has fired at least once: a close
// asked for earlier is carried out at the tick. After it closes it calls its owner back once.
#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/font.h>

#include <memory>

class CCustomTimer;
class wxGauge;

class WareloomSplash : public wxDialog
{
public:
    using AfterClose = void (*)(void *userData);
    static constexpr int kGaugeRange = 25;

    WareloomSplash(wxWindow *parent, const wxString &caption, const wxSize &size);
    ~WareloomSplash() override;

    // A non-empty text becomes the status line; the gauge advances by one, never past its range.
    void SetProgress(const wxString &text);
    // -1 pulses the gauge, for a task of unknown length.
    void SetRange(int range);
    // Carried out at once when the timer has fired, else at its tick.
    void RequestClose();
    // Start-up is over once the close is asked for, though the splash may show a moment longer.
    bool CloseRequested() const { return m_closeRequested; }
    // The timer's tick (also what a test drives); one that comes while the toolkit waits for
    // another kind of event than the user's input is put off until the wait is over.
    void OnTimer();

    CCustomTimer &Timer() { return *m_timer; }
    wxGauge *Gauge() const { return m_gauge; }
    const wxString &StatusText() const { return m_status; }

    wxBitmap picture;
    wxString firstLine;
    wxString secondLine;
    AfterClose afterClose = nullptr;
    void *afterCloseData = nullptr;

private:
    void CreateControls();
    void OnPaint(wxPaintEvent &event);
    void CloseNow();

    wxFont m_font;
    wxString m_status;
    wxGauge *m_gauge = nullptr;
    std::unique_ptr<CCustomTimer> m_timer;
    bool m_ticked = false;
    bool m_closeRequested = false;
};
