#pragma once
// The fields that show a stand-in text ("multiple products selected", "#.##", "##") while several
// products are selected. Such a text is no value of any product: the first change of the field
// keeps only what the user typed, and leaving an untouched field stores nothing.
#include <wx/string.h>

#include <map>

class wxTextCtrl;

class PlaceholderFields
{
public:
    // Shows the stand-in quietly (no change notification) and remembers it.
    void Show(wxTextCtrl *field, const wxString &text);
    void Forget() { m_shown.clear(); }
    bool IsShown(const wxTextCtrl *field) const { return m_shown.count(field) != 0; }

    // A change of the field: while it showed a stand-in, text becomes what the user typed over it
    // (the field shows that alone from now on). False when nothing was typed: nothing to store.
    bool TakeChange(wxTextCtrl *field, wxString &text);

    // What was typed into a stand-in: the text without the part it shares with the stand-in at
    // its start and at its end.
    static wxString Typed(const wxString &standIn, const wxString &text);

private:
    std::map<const wxTextCtrl *, wxString> m_shown;
};
