/*
 * Reads markup by a recursive scan. ReadRange gathers plain characters in m_pending; at a known
 * tag WritePending sends them to the editor, ApplyTag turns the tag into attributes, and ReadRange
 * calls itself for the tag's content. The link state is shared by all levels of the recursion, so
 * a link opened by an outer tag also covers the text of the spans inside it.
 */
#include "widgets/HtmlSubsetReader.h"

#include <wx/richtext/richtextctrl.h>

namespace {
// Tags nested deeper than this are shown as text: a hostile text cannot exhaust the stack.
constexpr int kMaxDepth = 256;
}

// Only a reference to the text is kept, so the string must outlive the reader and stay unchanged:
// the marker counts are taken here, once.
HtmlSubsetReader::HtmlSubsetReader(wxRichTextCtrl *editor, const wxString &html, std::function<int(int)> pixelsToPoints)
    : m_editor(editor), m_html(html), m_markers(html), m_pixelsToPoints(std::move(pixelsToPoints))
{
}

void HtmlSubsetReader::Read(const wxRichTextAttr &base)
{
    // A link left open by an earlier read must not carry over into this one.
    m_inLink = false;
    m_linkTarget.clear();
    ReadRange(0, m_html.length(), base, 0);
}

bool HtmlSubsetReader::StartsKnownTag(size_t lt) const
{
    if (m_html.length() - lt - 1 < 5)
        return false;
    // The names are compared as prefixes, so "br" covers both "<br />" and "<br/>".
    for (const char *name : {"span", "/span", "br", "/a", "a"})
        if (m_html.compare(lt + 1, strlen(name), name) == 0)
            return true;
    return false;
}

void HtmlSubsetReader::ReadRange(size_t from, size_t to, const wxRichTextAttr &attributes, int depth)
{
    const size_t length = m_html.length();
    if (from > length || to > length || from >= to)
        return;
    m_editor->SetDefaultStyle(attributes);
    // Nothing is lost here: the calling level has written its pending text before it descends.
    m_pending.clear();
    size_t i = from;
    while (i < to) {
        const wxUniChar c = m_html[i];
        // The entity must end inside the range. Within a raw passage it is left as it stands,
        // since the escaping did not touch such passages either.
        if (c == '&' && i + 4 <= to && !m_markers.Unbalanced(i) &&
            (m_html.compare(i, 4, "&lt;") == 0 || m_html.compare(i, 4, "&gt;") == 0)) {
            m_pending += m_html[i + 1] == 'l' ? '<' : '>';
            i += 4;
            continue;
        }
        if (c != '<' || depth >= kMaxDepth || !StartsKnownTag(i) || m_markers.Unbalanced(i)) {
            m_pending += c;
            ++i;
            continue;
        }
        const size_t gt = m_html.find('>', i);
        if (gt == wxString::npos) { // a text cut inside its last tag: the rest is shown as typed
            m_pending += c;
            ++i;
            continue;
        }
        if (m_html.compare(i + 1, 2, "/a") == 0 && m_inLink) {
            m_editor->EndStyle();
            m_inLink = false;
            m_linkTarget.clear();
        }
        const bool lineBreak = m_html.compare(i + 1, 2, "br") == 0;
        // A "/" just before ">" or just after "<" marks a tag without content, as in "<br />" and
        // "</span>".
        const bool hasContent = m_html[gt - 1] != '/' && m_html[i + 1] != '/';
        // This must come before the descent, which clears m_pending and sets another default
        // style.
        WritePending(attributes, lineBreak);
        if (!hasContent) {
            i = gt + 1;
            continue;
        }
        const size_t contentStart = gt + 1;
        // Content ends at the first "</", whichever tag that closes. In a link around a span, the
        // link's content stops before "</span>"; the inner call reads the span and its text, then
        // this level skips "</span>" and lets "</a>" end the link.
        const size_t close = m_html.find("</", gt + 2);
        size_t contentEnd = close != wxString::npos ? close : (length >= 2 ? length - 2 : 0);
        // Keeps the scan moving forward past the tag. For "<span>a" the content starts at 6 but
        // the computed end is 5; raised to 6, the content is empty and this loop reads the "a"
        // itself.
        if (contentEnd < contentStart)
            contentEnd = contentStart;
        // Starts blank, so the content takes its attributes from this tag alone and not from the
        // enclosing level.
        wxRichTextAttr inner;
        ApplyTag(m_html.Mid(i, gt + 1 - i), inner);
        ReadRange(contentStart, contentEnd, inner, depth + 1);
        i = contentEnd;
    }
    WritePending(attributes, false);
}

void HtmlSubsetReader::ApplyTag(const wxString &tag, wxRichTextAttr &attributes)
{
    if (tag.compare(1, 4, "span") == 0) {
        const size_t size = tag.find("font-size:");
        if (size != wxString::npos) {
            // In "font-size:12px;" the number starts 10 characters after the match and ends at
            // "px;", giving 12. Without "px;" pixels stays 0 and no size is set.
            const size_t px = tag.find("px;", size);
            long pixels = 0;
            if (px != wxString::npos)
                tag.Mid(size + 10, px - size - 10).ToLong(&pixels);
            if (pixels > 0)
                attributes.SetFontSize(m_pixelsToPoints(int(pixels)));
        }
        const size_t colour = tag.find("color:");
        if (colour != wxString::npos) {
            const size_t end = tag.find(';', colour);
            const wxColour value(tag.Mid(colour + 6, end == wxString::npos ? wxString::npos : end - colour - 6));
            if (value.IsOk())
                attributes.SetTextColour(value);
        }
        // For underline, italic and bold only the property's name is looked up, as RunTags writes
        // each of them with a single value.
        if (tag.find("text-decoration:") != wxString::npos)
            attributes.SetFontUnderlined(true);
        if (tag.find("font-style:") != wxString::npos)
            attributes.SetFontStyle(wxFONTSTYLE_ITALIC);
        if (tag.find("font-weight") != wxString::npos)
            attributes.SetFontWeight(wxFONTWEIGHT_BOLD);
    } else if (tag.compare(1, 4, "a hr") == 0) {
        const size_t href = tag.find("href=");
        if (href != wxString::npos) {
            // Skips the five characters of "href=" and the quote. The search for the closing quote
            // with ">" cannot stop inside an escaped target, where both characters are entities.
            const size_t start = href + 6;
            const size_t end = tag.find("\">", start);
            m_linkTarget = end == wxString::npos || start > tag.length()
                               ? wxString()
                               : HtmlSubset::DecodeLinkTarget(tag.Mid(start, end - start));
            m_inLink = true;
        }
    }
}

void HtmlSubsetReader::WritePending(const wxRichTextAttr &attributes, bool lineBreak)
{
    if (m_pending.empty()) {
        // A break that comes first in an empty editor writes nothing.
        if (lineBreak && !m_editor->IsEmpty())
            m_editor->WriteText("\n");
        return;
    }
    m_editor->SetDefaultStyle(attributes);
    if (m_inLink)
        m_editor->BeginURL(m_linkTarget, wxEmptyString);
    m_editor->WriteText(m_pending);
    // The editor ends with what was written: a line feed that ends it goes again.
    const wxUniChar last = m_pending.Last();
    if (last == '\n' || last == '\r') {
        const long end = m_editor->GetLastPosition();
        m_editor->Remove(end - 1, end);
    }
    // Comes after the removal above, so "a", a line feed and then "<br />" leave one line break,
    // not two.
    if (lineBreak)
        m_editor->WriteText("\n");
    m_pending.clear();
}
