#pragma once
// Two texts travelling together: a stylesheet parameter (name, value), a CSV error (heading,
// reason), a pending file copy (source, target).
#include <wx/string.h>

struct StringPair
{
    StringPair() = default;
    StringPair(const wxString &f, const wxString &s) : first(f), second(s) {}

    wxString first;
    wxString second;
};
