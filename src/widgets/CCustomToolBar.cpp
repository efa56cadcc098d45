/*
 * Lays buttons out in two sizer groups and takes them over once they are handed in. The groups
 * must exist before a button can be added, which the constructor sees to when given a known
 * orientation. The two shorthand methods make the button object and leave the rest to AddButton,
 * which creates its window, sets its pictures and puts it in a group that FindButton later walks.
 * The paintable variant adds its own background and edge line.
 */
#include "widgets/CCustomToolBar.h"

#include "widgets/CCustomToolBarBtn.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>

CCustomToolBar::CCustomToolBar(wxWindow *parent, const wxString &name, int orientation)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, name)
{
    CreateLayout(orientation);
}

void CCustomToolBar::CreateLayout(int orientation)
{
    if (m_orientation != 0)
        return;
    if (orientation == Horizontal) {
        // The grid gives both cells the same width, and the second group is pushed to the right
        // end of its cell.
        auto *grid = new wxGridSizer(1, 2, 0, 0);
        SetSizer(grid);
        m_first = new wxBoxSizer(wxHORIZONTAL);
        m_second = new wxBoxSizer(wxHORIZONTAL);
        grid->Add(m_first, 0, 0);
        grid->Add(m_second, 0, wxALIGN_RIGHT);
    } else if (orientation == Vertical) {
        auto *column = new wxBoxSizer(wxVERTICAL);
        SetSizer(column);
        m_first = new wxBoxSizer(wxVERTICAL);
        m_second = new wxBoxSizer(wxVERTICAL);
        column->Add(m_first, 0, 0);
        column->AddStretchSpacer(1);
        column->Add(m_second, 0, wxALIGN_RIGHT);
    }
    // An unknown orientation builds no group and leaves m_orientation at 0, so a later call can
    // still lay the bar out.
    if (m_first)
        m_orientation = orientation;
    Fit();
}

CCustomToolBarBtn *CCustomToolBar::AddVerticalButton(const wxBitmap &picture, const wxString &label,
                                                     const wxBitmap &disabled, const wxBitmap &hover,
                                                     const wxSize &size, bool gradient)
{
    // Placement 2 counts only on a horizontal bar; a vertical one ignores it.
    return AddButton(picture, label, 2, disabled, hover, size, gradient, new MyVerticalButton);
}

CCustomToolBarBtn *CCustomToolBar::AddHorizontalButton(const wxBitmap &picture, const wxString &label,
                                                       const wxBitmap &disabled, const wxBitmap &hover,
                                                       const wxSize &size)
{
    return AddButton(picture, label, 0, disabled, hover, size, true, new MyHorizontalButton);
}

CCustomToolBarBtn *CCustomToolBar::AddButton(const wxBitmap &picture, const wxString &label, int placement,
                                             const wxBitmap &disabled, const wxBitmap &hover, const wxSize &size,
                                             bool gradient, CCustomToolBarBtn *button)
{
    if (!m_first || !button->Create(this, picture, label, size, "button")) {
        // Without groups Create is not even tried. An object that has no native window is deleted
        // directly; one that has a window must go through Destroy.
        if (button->GetHandle())
            button->Destroy();
        else
            delete button;
        return nullptr;
    }
    // These follow Create, which sets the gradient flag to true and would undo an earlier
    // SetGradient.
    button->SetBitmapDisabled(disabled);
    button->SetBitmapCurrent(hover);
    button->SetGradient(gradient);
    if (m_orientation == Horizontal) {
        if (placement == 0)
            m_first->Add(button, 0, 0, 0);
        else
            m_second->Add(button, 0, 0, 0); // the group itself sits at the right
        button->Lower();
    } else {
        m_first->Add(button, 0, 0, 0); // vertical tabs stack from the top in the order added
    }
    ++m_buttonCount;
    return button;
}

CCustomToolBarBtn *CCustomToolBar::FindButton(int id) const
{
    for (wxBoxSizer *group : {m_first, m_second}) {
        if (!group)
            continue;
        for (wxSizerItem *item : group->GetChildren()) {
            // An item without a window gives null here and is passed over.
            auto *button = dynamic_cast<CCustomToolBarBtn *>(item->GetWindow());
            if (button && button->GetId() == id)
                return button;
        }
    }
    return nullptr;
}

PaintableCustomToolBar::PaintableCustomToolBar(wxWindow *parent, const wxString &name, int orientation)
    : CCustomToolBar(parent, name, orientation)
{
    Bind(wxEVT_PAINT, &PaintableCustomToolBar::OnPaint, this);
}

void PaintableCustomToolBar::OnPaint(wxPaintEvent &)
{
    wxPaintDC dc(this);
    int w = 0, h = 0;
    GetSize(&w, &h);
    if (GetOrientation() == Horizontal) {
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.SetPen(*wxWHITE_PEN);
        dc.DrawRectangle(0, 0, w, h);
        dc.SetPen(wxPen(wxColour(157, 157, 157)));
        // With h = 40 the line takes row 39, the last one.
        dc.DrawLine(0, h - 1, w, h - 1);
    } else {
        dc.SetPen(wxPen(wxColour(157, 157, 157)));
        dc.DrawLine(w - 1, 0, w - 1, h - 2);
    }
}
