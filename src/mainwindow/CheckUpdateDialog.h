#pragma once
// The "Check for Updates" dialog (id 10232): the check frequency, stored by "Apply", the status of
// the last check and the offered version's release notes, and the three decisions about an offered
// version, and Close (also Escape). It is made once, hidden, and only ever hidden and shown again.
#include "settings/UpdateQuery.h"

#include <wx/dialog.h>
#include <wx/html/htmlwin.h>

class CheckUpdates;
class wxButton;
class wxChoice;
class wxStaticBitmap;
class wxStaticText;

// An HTML view that paints its whole background itself and neither loads pictures nor follows
// links: the release notes come from the network.
class wxvtFixBackgroundHtmlWindow : public wxHtmlWindow
{
public:
    wxvtFixBackgroundHtmlWindow(wxWindow *parent, const wxSize &size);

    wxHtmlOpeningStatus OnOpeningURL(wxHtmlURLType type, const wxString &url, wxString *redirect) const override;
    void OnLinkClicked(const wxHtmlLinkInfo &) override {}

private:
    void OnEraseBackground(wxEraseEvent &event);
};

class CheckUpdateDialog : public wxDialog
{
public:
    enum
    {
        ID_DIALOG = 10232,
        ID_APPLY = 10228,
        ID_SKIP = 10302,
        ID_REMIND = 10313,
        ID_DOWNLOAD = 10314,
        ID_FREQUENCY = 10322,
    };

    CheckUpdateDialog(wxWindow *parent, const wxString &title);

    virtual int GetCheckUpdatesFreq() = 0;
    virtual void SetCheckUpdatesFreq(int frequency) = 0;

    // Makes the controls and selects the stored frequency; call once after construction.
    bool Create();
    void SetChecker(CheckUpdates *checker) { m_checker = checker; }
    void SetPicture(const wxBitmap &picture);

    // The checker's result callback; userData is the dialog.
    static void OnCheckResult(const UpdateCheckResult &result, void *dialog);

    const UpdateCheckResult &GetResult() const { return m_result; }
    wxStaticText *GetStatusText() const { return m_status; }
    wxHtmlWindow *GetNotes() const { return m_notes; }

private:
    void ShowResult(const UpdateCheckResult &result);
    void WrapStatus();
    void EnableDecisions(bool enable);
    void Dismiss(int code);
    // Stores the decision, then leaves.
    void Decide(int decision);

    void OnCloseWindow(wxCloseEvent &event);
    void OnSize(wxSizeEvent &event);
    void OnFrequencyChoice(wxCommandEvent &event);
    void OnApply(wxCommandEvent &event);
    void OnSkipVersion(wxCommandEvent &event);
    void OnRemindLater(wxCommandEvent &event);
    void OnGoToDownload(wxCommandEvent &event);
    void OnHtmlScroll(wxEvent &event);

    CheckUpdates *m_checker = nullptr;
    UpdateCheckResult m_result;
    wxStaticBitmap *m_picture = nullptr;
    wxChoice *m_frequency = nullptr;
    wxButton *m_apply = nullptr;
    wxStaticText *m_status = nullptr;
    wxvtFixBackgroundHtmlWindow *m_notes = nullptr;
    wxButton *m_decisions[3] = {};
    wxButton *m_close = nullptr;
};

// The dialog over the settings ("ProCheckUpdatesFreq").
class WLMCheckUpdatesDlg : public CheckUpdateDialog
{
public:
    using CheckUpdateDialog::CheckUpdateDialog;
    int GetCheckUpdatesFreq() override;
    void SetCheckUpdatesFreq(int frequency) override;
};
