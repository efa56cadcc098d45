#include "widgets/WareloomSplash.h"

#include "widgets/CCustomTimer.h"

#include <wx/dcclient.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/settings.h>

#include <algorithm>

namespace {
const wxRect kFirstLine(187, 60, 124, 16);
const wxRect kSecondLine(187, 75, 124, 16);
const wxRect kStatus(wxPoint(0, 300), wxPoint(600, 320));
// How soon a tick that came at the wrong moment comes again.
constexpr int kTickAgainMs = 50;

// The toolkit waits for one kind of event only (a clipboard query waits for the clipboard's
// answer) and holds the user's input and the painting back until it has it.
bool InsideNarrowYield()
{
    const wxEventLoopBase *loop = wxEventLoopBase::GetActive();
    return loop && loop->IsYielding() && !loop->IsEventAllowedInsideYield(wxEVT_CATEGORY_USER_INPUT);
}
}

WareloomSplash::WareloomSplash(wxWindow *parent, const wxString &caption, const wxSize &size)
{
    const int w = wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
    const int h = wxSystemSettings::GetMetric(wxSYS_SCREEN_Y);
    Create(parent, 10000, caption, wxPoint((w - 600) / 2, (h - 350) / 2 + 10), size, wxSTAY_ON_TOP, "dialog");
    SetBackgroundColour(wxColour(255, 255, 255));
    CreateControls();
}

WareloomSplash::~WareloomSplash() = default;

void WareloomSplash::CreateControls()
{
    m_font = wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false);
    m_gauge = new wxGauge(this, 10001, kGaugeRange, wxPoint(5, 325), wxSize(590, 20), wxGA_HORIZONTAL,
                          wxDefaultValidator, "gauge");
    m_timer = std::make_unique<CCustomTimer>([](void *splash) { static_cast<WareloomSplash *>(splash)->OnTimer(); },
                                             this);
    Bind(wxEVT_PAINT, &WareloomSplash::OnPaint, this);
}

void WareloomSplash::SetRange(int range)
{
    if (range == -1)
        m_gauge->Pulse();
    else
        m_gauge->SetRange(std::max(range, 1));
}

void WareloomSplash::SetProgress(const wxString &text)
{
    if (!text.empty())
        m_status = text;
    // The project loader may set a shorter range than the start-up lines assume.
    if (m_gauge->GetValue() < m_gauge->GetRange())
        m_gauge->SetValue(m_gauge->GetValue() + 1);
    RefreshRect(kStatus);
    RefreshRect(kFirstLine);
    RefreshRect(kSecondLine);
    Update();
}

void WareloomSplash::RequestClose()
{
    m_closeRequested = true;
    if (m_ticked)
        CloseNow();
}

void WareloomSplash::OnTimer()
{
    // What follows the close opens the first dialogs, which would get neither input nor paint
    // inside such a wait: the program would hang. The tick comes again once the wait is over.
    if (InsideNarrowYield()) {
        m_timer->StartOnce(kTickAgainMs);
        return;
    }
    m_ticked = true;
    if (m_closeRequested)
        CloseNow();
    m_timer->Stop();
}

void WareloomSplash::CloseNow()
{
    m_ticked = m_closeRequested = false;
    Hide();
    if (afterClose && afterCloseData)
        afterClose(afterCloseData);
}

void WareloomSplash::OnPaint(wxPaintEvent &event)
{
    wxPaintDC dc(this);
    if (picture.IsOk())
        dc.DrawBitmap(picture, 0, 0);
    dc.SetFont(m_font);
    dc.DrawText(m_status, 5, 305);
    dc.DrawText(firstLine, 187, 65);
    dc.DrawText(secondLine, 187, 80);
    event.Skip();
}
