/*
 * Warns, in one reusable window that does not block its caller, that a log-in was refused or that
 * no site has a shop. The constructor builds the controls once; ShowMessage then swaps the texts,
 * fits the window to them, disables the parent and returns at once, so the answer arrives later
 * through the button and close handlers. These meet in Leave, which gives the parent back and
 * passes m_gauge on to end the progress window. linkAddress has to be set before the right button
 * is pressed, since OnRightButton reads it at that moment.
 */
#include "publish/ui/NimbrelErrorAccountDlg.h"

#include "foundation/ProgramLauncher.h"
#include "publish/ui/GaugeServices.h"
#include "widgets/CWLMGaugeDlg.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace
{
// Width in pixels at which the body text wraps, shared by the constructor and ShowMessage so that
// both variants break their lines alike.
const int kBodyWidth = 350;
}

// The gauge dialog serves twice, as parent window and as m_gauge. The pointer's declared type
// picks the constructor: the same dialog passed as a wxWindow pointer takes the other one and
// leaves m_gauge null.
NimbrelErrorAccountDlg::NimbrelErrorAccountDlg(CWLMGaugeDlg *parent, const wxString &title, const wxSize &size)
    : NimbrelErrorAccountDlg(parent, parent, title, size)
{
}

NimbrelErrorAccountDlg::NimbrelErrorAccountDlg(wxWindow *parent, const wxString &title, const wxSize &size)
    : NimbrelErrorAccountDlg(parent, nullptr, title, size)
{
}

NimbrelErrorAccountDlg::NimbrelErrorAccountDlg(wxWindow *parent, CWLMGaugeDlg *gauge, const wxString &title,
                                               const wxSize &size)
    : ProgramDialog(parent, title, size, wxCAPTION | wxTAB_TRAVERSAL | wxSTAY_ON_TOP | wxCLOSE_BOX | wxSYSTEM_MENU),
      m_gauge(gauge)
{
    auto *sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
    row->Add(new wxStaticBitmap(this, wxID_STATIC, wxArtProvider::GetBitmap(wxART_WARNING, wxART_OTHER),
                                wxDefaultPosition, wxDefaultSize, 0, "staticBitmap"),
             0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto *column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_headline = new wxStaticText(this, wxID_STATIC, _("None of your Nimbrel sites have a shop enabled."),
                                  wxDefaultPosition, wxDefaultSize, 0, "staticText");
    m_headline->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Tahoma"));
    column->Add(m_headline, 0, wxALL, 5);
    m_body = new wxStaticText(this, wxID_STATIC,
                              _("Before you can add a Shop to your page, you need to set up Shops on one of your "
                                "Nimbrel sites. Would you like to set up Shops now? "),
                              wxDefaultPosition, wxDefaultSize, 0, "staticText");
    m_body->Wrap(kBodyWidth);
    column->Add(m_body, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxTOP | wxBOTTOM, 5);
    auto *strip = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(strip, 0, wxALIGN_RIGHT | wxRIGHT | wxTOP | wxBOTTOM, 5);
    // The standard sizer places buttons by their ids in the platform's order once Realize runs, so
    // the order of the AddButton calls does not decide which one stands left.
    auto *buttons = new wxStdDialogButtonSizer;
    m_left = new wxButton(this, wxID_OK, _("No thanks"));
    m_right = new wxButton(this, wxID_CANCEL, _("Yes, take me to my Nimbrel Dashboard"));
    buttons->AddButton(m_left);
    buttons->AddButton(m_right);
    buttons->Realize();
    strip->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxALL, 10);
    Bind(wxEVT_CLOSE_WINDOW, &NimbrelErrorAccountDlg::OnClose, this);
    Bind(wxEVT_BUTTON, &NimbrelErrorAccountDlg::OnLeftButton, this, wxID_OK);
    Bind(wxEVT_BUTTON, &NimbrelErrorAccountDlg::OnRightButton, this, wxID_CANCEL);
    FitAndCentre();
}

void NimbrelErrorAccountDlg::ShowMessage(bool wrongAccount)
{
    // The dialog is reused: a mark left by an earlier close box would make the right button open
    // nothing this time.
    m_closedByUser = false;
    if (wrongAccount) {
        SetTitle(_("Wrong Account Information"));
        m_headline->SetLabel(_("Oops! We don't have a record for that username and password."));
        m_body->SetLabel(_("Please check that you've entered the correct information and try logging in again, or "
                           "go to the Vantorell website to manage your account details."));
        m_right->SetLabel(_("Take me to the Vantorell website"));
        m_left->SetLabel(_("OK"));
    } else {
        SetTitle(_("No Shops Available"));
        m_headline->SetLabel(_("None of your Nimbrel sites have a shop enabled."));
        m_body->SetLabel(_("Before you can add a Shop to your page, you need to set up Shops on one of your Nimbrel "
                           "sites. Would you like to set up Shops now? "));
        m_right->SetLabel(_("Yes, take me to my Nimbrel Dashboard"));
        m_left->SetLabel(_("No thanks"));
    }
    // SetLabel replaced the text together with the line breaks of the earlier Wrap, so it is
    // wrapped anew, and before Fit, which sizes the window to the wrapped lines.
    m_body->Wrap(kBodyWidth);
    Layout();
    Fit();
    // Takes the place of a modal loop: the parent accepts no input while the dialog is up, so each
    // way out has to pass through Leave to enable it again.
    if (GetParent())
        GetParent()->Disable();
    Show();
}

// The parent comes back and the transfer's progress window ends.
void NimbrelErrorAccountDlg::Leave()
{
    if (GetParent())
        GetParent()->Enable();
    FinishTransferProgress(m_gauge);
}

void NimbrelErrorAccountDlg::OnClose(wxCloseEvent &event)
{
    // Has to be set before the event goes on to the default handling, which sends the button press
    // that OnRightButton checks this mark for.
    m_closedByUser = true;
    Leave();
    // The toolkit answers the close box with the Cancel button, which then opens nothing.
    event.Skip();
}

void NimbrelErrorAccountDlg::OnLeftButton(wxCommandEvent &event)
{
    Hide();
    Leave();
    event.Skip();
}

void NimbrelErrorAccountDlg::OnRightButton(wxCommandEvent &event)
{
    // After the close box, OnClose has already run Leave; without this test the progress window
    // would be ended twice and the page opened unasked.
    if (!m_closedByUser) {
        Hide();
        Leave();
        ProgramLauncher::OpenWebPage(linkAddress);
    }
    event.Skip();
}
