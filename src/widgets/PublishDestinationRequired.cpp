/*
 * Builds a warning dialog from a picture, a wrapped message and two standard buttons with their
 * own labels, so the answer comes back as wxID_OK or wxID_CANCEL.
 */
#include "widgets/PublishDestinationRequired.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

PublishDestinationRequired::PublishDestinationRequired(wxWindow *parent, const wxString &caption, const wxSize &size)
    : ProgramDialog(parent, caption, size, wxCAPTION | wxRESIZE_BORDER | wxCLOSE_BOX | wxSYSTEM_MENU | wxTAB_TRAVERSAL)
{
    // The controls come first because FitAndCentre measures the sizer that CreateControls sets.
    CreateControls();
    FitAndCentre();
}

void PublishDestinationRequired::CreateControls()
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND | wxALL, 5);
    picture = new wxStaticBitmap(this, wxID_STATIC, wxArtProvider::GetBitmap(wxART_WARNING, wxART_OTHER),
                                 wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    row->Add(picture, 0, wxALL, 5);
    // The typographic apostrophe is joined in before the lookup, so a translation catalogue must
    // hold the whole text with that character as its key.
    const wxString text =
        wxString("In order for your Shop to be open to the public, you need to choose a publishing destination!\n\n"
                 "We also recommend choosing a theme and configuring your payment options so your customers can "
                 "have the best shopping experience possible. We") +
        wxUniChar(0x2019) +
        "ve got a wizard that can walk you right through this process.\n\nSo what do you want to do?";
    auto *message = new wxStaticText(this, wxID_STATIC, wxGetTranslation(text));
    // Wrapped before the dialog is fitted; otherwise the longest paragraph would set the window's
    // width.
    message->Wrap(350);
    row->Add(message, 0, wxALIGN_CENTER_VERTICAL | wxALL, 10);

    auto *buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("Launch the wizard")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Select a publishing destination")));
    // Realize puts the buttons in the platform's order, so it has to follow the last AddButton.
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
}
