#pragma once
// Plain text on the system clipboard, for the editors' Copy and Paste.
#include <wx/string.h>

// False when the clipboard does not open.
bool PutClipboardText(const wxString &text);
// False, text untouched, when the clipboard does not open or holds no text.
bool GetClipboardText(wxString &text);
