#pragma once
// The program's dialogs (all but the general message box) are made the same way: command events
// stay in the dialog, window id 10000 and name "dialog"; once the controls exist the sizer sets
// the minimum size, fits the window, and the window is centred over its parent.
#include <wx/dialog.h>

class ProgramDialog : public wxDialog
{
protected:
    ProgramDialog(wxWindow *parent, const wxString &caption, const wxSize &size, long style);
    void FitAndCentre();
};

// Gives a dialog its new background colour and the strip of its buttons the colour the dialog had,
// so the strip keeps its look.
void SetBackgroundKeepingStrip(wxWindow &dialog, wxWindow *strip, const wxColour &colour);
