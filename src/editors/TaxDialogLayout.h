#pragma once
// The pieces the tax dialogs share: the title line (bold title, a rule, the help button) and the
// scrolled panel of the categories and rates dialogs with the OK and Cancel row under it.
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxBoxSizer;
class wxDialog;
class wxScrolledWindow;
class wxSizer;
class wxWindow;

// Creates the dialog (caption bar with system menu and close box, tab traversal, events kept
// from the parent).
void CreateTaxDialog(wxDialog *dialog, wxWindow *parent, int id, const wxString &caption, const wxSize &size);
// The title line; the help button, with the archive's help picture, gets the identifier.
wxSizer *TaxTitleLine(wxWindow *parent, const wxString &title, int helpId);

struct ScrolledTaxDialog
{
    wxScrolledWindow *panel;
    // The panel's vertical box, below the title line.
    wxBoxSizer *content;
};
// The scrolled panel with its title line, then the OK and Cancel row.
ScrolledTaxDialog BuildScrolledTaxDialog(wxDialog *dialog, int panelId, const wxString &title, int helpId);
// Lays out the panel after rows came or went.
void RelayoutTaxDialog(wxDialog *dialog, wxScrolledWindow *panel);
