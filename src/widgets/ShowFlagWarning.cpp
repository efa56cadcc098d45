/*
 * Builds warning dialogs that share one mechanism: each subclass hands the base class a pointer to
 * the settings method that stores its flag, and the check box calls it on every click. Four of
 * them pass their text to BuildStandard; the header warning lays out its own controls but takes
 * its check box and buttons from the same helpers. Each constructor ends by fitting the window,
 * once all the controls exist.
 */
#include "widgets/ShowFlagWarning.h"

#include "widgets/DialogPlacement.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/hyperlink.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {
// HeaderContentWarningDlg uses 10002 and 10003 for its link and panel, and ProgramDialog gives the
// window 10000, so a new id should avoid these.
enum { ID_CHECK = 10001 };
}

wxString DontShowThisMessageAgain()
{
    // The text is put together at run time and then looked up whole, so the catalogue key has to
    // contain the U+2019 character.
    return wxGetTranslation(wxString("Don") + wxUniChar(0x2019) + "t show this message again");
}

ShowFlagWarning::ShowFlagWarning(wxWindow *parent, const wxString &caption, const wxSize &size, FlagSetter setter)
    : ProgramDialog(parent, caption, size, wxCAPTION | wxRESIZE_BORDER | wxCLOSE_BOX | wxSYSTEM_MENU | wxTAB_TRAVERSAL),
      m_setter(setter)
{
    DialogPlacement::Keep(*this);
}

// Sets the check member that OnCheck reads, so a dialog should make just one box with it. The
// parent is passed in, but the handler always belongs to the dialog.
wxCheckBox *ShowFlagWarning::MakeCheck(wxWindow *parent, const wxString &label)
{
    check = new wxCheckBox(parent, ID_CHECK, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
    check->Bind(wxEVT_CHECKBOX, &ShowFlagWarning::OnCheck, this);
    return check;
}

// The buttons are children of the dialog wherever the sizer ends up. The sizer belongs to nobody
// until the caller adds it to another one.
wxSizer *ShowFlagWarning::MakeButtons(bool withCancel)
{
    auto *buttons = new wxStdDialogButtonSizer;
    auto *ok = new wxButton(this, wxID_OK, _("&OK"));
    buttons->AddButton(ok);
    if (withCancel)
        buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    // Return goes on, as in the other dialogs: OK is the default and has the focus when the box opens.
    ok->SetDefault();
    // Set explicitly because creation order differs: HeaderContentWarningDlg makes its check box
    // before the buttons, BuildStandard after them.
    ok->SetFocus();
    return buttons;
}

void ShowFlagWarning::BuildStandard(const wxString &text, const wxString &boxLabel, bool withCancel, bool tight)
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND | wxALL, 5);
    picture = new wxStaticBitmap(this, wxID_STATIC, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_OTHER),
                                 wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    row->Add(picture, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The message is not wrapped here, so the line feeds in the text decide how wide the dialog
    // becomes.
    message = new wxStaticText(this, wxID_STATIC, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    row->Add(message, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Tight drops the border under the buttons and the one above the box, which closes a gap of 5
    // + 5 = 10 pixels to none.
    top->Add(MakeButtons(withCancel), 0, wxALIGN_RIGHT | (tight ? wxLEFT | wxRIGHT | wxTOP : wxALL), 5);
    top->Add(MakeCheck(this, boxLabel), 0, tight ? wxLEFT | wxRIGHT | wxBOTTOM : wxALL, 5);
    FitAndCentre();
}

// Ticking passes false to the setter and unticking passes true, so a tick can be taken back while
// the dialog is open.
void ShowFlagWarning::OnCheck(wxCommandEvent &event)
{
    (ConfigWLM::GetInstance()->*m_setter)(!check->GetValue());
    // Lets other handlers see the click too; the dialog's block-events style keeps it from
    // reaching the parent window.
    event.Skip();
}

PublishWarning::PublishWarning(wxWindow *parent, const wxString &caption, const wxSize &size)
    : ShowFlagWarning(parent, caption, size, &ConfigWLM::SetShowPublishWarnings)
{
    BuildStandard(_("Your shop needs to be saved before you can publish it to your server."),
                  DontShowThisMessageAgain(), true, false);
}

PreviewWarningDlg::PreviewWarningDlg(wxWindow *parent, const wxString &caption, const wxSize &size)
    : ShowFlagWarning(parent, caption, size, &ConfigWLM::SetShowPreviewWarnings)
{
    // This label has a plain apostrophe, so it is a different translation key from
    // DontShowThisMessageAgain.
    BuildStandard(_("When previewing your shop, functions like calculations, add to cart, checkout, etc. will not "
                    "work locally.\n\nYou must upload your shop to test these functions."),
                  _("Don't show this message again"), true, true);
}

PriceWarning::PriceWarning(wxWindow *parent, const wxString &caption, const wxSize &size)
    : ShowFlagWarning(parent, caption, size, &ConfigWLM::SetShowPriceWarning)
{
    // There is no Cancel button here, yet the close box still answers wxID_CANCEL through the
    // escape id set in ProgramDialog.
    BuildStandard(_("The price you have set can cause problems with some payment gateways.\nPlease check the maximum "
                    "amount allowed for your account."),
                  DontShowThisMessageAgain(), false, true);
}

OtherHostingWarning::OtherHostingWarning(wxWindow *parent, const wxString &caption, const wxSize &size)
    : ShowFlagWarning(parent, caption, size, &ConfigWLM::SetShowHostingWarnings)
{
    BuildStandard(_("Please be aware that PHP 4 or higher needs to be installed by your\nhosting provider for "
                    "Wareloom to work properly."),
                  _("Don't show again"), true, false);
}

HeaderContentWarningDlg::HeaderContentWarningDlg(wxWindow *parent, const wxString &caption, const wxSize &size)
    : ShowFlagWarning(parent, caption, size, &ConfigWLM::SetShowHeaderWarning)
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // The white panel has its own sizer, so the picture, texts and link must be its children,
    // while the check box and buttons below belong to the dialog.
    auto *panel = new wxPanel(this, 10003, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL, "panel");
    panel->SetBackgroundColour(*wxWHITE);
    top->Add(panel, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    panel->SetSizer(row);
    picture = new wxStaticBitmap(panel, wxID_STATIC, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_OTHER),
                                 wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    row->Add(picture, 0, wxALL, 5);
    auto *column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 1, wxEXPAND | wxBOTTOM, 5);
    auto *headline = new wxStaticText(panel, wxID_STATIC, _("Use caution when editing header content!"));
    headline->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Tahoma"));
    column->Add(headline, 0, wxALL, 5);
    message = new wxStaticText(panel, wxID_STATIC,
                               _("Entering information into this box will change the header content of your shop and "
                                 "might cause undesirable results. However, this section can be used to safely add "
                                 "extra functionality to your shop, including integration with Vantorell Datebloom."),
                               wxDefaultPosition, wxDefaultSize, 0, "staticText");
    // Wrapping must come before FitAndCentre, or the unbroken paragraph would stretch the window.
    message->Wrap(400);
    column->Add(message, 0, wxALL, 5);
    // The address is read from the settings once, when the dialog is made.
    column->Add(new wxHyperlinkCtrl(panel, 10002, _("Click here for more information"),
                                    ConfigWLM::GetInstance()->GetHeaderHelpUrl()),
                0, wxALL, 5);

    auto *bottom = new wxBoxSizer(wxHORIZONTAL);
    top->Add(bottom, 0, wxEXPAND, 0);
    bottom->Add(MakeCheck(this, _("Don't Show Again")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // A stretching spacer: its proportion of 1 takes up the spare width, keeping the box at the
    // left and the buttons at the right when the dialog is widened.
    bottom->Add(5, 5, 1);
    bottom->Add(MakeButtons(true), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    FitAndCentre();
}
