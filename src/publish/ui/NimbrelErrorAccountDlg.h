#pragma once
// Over the progress window, without waiting: the hosting account cannot be used, because the
// service refused the user name and password (or the store's site is gone), or because none of the
// account's sites has a shop. The right button opens a page of the service; either button, and the
// close box, ends the progress window. Made once and shown again for every failure.
#include "widgets/ProgramDialog.h"

class CWLMGaugeDlg;
class wxButton;
class wxStaticText;

class NimbrelErrorAccountDlg : public ProgramDialog
{
public:
    // The parent is the program's progress window.
    NimbrelErrorAccountDlg(CWLMGaugeDlg *parent, const wxString &title, const wxSize &size);
    // Over another window (a log-in of the shop settings): no progress window to end.
    NimbrelErrorAccountDlg(wxWindow *parent, const wxString &title, const wxSize &size);

    // Fills the texts of the variant, disables the parent and shows the dialog.
    void ShowMessage(bool wrongAccount);

    // What the right button opens: http and https addresses only.
    wxString linkAddress;

private:
    NimbrelErrorAccountDlg(wxWindow *parent, CWLMGaugeDlg *gauge, const wxString &title, const wxSize &size);
    void OnClose(wxCloseEvent &event);
    void OnLeftButton(wxCommandEvent &event);
    void OnRightButton(wxCommandEvent &event);
    void Leave();

    CWLMGaugeDlg *m_gauge;
    wxStaticText *m_headline = nullptr;
    wxStaticText *m_body = nullptr;
    wxButton *m_left = nullptr;
    wxButton *m_right = nullptr;
    bool m_closedByUser = false;
};
