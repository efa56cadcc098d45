/*
 * Builds a modal form with one text field above OK and Cancel, and runs it. The constructor
 * creates the controls before it fits and centres the window, so that they exist by then. GetHtml
 * shows the form and reads the field only when the user leaves with OK.
 */
#include "widgets/HTMLDialog.h"

#include "widgets/WarningDialog.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

HTMLDialog::HTMLDialog(wxWindow *parent, const wxString &caption, const wxSize &size)
    : ProgramDialog(parent, caption, size, wxCAPTION | wxRESIZE_BORDER | wxCLOSE_BOX | wxSYSTEM_MENU | wxTAB_TRAVERSAL)
{
    CreateControls();
    FitAndCentre();
}

void HTMLDialog::CreateControls()
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto *label = new wxStaticText(this, wxID_STATIC, _("Insert your HTML code here:"), wxDefaultPosition,
                                   wxDefaultSize, 0, "staticText");
    top->Add(label, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    text = new wxTextCtrl(this, ID_TEXT, wxEmptyString, wxDefaultPosition, wxSize(400, 200), wxTE_MULTILINE,
                          wxDefaultValidator, "text");
    // Proportion 1 gives the field all the extra height when the dialog is resized; the label and
    // the buttons keep theirs.
    top->Add(text, 1, wxEXPAND | wxALL, 10);
    auto *buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
}

wxString HTMLDialog::GetHtml()
{
    if (ShowModal() != wxID_OK)
        return wxString();
    const wxString html = text->GetValue();
    // Only the counts are compared, not the order: "<b" has one "<" and no ">" and warns, while
    // ">b<" passes.
    if (html.Freq('<') != html.Freq('>')) {
        WarningDialog warning(this, wxID_ANY, _("Warning"), wxSize(-1, 500), WarningDialog::kStyle);
        warning.SetMessage("\n" + _("You have some unclosed tags. Please check your source."));
        warning.ShowModal();
    }
    return html;
}
