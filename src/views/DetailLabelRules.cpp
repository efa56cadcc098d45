/*
 * Plain text and size arithmetic without state, so the results depend on the arguments alone.
 */
#include "views/DetailLabelRules.h"

#include "foundation/TextConversions.h"

wxString DetailLabelRules::LabelText(const wxString &text, size_t n)
{
    // Cutting comes before doubling, so no ampersand pair is split. For n = 50, a text of 51
    // characters keeps 48 and gets the dots.
    if (text.length() > n)
        return EscapeAmpersands(text.Left(n >= 2 ? n - 2 : 0) + "...");
    return EscapeAmpersands(text);
}

wxString DetailLabelRules::OneLine(const wxString &text)
{
    wxString line = text;
    // The pair goes first, or its "\r" would stay behind.
    line.Replace("\r\n", " ");
    line.Replace("\n", " ");
    return line;
}

size_t DetailLabelRules::EditedTitleChars(const wxSize &field)
{
    return size_t(field.GetWidth() * field.GetHeight() / 26 / 16);
}

size_t DetailLabelRules::EditedShortChars(const wxSize &field)
{
    return size_t(field.GetWidth() * field.GetHeight() / 14 / 16);
}
