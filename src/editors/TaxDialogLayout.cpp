/*
 * Gives dialogs a common frame: a scrolled panel with a title line, above fixed OK and Cancel
 * buttons. CreateTaxDialog comes first, since the panel needs a created dialog as its parent.
 * BuildScrolledTaxDialog then returns the panel and the sizer that take the caller's controls, and
 * RelayoutTaxDialog is called when those change.
 */
#include "editors/TaxDialogLayout.h"

#include "editors/TaxEditorPrompts.h"

#include <wx/bmpbuttn.h>
#include <wx/dialog.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

void CreateTaxDialog(wxDialog *dialog, wxWindow *parent, int id, const wxString &caption, const wxSize &size)
{
    // Added to the styles already there, and set before Create; the dialog must not have been
    // created yet.
    dialog->SetExtraStyle(dialog->GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    dialog->Create(parent, id, caption, wxDefaultPosition, size,
                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL, "dialog");
}

wxSizer *TaxTitleLine(wxWindow *parent, const wxString &title, int helpId)
{
    auto *line = new wxBoxSizer(wxHORIZONTAL);
    auto *heading = new wxStaticText(parent, wxID_ANY, title);
    heading->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Tahoma"));
    line->Add(heading, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    line->Add(new wxStaticLine(parent), 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    line->Add(new wxBitmapButton(parent, helpId, TaxHelpPicture(), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE),
              0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return line;
}

ScrolledTaxDialog BuildScrolledTaxDialog(wxDialog *dialog, int panelId, const wxString &title, int helpId)
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *panel = new wxScrolledWindow(dialog, panelId, wxDefaultPosition, wxSize(400, 300),
                                       wxVSCROLL | wxBORDER_NONE, "panel");
    // Scrolls only up and down, one pixel a step.
    panel->SetScrollRate(0, 1);
    top->Add(panel, 1, wxEXPAND | wxALL, 5);
    auto *content = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(content);
    content->Add(TaxTitleLine(panel, title, helpId), 0, wxEXPAND);
    // The buttons belong to the dialog and not to the panel, so they stay in view while the
    // content scrolls.
    top->Add(dialog->CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    dialog->SetSizer(top);
    return {panel, content};
}

void RelayoutTaxDialog(wxDialog *dialog, wxScrolledWindow *panel)
{
    // FitInside takes the size of the scrolled area anew from the sizer, so the scroll bar follows
    // added and removed rows while the dialog keeps its size.
    panel->FitInside();
    panel->Layout();
    dialog->Layout();
}
