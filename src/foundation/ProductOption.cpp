/*
 * Writes an option list as one line of text and reads it back: ParseProductOption takes the name
 * from GetOptionName and gives each piece between "|" to ParseOptionValue. Nothing is escaped, so
 * only a name without ":" and labels without "|" come back unchanged.
 */
#include "foundation/ProductOption.h"

#include "foundation/Money.h"

#include <wx/tokenzr.h>

wxString FormatProductOption(const wxString &name, const std::vector<OptionValue> &values)
{
    wxString text = name + ":";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += "|";
        text += values[i].label + "[" + FormatMoney(values[i].price) + "]";
    }
    return text;
}

bool GetOptionName(const wxString &text, wxString &name)
{
    const int colon = text.Find(':');
    if (colon == wxNOT_FOUND || colon == 0)
        return false;
    name = text.Left(colon);
    return true;
}

OptionValue ParseOptionValue(const wxString &piece)
{
    // Searching from the end makes "Red [dark][2.50]" the label "Red [dark]" with the price text
    // "2.50".
    const size_t open = piece.rfind('[');
    const size_t close = piece.rfind(']');
    const size_t from = open == wxString::npos ? 0 : open + 1;
    // Without a "]" after the last "[", the price text runs to the end of the piece.
    const size_t to = close == wxString::npos || close < from ? piece.length() : close;
    const wxString label = open == wxString::npos ? piece : piece.Left(open);
    return OptionValue(label, ParseMoneyText(piece.Mid(from, to - from)));
}

bool ParseProductOption(const wxString &text, wxString &name, std::vector<OptionValue> &values)
{
    if (text.empty()) {
        name.clear();
        values.clear();
        return true;
    }
    if (!GetOptionName(text, name))
        return false;
    // wxTOKEN_STRTOK drops empty pieces, so "A[1.00]||B[2.00]" gives two values.
    wxStringTokenizer pieces(text.Mid(name.length() + 1), "|", wxTOKEN_STRTOK);
    while (pieces.HasMoreTokens()) {
        wxString piece = pieces.GetNextToken();
        piece.Trim(true);
        values.push_back(ParseOptionValue(piece));
    }
    return true;
}
