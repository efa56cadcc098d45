#pragma once
// Undo captions are built of pieces, each translated on its own, around the names of the things
// changed: Quoted("Add product \"", title) gives the translated piece, the title and a translated
// closing quotation mark.
#include <wx/intl.h>
#include <wx/string.h>

inline wxString Quoted(const char *piece, const wxString &name)
{
    return wxGetTranslation(piece) + name + wxGetTranslation("\"");
}
