/*
 * Turns runs of text into paragraph objects added straight to the buffer. The constructor opens
 * the first paragraph, Append and NewParagraph extend the last one, and Finish must come at the
 * end to make the positions valid.
 */
#include "widgets/RichTextBuilder.h"

RichTextBuilder::RichTextBuilder(wxRichTextParagraphLayoutBox &buffer) : m_buffer(buffer)
{
    m_buffer.DeleteChildren();
    NewParagraph();
}

void RichTextBuilder::NewParagraph()
{
    // A paragraph always holds a piece of text, empty or not, in the attributes last written.
    if (m_paragraph && m_paragraph->GetChildCount() == 0)
        m_paragraph->AppendChild(new wxRichTextPlainText(wxEmptyString, m_paragraph, &m_lastAttributes));
    // The constructor's call finds no earlier paragraph, so it leaves the builder empty; a later
    // call counts as content even without text.
    if (m_paragraph)
        m_empty = false;
    m_paragraph = new wxRichTextParagraph(&m_buffer);
    m_buffer.AppendChild(m_paragraph);
}

void RichTextBuilder::Append(const wxString &text, const wxRichTextAttr &style)
{
    // Kept even when the text is empty, so it also styles an empty paragraph closed later.
    m_lastAttributes = style;
    wxRichTextAttr attributes(style); // the toolkit's pieces take a pointer they copy from
    wxString piece;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        wxUniChar c = *it;
        // "a\r\nb\rc" gives three paragraphs: the first CR is skipped for its LF, the second acts
        // as one.
        if (c == '\r') {
            const wxString::const_iterator next = it + 1;
            if (next != text.end() && *next == '\n')
                continue; // the LF that follows ends the line
            c = '\n';
        }
        if (c != '\n') {
            piece += c;
            continue;
        }
        if (!piece.empty())
            m_paragraph->AppendChild(new wxRichTextPlainText(piece, m_paragraph, &attributes));
        piece.clear();
        NewParagraph();
    }
    if (!piece.empty()) {
        m_paragraph->AppendChild(new wxRichTextPlainText(piece, m_paragraph, &attributes));
        m_empty = false;
    }
}

void RichTextBuilder::Finish()
{
    // After a closing line feed the last paragraph is still without a piece.
    if (m_paragraph->GetChildCount() == 0)
        m_paragraph->AppendChild(new wxRichTextPlainText(wxEmptyString, m_paragraph, &m_lastAttributes));
    m_buffer.UpdateRanges();
    m_buffer.Invalidate(wxRICHTEXT_ALL);
}
