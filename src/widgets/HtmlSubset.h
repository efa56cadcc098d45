#pragma once
// The parts of the stored HTML subset that need no editor: the tags of a run, the escaping of
// angle brackets that the user typed, line feeds as "<br />" tags, link targets inside their
// attribute, and where raw HTML passages ("[[[" ... "]]]") lie. Every function is linear in the
// length of its text.
#include "widgets/HtmlRunStyle.h"

#include <wx/string.h>

#include <vector>

namespace HtmlSubset {
// The opening and closing tags of a run: the link tags around a span whose style holds, in order,
// bold, italic, underline, font size and colour.
void RunTags(const HtmlRunStyle &style, wxString &opening, wxString &closing);

// A link target as it stands between the quotes of href="": "&", '"', "<" and ">" as entities.
wxString EscapeLinkTarget(const wxString &target);
// The target again; an older text's unescaped target passes unchanged (a lone "&" stays).
wxString DecodeLinkTarget(const wxString &stored);

// The user's "<" and ">" as "&lt;" and "&gt;", except the converter's own tags (those starting
// "<spa", "<br ", "<a h", "</sp", "</a>") and anything inside a raw passage.
wxString EscapeAngleBrackets(const wxString &text);

// Every line feed whose nearest open tag (tags matched as nested) is a span becomes "<br />".
wxString LineFeedsToBreaks(const wxString &text);

// Counts of the raw-passage markers in a text: how many positions before a point begin "[[[" and
// how many begin "]]]".
class MarkerCounts
{
public:
    explicit MarkerCounts(const wxString &text);

    // Positions below the given one that begin each marker.
    size_t OpensBefore(size_t position) const { return m_opens[std::min(position, m_opens.size() - 1)]; }
    size_t ClosesBefore(size_t position) const { return m_closes[std::min(position, m_closes.size() - 1)]; }
    // Whether the text from the start up to and including the position holds a different number
    // of whole "[[[" than of "]]]": the position lies in a raw passage.
    bool Unbalanced(size_t position) const;
    // Whether a marker lies wholly inside [from, to).
    bool HasMarker(size_t from, size_t to) const;

private:
    std::vector<size_t> m_opens;
    std::vector<size_t> m_closes;
};
}
