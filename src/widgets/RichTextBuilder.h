#pragma once
// Fills a rich-text buffer with styled text in one pass: pieces of text are appended to the last
// paragraph and a line feed starts a new one, and the positions are counted once at the end. (The
// control's own writing counts every position again after each insertion, which makes loading a
// long text quadratic.)
#include <wx/richtext/richtextbuffer.h>

class RichTextBuilder
{
public:
    // Empties the buffer.
    explicit RichTextBuilder(wxRichTextParagraphLayoutBox &buffer);

    // The text with those character attributes; each line feed (CR LF and CR count as one) starts
    // a new paragraph.
    void Append(const wxString &text, const wxRichTextAttr &attributes);
    void NewParagraph();
    bool IsEmpty() const { return m_empty; }
    // Counts the positions and marks the buffer for layout.
    void Finish();

private:
    wxRichTextParagraphLayoutBox &m_buffer;
    wxRichTextParagraph *m_paragraph = nullptr;
    wxRichTextAttr m_lastAttributes;
    bool m_empty = true;
};
