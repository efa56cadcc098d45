#pragma once
// The formatting tool bar above a rich-text editor: cut, copy, paste, delete, bold, italic,
// underline and text colour; beside it two small bars of its own, one of links, raw HTML and spell
// checking, one of the font size in pixels. The owner places the three in a row, going on in the
// next row when the row is too short (GetBars), so that every tool shows. The tools' states are
// read and set through this bar whichever bar holds them.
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

    // Showing connects the tools' handlers, hiding disconnects them; the other bars go along.
    bool Show(bool show = true) override;
    bool SetBackgroundColour(const wxColour &colour) override;
    void EnableTool(int id, bool enable) override;
    void ToggleTool(int id, bool toggle) override;
    bool GetToolState(int id) const override;

    wxSpinCtrl *GetFontSizeControl() const { return m_fontSize; }
    // The bar of links, raw HTML and spell checking, and the bar of the font size's label and box:
    // siblings of this bar in the same host.
    wxToolBar *GetLinkBar() const { return m_linkBar; }
    wxToolBar *GetFontSizeBar() const { return m_sizeBar; }
    // The three bars in the order they are placed.
    std::array<wxToolBar *, 3> GetBars() { return {this, m_linkBar, m_sizeBar}; }

private:
    void AddFontSizeControl(const wxString &label);
    // The bar that holds the tool: this one or the link bar.
    wxToolBar *BarOf(int id) const;
    void Connect(bool connect);
    void OnToolClicked(wxCommandEvent &event);
    void OnFontSizeChanged(wxSpinEvent &event);

    CRichEditorView *m_view;
    wxToolBar *m_linkBar;
    wxToolBar *m_sizeBar;
    wxSpinCtrl *m_fontSize = nullptr;
    bool m_connected = false;
};
