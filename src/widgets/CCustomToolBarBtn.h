#pragma once
// A tool-bar button whose every state (normal, hover, pressed, disabled) is painted by the
// program from its pictures, label and fixed colours. A native GTK button cannot be drawn by its
// owner, so the button is a window of its own that paints itself and, when clicked, sends a
// button command with its window id, as a native button does.
//
// The plain look is rendered into a cached picture at each change of state and copied when
// painting; the tab looks (derived classes) draw on every paint.
#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/control.h>
#include <wx/font.h>

class CCustomToolBarBtn : public wxControl
{
public:
    static constexpr int kDefaultWidth = 68;
    static constexpr int kExtraHeight = 23;

    CCustomToolBarBtn() = default;
    bool Create(wxWindow *parent, const wxBitmap &picture, const wxString &label, const wxSize &size,
                const wxString &name = "button");

    // The size a button takes: the given one, or 68 wide and the picture's height plus 23 high.
    static wxSize ButtonSize(const wxSize &requested, const wxBitmap &picture);
    // Where a tab's content starts: centred in the height, never above the top.
    static int ContentTop(int height, int lines, int labelSize, int gap, int bottomMargin, int topMargin,
                          int pictureHeight);
    // Lines of a label: none when empty, else one more than its line feeds.
    static int LabelLines(const wxString &label);

    // One picture for every state, shown at once.
    void SetPictures(const wxBitmap &picture);
    const wxBitmap &GetNormalBitmap() const { return m_normal; }
    void SetBitmapDisabled(const wxBitmap &picture) { m_disabled = picture; }
    void SetBitmapCurrent(const wxBitmap &picture) { m_hover = picture; }
    void SetBitmapPressed(const wxBitmap &picture) { m_pressed = picture; }
    void SetGradient(bool gradient) { m_gradient = gradient; }

    // Stores the label only; it shows at the next change of state.
    void SetLabel(const wxString &label) override { m_label = label; }
    wxString GetLabel() const override { return m_label; }
    bool Enable(bool enable = true) override;
    bool Show(bool show = true) override;
    // Always the whole button, background included.
    void Refresh(bool eraseBackground = true, const wxRect *rect = nullptr) override;

    bool IsHovered() const { return m_hovered; }
    bool IsPressed() const { return m_pressedFlag; }

    virtual void DrawButton(wxDC &dc);

protected:
    // The picture for a state, falling back to the normal picture when it has none.
    const wxBitmap &Picture(const wxBitmap &preferred) const;
    void DrawPicture(wxDC &dc, const wxBitmap &picture, int x, int y) const;
    // The tab looks: an enabled tab is an ordinary one, a disabled tab the selected one, open
    // toward its page (at the right of a vertical tab, below a horizontal one).
    void DrawTab(wxDC &dc, bool vertical);

    wxBitmap m_normal, m_disabled, m_hover, m_pressed, m_grey;
    wxString m_label;
    wxFont m_font;
    int m_topMargin = 0;
    int m_bottomMargin = 0;
    int m_labelSize = 8;
    int m_gap = 4;
    bool m_gradient = true;
    bool m_hovered = false;
    bool m_pressedFlag = false;
    int m_width = 0, m_height = 0;
    int m_pictureWidth = 0, m_pictureHeight = 0, m_pictureX = 0;

private:
    void PrepareDrawing();
    void RenderPlain();
    void OnPaint(wxPaintEvent &event);
    void OnMouse(wxMouseEvent &event);

    wxBrush m_background;
    wxRect m_labelRect;
    wxBitmap m_cache;
};

// One cell of a tab column at the left of a page area; a disabled tab is the selected one.
class MyVerticalButton : public CCustomToolBarBtn
{
public:
    void DrawButton(wxDC &dc) override;
};

// One cell of a tab row above a page area; a disabled tab is the selected one.
class MyHorizontalButton : public CCustomToolBarBtn
{
public:
    void DrawButton(wxDC &dc) override;
};
