/*
 * Saves a rich-text editor's content as the HTML subset and loads it back. On saving, SaveHtml
 * copies the text, CollectRuns cuts it into runs of like style from the toolkit's own pieces, and
 * InsertTags writes tags around those runs; escaping and line breaks come last. On loading, an
 * HtmlSubsetReader feeds a RichTextBuilder that works on the editor's buffer. The text and the
 * runs are members refilled by each save, and the run offsets hold only for the text of that same
 * save.
 */
#include "widgets/CRichTextHtmlConverter.h"

#include "widgets/CRichEditorView.h"
#include "widgets/HtmlSubset.h"
#include "widgets/HtmlSubsetReader.h"
#include "widgets/RichTextBuilder.h"

#include <wx/richtext/richtextctrl.h>

#include <algorithm>
#include <new>
#include <tuple>
#include <vector>

namespace {
CRichTextHtmlConverter *g_instance = nullptr;

// What makes two characters one run: their font size, weight, style, underline, colour and
// whether they carry a link (not its target).
auto RunKey(const wxRichTextAttr &a)
{
    // A missing attribute becomes -1 and so differs from one that is set: text without a colour
    // and black text, whose RGB value is 0, are two runs.
    return std::make_tuple(a.HasFontSize() ? a.GetFontSize() : -1, a.HasFontWeight() ? int(a.GetFontWeight()) : -1,
                           a.HasFontItalic() ? int(a.GetFontStyle()) : -1,
                           a.HasFontUnderlined() ? int(a.GetFontUnderlined()) : -1,
                           a.HasTextColour() && a.GetTextColour().IsOk() ? long(a.GetTextColour().GetRGB()) : -1L,
                           a.HasURL());
}

// The character attributes of every position of the text, as the editor keeps them on its
// pieces of text: a paragraph's break takes the attributes of its last piece.
struct Piece
{
    long from;
    long to; // inclusive
    // Borrowed from the editor's buffer: valid only until the buffer changes.
    const wxRichTextAttr *attributes;
};

std::vector<Piece> Pieces(wxRichTextCtrl *editor)
{
    std::vector<Piece> pieces;
    for (wxRichTextObject *node : editor->GetBuffer().GetChildren()) {
        auto *paragraph = wxDynamicCast(node, wxRichTextParagraph);
        if (!paragraph || paragraph->GetChildren().GetCount() == 0)
            continue;
        long covered = paragraph->GetRange().GetStart() - 1;
        for (wxRichTextObject *child : paragraph->GetChildren()) {
            const wxRichTextRange range = child->GetRange();
            if (range.GetLength() <= 0)
                continue;
            pieces.push_back({range.GetStart(), range.GetEnd(), &child->GetAttributes()});
            covered = range.GetEnd();
        }
        const long end = paragraph->GetRange().GetEnd();
        // The paragraph's range counts its break, the children's do not: in a first paragraph
        // "abc" the children cover 0 to 2 and the paragraph 0 to 3, which adds the piece 3 to 3.
        if (covered < end)
            pieces.push_back({end, end, &paragraph->GetChildren().GetLast()->GetData()->GetAttributes()});
    }
    return pieces;
}
}

CRichTextHtmlConverter *CRichTextHtmlConverter::GetInstance()
{
    if (!g_instance)
        g_instance = new (std::nothrow) CRichTextHtmlConverter;
    return g_instance;
}

void CRichTextHtmlConverter::DeleteInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

CRichTextHtmlConverter::CRichTextHtmlConverter()
{
    for (int points = 6; points <= 34; ++points)
        m_fontSizes[points] = points + 2;
}

int CRichTextHtmlConverter::MapFontSize(int size, bool toPoints) const
{
    if (!toPoints) {
        const auto found = m_fontSizes.find(size);
        return found == m_fontSizes.end() ? size : found->second;
    }
    // Each entry is its key plus 2, so no two share a pixel size and the first match is the only
    // one: 14 pixels give 12 points.
    for (const auto &[points, pixels] : m_fontSizes)
        if (pixels == size)
            return points;
    return size;
}

wxString CRichTextHtmlConverter::SaveHtml(CRichEditorView *view)
{
    return SaveHtml(view ? view->GetEditor() : nullptr);
}

bool CRichTextHtmlConverter::LoadHtml(CRichEditorView *view, const wxString &html)
{
    return LoadHtml(view ? view->GetEditor() : nullptr, html);
}

wxString CRichTextHtmlConverter::SaveHtml(wxRichTextCtrl *editor)
{
    // Emptied first, so that without an editor nothing of the last save comes out.
    m_plainText.clear();
    m_runs.clear();
    if (editor) {
        m_plainText = editor->GetValue();
        CollectRuns(editor);
    }
    // The run offsets count characters of the plain text, so the tags go in before escaping and
    // breaks lengthen it.
    const wxString result =
        HtmlSubset::LineFeedsToBreaks("<span>" + HtmlSubset::EscapeAngleBrackets(InsertTags()) + "</span>");
    return result == "<span></span>" ? wxString() : result;
}

void CRichTextHtmlConverter::CollectRuns(wxRichTextCtrl *editor)
{
    const long last = editor->GetLastPosition();
    if (last <= 0)
        return;
    const std::vector<Piece> pieces = Pieces(editor);
    const HtmlSubset::MarkerCounts markers(m_plainText);
    size_t cursor = 0;
    // The cursor only moves forward, so positions must be asked for in ascending order; the whole
    // scan then passes over the pieces once.
    auto attributesAt = [&](long position) -> const wxRichTextAttr * {
        while (cursor < pieces.size() && pieces[cursor].to < position)
            ++cursor;
        return cursor < pieces.size() && pieces[cursor].from <= position ? pieces[cursor].attributes : nullptr;
    };
    const wxRichTextAttr *reference = attributesAt(0);
    static const wxRichTextAttr kNone;
    if (!reference)
        reference = &kNone;
    long runStart = 0;
    for (long i = 1; i <= last; ++i) {
        const wxRichTextAttr *current = attributesAt(i);
        if (!current)
            continue;
        // A run ends where the style changes or at the last position. In "abcd" with "ab" bold, i
        // = 2 closes the run 0 to 2 and i = 4, the last, closes 2 to 4; the ends are exclusive.
        if (i != last && (current == reference || RunKey(*current) == RunKey(*reference)))
            continue;
        const auto s = size_t(runStart), e = size_t(i);
        // A run that holds a marker of a raw passage, or starts where the markers are unbalanced,
        // gets no entry, so InsertTags copies it without tags.
        const bool raw = markers.HasMarker(s, std::min(e + 1, m_plainText.length())) || markers.Unbalanced(s);
        if (!raw) {
            HtmlRunStyle style;
            const wxRichTextAttr &a = *reference;
            if (a.HasFontWeight() && a.GetFontWeight() >= wxFONTWEIGHT_BOLD)
                style.Set(HtmlRunStyle::Bold);
            if (a.HasFontItalic() && a.GetFontStyle() == wxFONTSTYLE_ITALIC)
                style.Set(HtmlRunStyle::Italic);
            if (a.HasFontUnderlined() && a.GetFontUnderlined())
                style.Set(HtmlRunStyle::Underline);
            if (a.HasTextColour() && a.GetTextColour().IsOk()) {
                const wxString colour = a.GetTextColour().GetAsString(wxC2S_HTML_SYNTAX).Upper();
                // Black is left out, so black text is saved like text without a colour.
                if (colour != "#000000")
                    style.Set(HtmlRunStyle::Colour, colour);
            }
            if (a.HasFontSize())
                style.Set(HtmlRunStyle::FontSize, wxString::Format("%d", MapFontSize(a.GetFontSize(), false)));
            if (a.HasURL())
                style.Set(HtmlRunStyle::Link, a.GetURL());
            m_runs[HtmlRunRange{s, e}] = style;
        }
        reference = current;
        runStart = i;
    }
}

wxString CRichTextHtmlConverter::InsertTags() const
{
    wxString out;
    out.reserve(m_plainText.length() * 2);
    size_t done = 0;
    for (const auto &[range, style] : m_runs) {
        // Skipped runs do not move done, so their text goes out untagged with the next copy or the
        // last append.
        if (style.properties == 0 || range.end > m_plainText.length())
            continue;
        wxString opening, closing;
        HtmlSubset::RunTags(style, opening, closing);
        // The difference is unsigned: runs must come in ascending order without overlap, or it
        // would wrap round.
        out.append(m_plainText, done, range.start - done);
        out += opening;
        out.append(m_plainText, range.start, range.end - range.start);
        out += closing;
        done = range.end;
    }
    out.append(m_plainText, done, wxString::npos);
    return out;
}

wxString CRichTextHtmlConverter::PlainText(const wxString &html)
{
    wxRichTextBuffer buffer;
    {
        RichTextBuilder output(buffer);
        // Pixel sizes pass unchanged, as only the text is read from this buffer.
        HtmlSubsetReader reader(output, html, [](int pixels) { return pixels; });
        reader.Read(wxRichTextAttr());
        output.Finish();
    }
    return buffer.GetText();
}

bool CRichTextHtmlConverter::LoadHtml(wxRichTextCtrl *editor, const wxString &html)
{
    if (!editor)
        return false;
    editor->Freeze();
    editor->Clear();
    editor->EndAllStyles();
    editor->SelectNone();
    // Text outside styled spans carries no character style of its own: it shows in the editor's
    // basic style and is saved without tags.
    const wxRichTextAttr base;
    editor->SetDefaultStyle(base);
    {
        RichTextBuilder output(editor->GetBuffer());
        if (html != "<span></span>") {
            HtmlSubsetReader reader(output, html, [this](int pixels) { return MapFontSize(pixels, true); });
            reader.Read(base);
        }
        output.Finish();
    }
    editor->SetInsertionPointEnd();
    // A trimmed copy decides only whether there is content; the editor keeps its white space when
    // there is.
    wxString value = editor->GetValue();
    value.Trim(true);
    if (!value.empty()) {
        editor->LayoutContent();
        // The loaded text starts as unmodified.
        editor->DiscardEdits();
        editor->EndAllStyles();
        auto *spelling = dynamic_cast<CustomRichEditorControl *>(editor);
        if (spelling && spelling->IsSpellChecking())
            spelling->CheckSpelling();
        editor->Thaw();
        return true;
    }
    editor->Clear();
    editor->Thaw();
    return false;
}
