#pragma once
// The editors' modal notices: a WarningDialog with one OK button and the skin's picture.
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

// Shows the notice modally and answers as the box does.
int ShowEditorWarning(wxWindow *parent, const wxString &caption, const wxString &message,
                      const wxString &picture = "alert_32.png", const wxSize &size = wxSize(-1, 500));
