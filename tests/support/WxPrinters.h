#pragma once
// Failure messages that show texts and colours as a person reads them, not as bytes or pointers.
#include <wx/colour.h>
#include <wx/string.h>

#include <ostream>

inline void PrintTo(const wxString &text, std::ostream *out)
{
    *out << '"' << text.utf8_string() << '"';
}

inline void PrintTo(const wxColour &colour, std::ostream *out)
{
    *out << (colour.IsOk() ? colour.GetAsString(wxC2S_CSS_SYNTAX).utf8_string() : std::string("no colour"));
}
