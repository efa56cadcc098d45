/*
 * Gathers steps and passes them to the main window at a limited pace. Reports and plain
 * keep-alives share one stopwatch, restarted at each yield, so either of them puts off the next.
 */
#include "site/GenerationProgress.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"

#include <wx/app.h>

namespace {
constexpr long kReportEveryMillis = 100;
}

void GenerationProgress::Step(const wxString &text, int steps)
{
    m_text = text;
    m_pending += steps;
    // The first step is shown at once; later ones wait for the interval to pass.
    if (!m_reported || m_clock.Time() >= kReportEveryMillis)
        Report();
}

void GenerationProgress::KeepAlive()
{
    if (m_clock.Time() >= kReportEveryMillis)
        Yield();
}

void GenerationProgress::Flush()
{
    if (m_pending > 0)
        Report();
}

void GenerationProgress::Report()
{
    // Without a main window the gathered steps are simply dropped.
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->StepGaugeBy(m_text, m_pending);
    m_pending = 0;
    m_reported = true;
    Yield();
}

void GenerationProgress::Yield()
{
    // Restarted before the events run, so the time they take counts towards the next interval.
    m_clock.Start();
    // The true argument makes a yield inside another yield do nothing instead of raising an
    // assertion.
    if (wxAppConsole *app = wxAppConsole::GetInstance())
        app->Yield(true);
}
