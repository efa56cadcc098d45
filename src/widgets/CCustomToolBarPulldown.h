#pragma once
// A split tool-bar item: a picture part that sends a button command with the item's id, and an
// arrow part at its right that sends one with the arrow's id (to open a menu). Drawn like the
// plain button, with a divider between the parts under the mouse.
#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/panel.h>

class CCustomToolBarPulldown : public wxPanel
{
public:
    static constexpr int kArrowSide = 16;

    // Default size: 68 wide for the picture part plus the arrow part, the picture's height plus 23 high.
    CCustomToolBarPulldown(wxWindow *parent, wxWindowID id, const wxBitmap &picture, const wxBitmap &arrow,
                           const wxString &label, wxWindowID arrowId, const wxSize &size = wxDefaultSize);

    bool Enable(bool enable = true) override;
    virtual void DrawButton(wxDC &dc);

    int GetSplitX() const { return m_splitX; }
    bool IsHovered() const { return m_hovered; }

private:
    void Render();
    void OnPaint(wxPaintEvent &event);
    void OnMouse(wxMouseEvent &event);
    void Send(wxWindowID id);

    wxBitmap m_picture, m_grey, m_arrow, m_greyArrow, m_cache;
    wxString m_label;
    wxFont m_font;
    wxWindowID m_arrowId;
    int m_splitX = 0;
    int m_pictureX = 0;
    int m_pictureTop = 0;
    int m_labelHeight = 8;
    int m_gap = 4;
    bool m_hovered = false;
    bool m_pressed = false;
};
