/*
 * Stacks a centred message over a gauge as wide as the dialog, and switches that gauge between
 * counted steps and pulsing.
 */
#include "widgets/CGaugeDialog.h"

#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CGaugeDialog::CGaugeDialog(wxWindow *parent, const wxString &title)
    : ProgramDialog(parent, title, wxDefaultSize, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxTAB_TRAVERSAL)
{
    auto *sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_mainMessage = new wxStaticText(this, wxID_STATIC, "Default Text", wxDefaultPosition, wxDefaultSize, 0,
                                     "staticText");
    sizer->Add(m_mainMessage, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_gauge = new wxGauge(this, 10001, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL, wxDefaultValidator,
                          "gauge");
    m_gauge->SetValue(1);
    sizer->Add(m_gauge, 0, wxEXPAND | wxALL, 5);
    // A spacer of 250 by 1 pixels keeps the fitted dialog from getting narrower when the message
    // is short.
    sizer->Add(250, 1, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxBOTTOM, 5);
    FitAndCentre();
}

bool CGaugeDialog::SetMainMessage(const wxString &message)
{
    m_mainMessage->SetLabel(message);
    Relayout();
    return true;
}

void CGaugeDialog::Relayout()
{
    Layout();
}

void CGaugeDialog::SetRange(int range)
{
    // Only -1 means pulsing; the gauge's range is then left as it was.
    m_determinate = range != -1;
    if (!m_determinate) {
        m_gauge->Pulse();
        return;
    }
    // Zero and the other negative numbers become 1, so the gauge has at least one step.
    m_gauge->SetRange(range < 1 ? 1 : range);
    m_gauge->SetValue(0);
}
