#pragma once
// Reads the stored HTML subset into a rich-text editor: span and link tags become character
// styles, "<br />" paragraph breaks, "&lt;" and "&gt;" outside raw passages the brackets again;
// anything else is shown as typed. Never reads past the end of the text, whatever it holds.
#include "widgets/HtmlSubset.h"

#include <wx/richtext/richtextbuffer.h>
#include <wx/string.h>

#include <functional>

class wxRichTextCtrl;

class HtmlSubsetReader
{
public:
    // The font-size map from pixels back to points.
    HtmlSubsetReader(wxRichTextCtrl *editor, const wxString &html, std::function<int(int)> pixelsToPoints);

    // Writes the whole text with the base attributes at the editor's end.
    void Read(const wxRichTextAttr &base);

private:
    void ReadRange(size_t from, size_t to, const wxRichTextAttr &attributes, int depth);
    // The tag's name at "<" when it is one the subset knows.
    bool StartsKnownTag(size_t lt) const;
    void ApplyTag(const wxString &tag, wxRichTextAttr &attributes);
    void WritePending(const wxRichTextAttr &attributes, bool lineBreak);

    wxRichTextCtrl *m_editor;
    const wxString &m_html;
    HtmlSubset::MarkerCounts m_markers;
    std::function<int(int)> m_pixelsToPoints;
    wxString m_pending;
    wxString m_linkTarget;
    bool m_inLink = false;
};
