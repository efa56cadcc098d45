#pragma once
// The formatting tool bar above a rich-text editor: cut, copy, paste, delete, bold, italic,
// underline, text colour, links, raw HTML and spell checking, then the font size in pixels.
#include <wx/bitmap.h>
#include <wx/toolbar.h>

#include <array>

class CRichEditorView;
class wxSpinCtrl;
class wxSpinEvent;

class CRichEditorToolbar : public wxToolBar
{
public:
    enum {
        ID_TOOLBAR = 1500,
        ID_CUT = 5300,
        ID_COPY = 5301,
        ID_PASTE = 5302,
        ID_DELETE = 5303,
        ID_BOLD = 5304,
        ID_ITALIC = 5305,
        ID_UNDERLINE = 5306,
        ID_ADD_URL = 5311,
        ID_REMOVE_URL = 5312,
        ID_INSERT_HTML = 5313,
        ID_CHECK_SPELLING = 5314,
        ID_FONT_COLOUR = 5318,
        ID_FONT_SIZE = 5319,
    };
    static constexpr int kToolCount = 12;
    // A tool's picture, and for Cut, Copy, Paste and Delete the disabled one; in the tools' order.
    using Pictures = std::array<std::pair<wxBitmap, wxBitmap>, kToolCount>;

    CRichEditorToolbar(wxWindow *host, CRichEditorView *view, const wxPoint &position, const wxSize &size,
                       const wxString &name);
    ~CRichEditorToolbar() override;

    // The first filling, with the owner's pictures.
    void SetupToolbar(const Pictures &pictures);
    // Fills the tool bar again from the current skin; false at the first missing picture.
    bool SetSkinToolbar();
    // The tools' states and the font size as the editor's selection and caret have them.
    void UpdateToolbarState();
    void UpdateFontSize();

    // Showing connects the tools' handlers, hiding disconnects them.
    bool Show(bool show = true) override;

    wxSpinCtrl *GetFontSizeControl() const { return m_fontSize; }

private:
    void AddFontSizeControl(const wxString &label, int labelWidth);
    void Connect(bool connect);
    void OnToolClicked(wxCommandEvent &event);
    void OnFontSizeChanged(wxSpinEvent &event);

    CRichEditorView *m_view;
    wxSpinCtrl *m_fontSize = nullptr;
    bool m_connected = false;
};
