#pragma once
// Turns a rich-text editor's content into the stored HTML subset of descriptions and page contents
// (SaveHtml) and fills an editor from it (LoadHtml). The subset knows styled spans (bold, italic,
// underline, font size in pixels, text colour), links, "<br />" line breaks, "&lt;" and "&gt;" for
// brackets the user typed, and raw HTML passages between "[[[" and "]]]", kept as typed. One
// process-wide object; interface thread only.
#include "widgets/HtmlRunStyle.h"

#include <wx/string.h>

#include <map>

class CRichEditorView;
class wxRichTextCtrl;

class CRichTextHtmlConverter
{
public:
    // The converter, made with its font-size table on first use; nullptr only when it cannot be.
    static CRichTextHtmlConverter *GetInstance();
    // Deletes the converter (the main window does, when it goes) and empties the pointer.
    static void DeleteInstance();

    // Clears the editor and fills it from the stored text; false when there is no editor or it
    // holds nothing but white space afterwards.
    bool LoadHtml(CRichEditorView *view, const wxString &html);
    bool LoadHtml(wxRichTextCtrl *editor, const wxString &html);
    // The editor's content as stored text; empty for an empty editor or none.
    wxString SaveHtml(CRichEditorView *view);
    wxString SaveHtml(wxRichTextCtrl *editor);

    // The text a reader sees in a stored text: no tags, entities as their characters, each line
    // break as a line feed.
    static wxString PlainText(const wxString &html);

    // Point size to pixel size (toPoints false) or back, through the table of 6..34 points to
    // 8..36 pixels; sizes outside it pass unchanged.
    int MapFontSize(int size, bool toPoints) const;

private:
    CRichTextHtmlConverter();

    void CollectRuns(wxRichTextCtrl *editor);
    wxString InsertTags() const;

    wxString m_plainText;
    std::map<HtmlRunRange, HtmlRunStyle> m_runs;
    std::map<int, int> m_fontSizes;
};
