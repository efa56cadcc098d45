/*
 * Puts plain text on the system clipboard and reads it back, opening the clipboard for the length
 * of each call.
 */
#include "widgets/ClipboardText.h"

#include <wx/clipbrd.h>

bool PutClipboardText(const wxString &text)
{
    wxClipboardLocker locker;
    // The clipboard takes over the data object.
    return !!locker && wxTheClipboard->SetData(new wxTextDataObject(text));
}

bool GetClipboardText(wxString &text)
{
    wxClipboardLocker locker;
    if (!locker || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT))
        return false;
    wxTextDataObject data;
    if (!wxTheClipboard->GetData(data))
        return false;
    text = data.GetText();
    return true;
}
