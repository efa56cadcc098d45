/*
 * Reports a finished publication in a reusable window that leaves its caller running. SetAddresses
 * comes first, so that ShowModeless fits the window to the new link text; the handlers then decide
 * how it ends. OK, the dashboard button and the link go through Leave, which restores the parent
 * and finishes the progress window, while the close box takes its own path with m_closing set.
 */
#include "publish/ui/NimbrelPublishSuccess.h"

#include "foundation/ProgramLauncher.h"
#include "publish/ui/GaugeServices.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

NimbrelPublishSuccess::NimbrelPublishSuccess(wxWindow *parent, CWLMGaugeDlg *gauge, const wxString &caption,
                                             const wxSize &size)
    : ProgramDialog(parent, caption, size, wxCAPTION | wxSTAY_ON_TOP | wxCLOSE_BOX | wxSYSTEM_MENU | wxTAB_TRAVERSAL),
      m_gauge(gauge)
{
    auto *sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxEXPAND | wxALL, 5);
    row->Add(new wxStaticBitmap(this, wxID_STATIC, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_OTHER),
                                wxDefaultPosition, wxDefaultSize, 0, "staticBitmap"),
             0, wxALL, 5);
    auto *column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 5);
    auto *text = new wxStaticText(this, wxID_STATIC,
                                  _("Congrats! Your shop has been successfully published to your Nimbrel account:"));
    text->Wrap(300);
    column->Add(text, 0, wxALL, 5);
    // The placeholder label is there because wxHyperlinkCtrl asserts when both label and address
    // are empty; SetAddresses replaces it before the dialog is shown.
    m_link = new wxHyperlinkCtrl(this, 10001, "Label", wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxHL_DEFAULT_STYLE, "hyperlink");
    column->Add(m_link, 0, wxALL, 5);
    auto *buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Go to the Nimbrel Dashboard")));
    buttons->Realize();
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    Bind(wxEVT_BUTTON, &NimbrelPublishSuccess::OnOk, this, wxID_OK);
    // The dashboard button carries wxID_CANCEL, the id with which the toolkit also answers the
    // close box, hence the m_closing test in OnDashboard.
    Bind(wxEVT_BUTTON, &NimbrelPublishSuccess::OnDashboard, this, wxID_CANCEL);
    Bind(wxEVT_HYPERLINK, &NimbrelPublishSuccess::OnLink, this, 10001);
    Bind(wxEVT_CLOSE_WINDOW, &NimbrelPublishSuccess::OnClose, this);
    FitAndCentre();
}

void NimbrelPublishSuccess::SetAddresses(const wxString &shopUrl, const wxString &dashboardUrl)
{
    m_link->SetLabel(shopUrl);
    m_link->SetURL(shopUrl);
    m_dashboard = dashboardUrl;
}

void NimbrelPublishSuccess::ShowModeless()
{
    // Clears the mark of an earlier close, which would otherwise keep the dashboard button from
    // opening its page in this showing.
    m_closing = false;
    Layout();
    Fit();
    if (GetParent())
        GetParent()->Disable();
    Show();
    // Centred again on each showing, since Fit may have changed the size to suit a longer or
    // shorter address.
    Centre(wxBOTH);
}

void NimbrelPublishSuccess::Leave()
{
    Hide();
    if (GetParent()) {
        GetParent()->Enable();
        GetParent()->Show();
    }
    FinishTransferProgress(m_gauge);
}

void NimbrelPublishSuccess::OnOk(wxCommandEvent &event)
{
    Leave();
    event.Skip();
}

void NimbrelPublishSuccess::OnDashboard(wxCommandEvent &event)
{
    // With m_closing set the press comes from the close box: no page opens, and the skipped event
    // lets the toolkit hide the dialog.
    if (!m_closing) {
        Leave();
        ProgramLauncher::OpenWebPage(m_dashboard);
    }
    event.Skip();
}

// The link opens through the program's launcher, never the toolkit's own browser call.
void NimbrelPublishSuccess::OnLink(wxHyperlinkEvent &)
{
    // The event is not skipped, because wxHyperlinkCtrl starts the browser itself when no handler
    // has taken the click.
    Leave();
    ProgramLauncher::OpenWebPage(m_link->GetURL());
}

void NimbrelPublishSuccess::OnClose(wxCloseEvent &event)
{
    m_closing = true;
    if (GetParent())
        GetParent()->Enable();
    event.Skip();
}
