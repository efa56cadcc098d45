#pragma once
// A borderless panel of painted buttons in two groups: the second group sits at the right end of
// a horizontal bar or at the bottom of a vertical one. The bar never loads pictures: callers hand
// every picture in.
#include <wx/panel.h>

class CCustomToolBarBtn;
class wxBoxSizer;

class CCustomToolBar : public wxPanel
{
public:
    enum { Horizontal = 1, Vertical = 2 };

    CCustomToolBar(wxWindow *parent, const wxString &name, int orientation);

    // Builds the groups once; nothing when the bar has an orientation already.
    void CreateLayout(int orientation);
    // A vertical tab stacked below the others.
    CCustomToolBarBtn *AddVerticalButton(const wxBitmap &picture, const wxString &label, const wxBitmap &disabled,
                                         const wxBitmap &hover, const wxSize &size, bool gradient);
    // A horizontal tab appended to the first group.
    CCustomToolBarBtn *AddHorizontalButton(const wxBitmap &picture, const wxString &label, const wxBitmap &disabled,
                                           const wxBitmap &hover, const wxSize &size);
    // Creates and places the given (not yet created) button; placement 0 is the first group of a
    // horizontal bar, anything else the second. Null, the button destroyed, when creation fails.
    CCustomToolBarBtn *AddButton(const wxBitmap &picture, const wxString &label, int placement,
                                 const wxBitmap &disabled, const wxBitmap &hover, const wxSize &size, bool gradient,
                                 CCustomToolBarBtn *button);
    // The first button with the id, the first group searched before the second.
    CCustomToolBarBtn *FindButton(int id) const;

    int GetOrientation() const { return m_orientation; }
    int GetButtonCount() const { return m_buttonCount; }

private:
    wxBoxSizer *m_first = nullptr;
    wxBoxSizer *m_second = nullptr;
    int m_orientation = 0;
    int m_buttonCount = 0;
};

// The bar the tool-bar book uses: a white horizontal bar with a line under it, or a vertical bar
// with a line at its right.
class PaintableCustomToolBar : public CCustomToolBar
{
public:
    PaintableCustomToolBar(wxWindow *parent, const wxString &name, int orientation);

private:
    void OnPaint(wxPaintEvent &event);
};
