#pragma once
// Keeps control characters out of a text box whose text someone must type again elsewhere exactly
// (the back-office password, which the store hashes as it was typed): a typed one is not inserted
// and a paste that holds one is refused whole, never cut down to what is left. A text that reaches
// the box another way (dropped, pasted by the middle button) is for the caller to refuse on OK.
#include <wx/string.h>

class wxTextCtrl;

// Whether the text holds a C0 control character, DEL or a C1 control character.
bool HasControlCharacter(const wxString &text);

// Typed control characters go nowhere; the editing and navigation keys (Backspace, Delete, Tab,
// Return, Escape, the arrows) and the shortcuts keep their work. A paste whose text holds a control
// character inserts nothing and tells the user why with the refusal given.
void RefuseControlCharacters(wxTextCtrl *box, const wxString &refusal);
