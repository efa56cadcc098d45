#pragma once
// The products grid's warnings: the program's warning box captioned "Warning", with the skin's
// alert picture, the message unwrapped; OK alone, or Yes, No and Cancel for a question. Answers as
// the box does (2 Yes or OK, 8 No, 16 Cancel).
#include <wx/string.h>

class wxWindow;

int ShowGridWarning(wxWindow *parent, const wxString &message, bool yesNoCancel = false);
