#pragma once
// How the detail panel's labels show their texts: shortened with "..." when longer than the
// label holds, ampersands doubled so that they are not keyboard mnemonics, line breaks of the
// short description as blanks.
#include <wx/gdicmn.h>
#include <wx/string.h>

class DetailLabelRules
{
public:
    // Characters the labels hold as loaded: the fields' character limits.
    static constexpr size_t kTitleChars = 50;
    static constexpr size_t kShortChars = 75;

    // The label text of a text for a label of n characters.
    static wxString LabelText(const wxString &text, size_t n);
    // Line breaks as blanks.
    static wxString OneLine(const wxString &text);
    // Characters a label holds after an in-place edit, from the title field's size in pixels.
    static size_t EditedTitleChars(const wxSize &field);
    static size_t EditedShortChars(const wxSize &field);
};
