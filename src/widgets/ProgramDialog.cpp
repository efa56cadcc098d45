#include "widgets/ProgramDialog.h"

#include <wx/sizer.h>

ProgramDialog::ProgramDialog(wxWindow *parent, const wxString &caption, const wxSize &size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    Create(parent, 10000, caption, wxDefaultPosition, size, style, "dialog");
    // The close box answers Cancel, also in a dialog whose only button is OK.
    SetEscapeId(wxID_CANCEL);
}

void ProgramDialog::FitAndCentre()
{
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

void SetBackgroundKeepingStrip(wxWindow &dialog, wxWindow *strip, const wxColour &colour)
{
    const wxColour before = dialog.GetBackgroundColour();
    dialog.wxWindow::SetBackgroundColour(colour);
    if (strip)
        strip->SetBackgroundColour(before);
}
