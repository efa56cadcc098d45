#pragma once
// Tells that the store is on the hosting service, with its address as a link, and offers the
// service's dashboard. Shown without waiting over the main window, which it disables; OK, the
// dashboard button and the link hide it and end the transfer's progress window, the last two
// opening their address. The close box only hides it. Made once, shown after every publication.
#include "widgets/ProgramDialog.h"

class CWLMGaugeDlg;
class wxHyperlinkCtrl;
class wxHyperlinkEvent;

class NimbrelPublishSuccess : public ProgramDialog
{
public:
    NimbrelPublishSuccess(wxWindow *parent, CWLMGaugeDlg *gauge, const wxString &caption, const wxSize &size);

    // The link shows and opens the shop's address; the dashboard button opens the other.
    void SetAddresses(const wxString &shopUrl, const wxString &dashboardUrl);
    // Disables the parent and shows the dialog without a modal loop.
    void ShowModeless();

private:
    void OnOk(wxCommandEvent &event);
    void OnDashboard(wxCommandEvent &event);
    void OnLink(wxHyperlinkEvent &event);
    void OnClose(wxCloseEvent &event);
    // Hides the dialog, gives the parent back and ends the progress window.
    void Leave();

    CWLMGaugeDlg *m_gauge;
    wxHyperlinkCtrl *m_link = nullptr;
    wxString m_dashboard;
    bool m_closing = false;
};
