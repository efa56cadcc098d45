/*
 * Builds the box once with all four buttons, then lets the caller fill and trim it through
 * setters. Each setter that changes a text or a button's visibility ends in Refit, so the window
 * size follows its contents. Get Help and Edit This Theme have handlers here, while OK and Cancel
 * carry standard ids and are left to the toolkit's default handling. The edit action, its object
 * and its arguments are only stored until the click.
 */
#include "widgets/WarningBoldedDialog.h"

#include "foundation/ProgramLauncher.h"
#include "widgets/DialogPlacement.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

WarningBoldedDialog::WarningBoldedDialog(wxWindow *parent, const wxString &caption, const wxSize &size)
    : ProgramDialog(parent, caption, size, wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxTAB_TRAVERSAL)
{
    CreateControls();
    FitAndCentre();
    DialogPlacement::Keep(*this);
}

void WarningBoldedDialog::CreateControls()
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND | wxALL, 5);
    picture = new wxStaticBitmap(this, wxID_STATIC, wxNullBitmap, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    row->Add(picture, 0, wxALL, 5);
    auto *column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    headline = new wxStaticText(this, wxID_STATIC, _("Static text"), wxDefaultPosition, wxDefaultSize, 0, "staticText");
    const wxFont normal = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // Takes the face and slant of the system's GUI font but fixes the size at 8 points and the
    // weight at bold.
    headline->SetFont(wxFont(8, wxFONTFAMILY_SWISS, normal.GetStyle(), wxFONTWEIGHT_BOLD, false, normal.GetFaceName()));
    headline->Wrap(350);
    column->Add(headline, 0, wxALL, 5);
    body = new wxStaticText(this, wxID_STATIC, _("Static text"), wxDefaultPosition, wxDefaultSize, 0, "staticText");
    body->Wrap(350);
    column->Add(body, 0, wxALL, 5);

    buttonStrip = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL, "panel");
    top->Add(buttonStrip, 0, wxEXPAND, 0);
    auto *strip = new wxBoxSizer(wxHORIZONTAL);
    buttonStrip->SetSizer(strip);
    // The only item in the strip with a stretch factor: it takes the spare width and keeps the
    // buttons at the right.
    strip->Add(5, 5, 1, wxEXPAND | wxTOP | wxBOTTOM, 10);
    cancelButton = new wxButton(buttonStrip, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "button");
    getHelpButton = new wxButton(buttonStrip, ID_GET_HELP, _("Get Help"), wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "button");
    editButton = new wxButton(buttonStrip, ID_EDIT_THEME, _("Edit This Theme"));
    okButton = new wxButton(buttonStrip, wxID_OK, _("OK"));
    for (wxButton *b : {cancelButton, getHelpButton, editButton})
        strip->Add(b, 0, wxALL, 5);
    strip->Add(okButton, 0, wxALL, 5);

    getHelpButton->Bind(wxEVT_BUTTON, &WarningBoldedDialog::OnGetHelp, this);
    editButton->Bind(wxEVT_BUTTON, &WarningBoldedDialog::OnEditTheme, this);
}

void WarningBoldedDialog::Refit()
{
    // The strip has a sizer of its own, so its buttons are placed before the dialog measures and
    // fits around it.
    buttonStrip->Layout();
    Layout();
    Fit();
}

bool WarningBoldedDialog::SetContents(const wxString &title, const wxString &headlineText, const wxString &bodyText,
                                      const wxString &helpUrl, const wxBitmap &bitmap)
{
    SetTitle(title);
    // An empty text hides its label and leaves the old words in it unseen.
    headline->Show(!headlineText.empty());
    if (!headlineText.empty())
        headline->SetLabel(headlineText);
    body->Show(!bodyText.empty());
    if (!bodyText.empty())
        body->SetLabel(bodyText);
    m_helpUrl = helpUrl;
    picture->SetBitmap(bitmap);
    // Wrap puts line breaks into the label itself, so each new label has to be wrapped again
    // before the refit.
    headline->Wrap(350);
    body->Wrap(350);
    Refit();
    return true;
}

bool WarningBoldedDialog::ShowButtons(bool cancel, bool getHelp, bool editTheme, bool ok)
{
    cancelButton->Show(cancel);
    getHelpButton->Show(getHelp);
    editButton->Show(editTheme);
    okButton->Show(ok);
    Refit();
    if (getHelp) {
        // Keeps the toolkit from handing the focus to Cancel on the way.
        cancelButton->Disable();
        getHelpButton->SetFocus();
        cancelButton->Enable();
    }
    return true;
}

bool WarningBoldedDialog::SetButtonLabels(const wxString &cancel, const wxString &getHelp, const wxString &edit,
                                          const wxString &ok)
{
    cancelButton->SetLabel(cancel);
    getHelpButton->SetLabel(getHelp);
    editButton->SetLabel(edit);
    okButton->SetLabel(ok);
    Refit();
    return true;
}

bool WarningBoldedDialog::SetEditThemeAction(EditAction action, void *object, const wxString &text, int number,
                                             bool flag)
{
    m_action = action;
    // Not owned: the object must still exist when the button is clicked.
    m_object = object;
    m_editText = text;
    m_editNumber = number;
    m_editFlag = flag;
    // This overrides the button state from an earlier ShowButtons, so of the two calls the later
    // one decides.
    editButton->Show(object != nullptr);
    Refit();
    return true;
}

bool WarningBoldedDialog::SetBackgroundColour(const wxColour &colour)
{
    SetBackgroundKeepingStrip(*this, buttonStrip, colour);
    return true;
}

void WarningBoldedDialog::OnGetHelp(wxCommandEvent &)
{
    if (!m_helpUrl.empty())
        ProgramLauncher::OpenWebPage(m_helpUrl);
}

void WarningBoldedDialog::OnEditTheme(wxCommandEvent &)
{
    if (!m_action || !m_object)
        return;
    // EndModal is valid only in a modal box. ShowModal returns after this handler does, so the
    // action below runs before the caller continues.
    if (IsModal())
        EndModal(wxID_OK);
    // The text is passed as a reference to the dialog's own member, so the dialog has to outlive
    // the call.
    m_action(m_editText, m_editNumber, m_editFlag, m_object);
}
