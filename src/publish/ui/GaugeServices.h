#pragma once
// What a publication asks of the main window's progress window, over the real windows: the
// progress window itself and the publishing dialogs. The main window's
// services hand these calls on to it.
#include <wx/string.h>

#include <vector>

class CWLMGaugeDlg;

class GaugeServices
{
public:
    explicit GaugeServices(CWLMGaugeDlg *gauge) : m_gauge(gauge) {}

    // Adds the text (an empty one adds none) and advances by one; false without a progress window.
    bool StepGauge(const wxString &text);
    // The same by count (0: the text only); false without a window or while the gauge pulses.
    bool StepGaugeBy(const wxString &text, int count);
    void SetGaugeMainMessage(const wxString &text);
    // -1 pulses; otherwise the gauge restarts at 0 of the range.
    void SetGaugeRange(int range);
    void EnableGaugeButtons(bool ok, bool cancel);
    // The upload errors dialog over the progress window, at 400 x 250: true for Retry.
    bool AskRetryUploads(const wxString &prefix, const std::vector<wxString> &paths);
    // The sold items dialog over the main window, at 400 x 300: true for Continue Publishing.
    bool AskContinueOverSoldItems(const std::vector<wxString> &lines);
    // The hosting account error dialog over the progress window, made on first use.
    void ShowHostingAccountError(bool wrongAccount, const wxString &link);
    // The hosted publication's success dialog over the main window, made on first use.
    void ShowHostingSuccess(const wxString &shopUrl, const wxString &dashboardUrl);

private:
    CWLMGaugeDlg *m_gauge;
};

// Ends a transfer's progress window as its OK button does: the running operation's close handler
// hears of it first (and may finish the window itself), then the window finishes. Nothing when it
// is hidden.
void FinishTransferProgress(CWLMGaugeDlg *gauge);
