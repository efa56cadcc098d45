/*
 * Converts between styled text and its stored markup by plain string scans, without building a
 * tree. The functions that look for tags know them by the few characters after "<", and each
 * conversion copies its input into a new string. MarkerCounts holds running totals built in one
 * pass, so that asking whether a position lies in a raw passage costs the same wherever it is. Its
 * positions belong to the text it was built from, so a changed text needs new counts.
 */
#include "widgets/HtmlSubset.h"

#include <algorithm>
#include <cstring>

namespace HtmlSubset {
namespace {
// The three characters after "<" that start one of the converter's own tags.
bool IsOwnTagStart(const wxString &text, size_t lt)
{
    // The subtraction cannot wrap, because lt is the index of a "<" inside the text.
    if (text.length() - lt - 1 < 3)
        return false;
    const wxString next = text.Mid(lt + 1, 3);
    return next == "spa" || next == "br " || next == "a h" || next == "/sp" || next == "/a>";
}

// Inside a raw passage for the escaping: at least three characters follow, and more positions up
// to this one begin "[[[" than "]]]".
bool InRawPassage(const MarkerCounts &counts, const wxString &text, size_t position)
{
    // Asking below position + 1 includes a marker that begins at the position itself. In
    // "[[[<b>]]]" the "<" at 3 sees one opening and no closing marker, so it is raw.
    return text.length() - position - 1 >= 3 && counts.OpensBefore(position + 1) > counts.ClosesBefore(position + 1);
}

void Insert(wxString &tag, const wxString &piece)
{
    // The tag must end with the two characters of its closing quote and ">". Each piece goes in
    // just before them, after the pieces inserted earlier.
    tag.insert(tag.length() - 2, piece);
}
}

void RunTags(const HtmlRunStyle &style, wxString &opening, wxString &closing)
{
    opening.clear();
    closing.clear();
    if (style.Has(HtmlRunStyle::Link)) {
        opening = "<a href=\"" + EscapeLinkTarget(style.Value(HtmlRunStyle::Link)) + "\">";
        closing = "</a>";
    }
    // The span is written even for a run without properties, with an empty style. Bold at 12
    // pixels gives style="font-weight:bold; font-size:12px;".
    wxString span = "<span style=\"\">";
    if (style.Has(HtmlRunStyle::Bold))
        Insert(span, "font-weight:bold; ");
    if (style.Has(HtmlRunStyle::Italic))
        Insert(span, "font-style:italic; ");
    if (style.Has(HtmlRunStyle::Underline))
        Insert(span, "text-decoration:underline; ");
    if (style.Has(HtmlRunStyle::FontSize))
        Insert(span, "font-size:" + style.Value(HtmlRunStyle::FontSize) + "px;");
    if (style.Has(HtmlRunStyle::Colour))
        Insert(span, "color:" + style.Value(HtmlRunStyle::Colour) + ";");
    opening += span;
    // The span was opened last, so it closes first: a link run ends "</span></a>".
    closing = "</span>" + closing;
}

wxString EscapeLinkTarget(const wxString &target)
{
    wxString out;
    out.reserve(target.length());
    for (const wxUniChar c : target) {
        if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

wxString DecodeLinkTarget(const wxString &stored)
{
    static const struct {
        const char *entity;
        char c;
    } kEntities[] = {{"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};
    wxString out;
    out.reserve(stored.length());
    // One pass that steps over each decoded entity, so its result is never decoded again:
    // "&amp;lt;" becomes "&lt;" and not "<". This makes it the inverse of EscapeLinkTarget.
    for (size_t i = 0; i < stored.length();) {
        bool decoded = false;
        if (stored[i] == '&') {
            for (const auto &entity : kEntities) {
                const size_t length = strlen(entity.entity);
                if (stored.compare(i, length, entity.entity) == 0) {
                    out += entity.c;
                    i += length;
                    decoded = true;
                    break;
                }
            }
        }
        if (!decoded)
            out += stored[i++];
    }
    return out;
}

wxString EscapeAngleBrackets(const wxString &text)
{
    // First every ">", then every "<" of the result: a ">" stays when the nearest "<" before it
    // starts one of the converter's tags.
    wxString gtDone;
    gtDone.reserve(text.length() + 16);
    {
        const MarkerCounts counts(text);
        // The nearest "<" decides for each ">": in "<br />" it starts an own tag and the ">"
        // stays, while "<b>" becomes "<b&gt;" here and "&lt;b&gt;" in the second pass.
        size_t lastLt = wxString::npos;
        size_t i = 0;
        for (const wxUniChar c : text) {
            if (c == '<')
                lastLt = i;
            if (c == '>' && !InRawPassage(counts, text, i) && (lastLt == wxString::npos || !IsOwnTagStart(text, lastLt)))
                gtDone += "&gt;";
            else
                gtDone += c;
            ++i;
        }
    }
    wxString out;
    out.reserve(gtDone.length() + 16);
    // Counted afresh, because every "&gt;" written above moved the later positions by three.
    const MarkerCounts counts(gtDone);
    size_t i = 0;
    for (const wxUniChar c : gtDone) {
        // A "<" with fewer than three characters after it is copied as it stands.
        if (c == '<' && !InRawPassage(counts, gtDone, i) && gtDone.length() - i - 1 >= 3 && !IsOwnTagStart(gtDone, i))
            out += "&lt;";
        else
            out += c;
        ++i;
    }
    return out;
}

wxString LineFeedsToBreaks(const wxString &text)
{
    wxString out;
    out.reserve(text.length() + 64);
    // In a link around a span the stack holds false, then true, so a line feed in the span's text
    // becomes a break. After "</span>" the link is on top again and a line feed is kept.
    std::vector<bool> openSpans; // the open tags, true for a span
    const size_t length = text.length();
    size_t i = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it, ++i) {
        const wxUniChar c = *it;
        if (c == '<' && i + 1 < length) {
            if (text[i + 1] == '/') {
                // A closing tag removes the innermost open tag without comparing names; one that
                // has no partner is ignored.
                if (!openSpans.empty())
                    openSpans.pop_back();
            } else if (text.compare(i + 1, 4, "br /") != 0) {
                // A "<br />" never gets here: it has no closing tag, so pushing it would leave the
                // stack one too deep.
                openSpans.push_back(text.compare(i + 1, 4, "span") == 0);
            }
        }
        if (c == '\n' && !openSpans.empty() && openSpans.back())
            out += "<br />";
        else
            out += c;
    }
    return out;
}

// Entry n counts the markers that begin below position n, so both tables are one longer than the
// text and start at 0. For "[[[a]]]" the opening count is 1 from entry 1 on, and the closing count
// is 1 from entry 5 on.
MarkerCounts::MarkerCounts(const wxString &text) : m_opens(text.length() + 1, 0), m_closes(text.length() + 1, 0)
{
    const size_t length = text.length();
    size_t i = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it, ++i) {
        const wxUniChar c = *it;
        // A marker is counted where it begins, so runs overlap: "[[[[" begins one at 0 and another
        // at 1.
        const bool marker = (c == '[' || c == ']') && i + 2 < length && text[i + 1] == c && text[i + 2] == c;
        m_opens[i + 1] = m_opens[i] + (marker && c == '[' ? 1 : 0);
        m_closes[i + 1] = m_closes[i] + (marker && c == ']' ? 1 : 0);
    }
}

bool MarkerCounts::Unbalanced(size_t position) const
{
    // Whole markers up to and including the position begin at most two characters before it.
    const size_t limit = position >= 1 ? position - 1 : 0;
    return OpensBefore(limit) != ClosesBefore(limit);
}

bool MarkerCounts::HasMarker(size_t from, size_t to) const
{
    // A range shorter than a marker holds none. The test also keeps last above from, so the
    // differences below cannot wrap under zero.
    if (to < from + 3)
        return false;
    const size_t last = to - 2; // markers beginning below this end by "to"
    return OpensBefore(last) - OpensBefore(from) + ClosesBefore(last) - ClosesBefore(from) > 0;
}
}
