#pragma once
// A limit on what the user types or pastes into a text box, counted by a rule of our own, that
// leaves texts the program puts there whole (the toolkit's own limit would cut them).
#include <wx/string.h>

#include <functional>

class wxTextCtrl;

using TextLength = std::function<long(const wxString &)>;

// The length as the number of characters.
long PlainLength(const wxString &text);
// The length with every line break counted as two characters (carriage return and line feed).
long MarkupLength(const wxString &text);

// Refuses typed characters and cuts pasted text that would take the box beyond the limit.
void LimitTyping(wxTextCtrl *box, long limit, TextLength length = PlainLength);
