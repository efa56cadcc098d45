#pragma once
// Asks for raw HTML that the rich-text editor inserts into a description: one multi-line field, OK
// and Cancel. OK hands the text back even when its "<" and ">" do not pair up; it only warns.
#include "widgets/ProgramDialog.h"

class wxTextCtrl;

class HTMLDialog : public ProgramDialog
{
public:
    enum { ID_TEXT = 10001 };

    HTMLDialog(wxWindow *parent, const wxString &caption, const wxSize &size);

    // Runs the dialog: the typed text on OK, empty otherwise.
    wxString GetHtml();

    wxTextCtrl *text = nullptr;

private:
    void CreateControls();
};
