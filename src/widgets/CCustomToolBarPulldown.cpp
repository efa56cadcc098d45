/*
 * Draws a two-part button into a bitmap and turns mouse presses and releases into queued button
 * commands. Mouse events and Enable change the state, Render redraws the whole face into m_cache
 * from it, and a paint event just copies that bitmap to the window. The constructor works out the
 * geometry before the first Render, and OnMouse tests the same m_splitX the drawing uses.
 */
#include "widgets/CCustomToolBarPulldown.h"

#include "foundation/ImageFit.h"
#include "widgets/CCustomToolBarBtn.h"
#include "widgets/PlainLook.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

namespace {
// An invalid picture gives an invalid bitmap, since it cannot be converted to an image; Render
// tests IsOk before drawing either one.
wxBitmap Grey(const wxBitmap &picture)
{
    return picture.IsOk() ? wxBitmap(MakeGreyImage(picture.ConvertToImage())) : wxBitmap();
}
}

CCustomToolBarPulldown::CCustomToolBarPulldown(wxWindow *parent, wxWindowID id, const wxBitmap &picture,
                                               const wxBitmap &arrow, const wxString &label, wxWindowID arrowId,
                                               const wxSize &size)
    : m_picture(picture), m_grey(Grey(picture)), m_arrow(arrow), m_greyArrow(Grey(arrow)), m_label(label),
      m_arrowId(arrowId)
{
    wxSize actual = CCustomToolBarBtn::ButtonSize(size, picture);
    // Only the default size is widened; a size given by the caller must already have room for the
    // arrow. By default the width is 68 + 16 = 84, so m_splitX is 68 and a 32-wide picture starts
    // at (68 - 32) >> 1 = 18.
    if (size == wxDefaultSize)
        actual.IncBy(kArrowSide, 0);
    Create(parent, id, wxDefaultPosition, actual, wxBORDER_NONE, "pulldown");
    // wxAutoBufferedPaintDC in OnPaint requires this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(actual);
    m_splitX = actual.GetWidth() - kArrowSide;
    m_pictureX = (m_splitX - (picture.IsOk() ? picture.GetWidth() : 0)) >> 1;
    m_font = wxFont(m_labelHeight, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    m_cache = wxBitmap(actual.GetWidth(), actual.GetHeight());
    Render();
    Bind(wxEVT_PAINT, &CCustomToolBarPulldown::OnPaint, this);
    for (auto type : {wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
        Bind(type, &CCustomToolBarPulldown::OnMouse, this);
}

void CCustomToolBarPulldown::Render()
{
    wxMemoryDC dc(m_cache);
    const int width = m_cache.GetWidth(), height = m_cache.GetHeight();
    const bool enabled = IsEnabled();
    const bool active = m_hovered && enabled;
    PlainLook::DrawFrame(dc, GetParent()->GetBackgroundColour(), width, height, active, m_pressed, m_splitX);
    // Only the picture moves by a pixel when pressed; arrow and label keep their places.
    const int shift = active && m_pressed ? 1 : 0;
    const wxBitmap &picture = enabled ? m_picture : m_grey;
    const wxBitmap &arrow = enabled ? m_arrow : m_greyArrow;
    if (picture.IsOk())
        dc.DrawBitmap(picture, m_pictureX + shift, m_pictureTop, true);
    if (arrow.IsOk())
        dc.DrawBitmap(arrow, m_splitX + (width - m_splitX - kArrowSide) / 2, (height - kArrowSide) / 2, true);
    if (!m_label.empty()) {
        dc.SetFont(m_font);
        dc.SetTextForeground(PlainLook::TextColour(enabled, active && m_pressed));
        const int pictureHeight = m_picture.IsOk() ? m_picture.GetHeight() : 0;
        dc.DrawLabel(m_label, wxRect(0, pictureHeight + m_gap + m_pictureTop, m_splitX, m_labelHeight), wxALIGN_CENTER);
    }
}

void CCustomToolBarPulldown::DrawButton(wxDC &dc)
{
    dc.DrawBitmap(m_cache, 0, 0);
}

void CCustomToolBarPulldown::OnPaint(wxPaintEvent &event)
{
    wxAutoBufferedPaintDC dc(this);
    DrawButton(dc);
    event.Skip();
}

void CCustomToolBarPulldown::Send(wxWindowID id)
{
    // QueueEvent takes ownership of the event, and the parent handles it from the event loop after
    // OnMouse has returned.
    auto *click = new wxCommandEvent(wxEVT_BUTTON, id);
    click->SetEventObject(this);
    GetParent()->GetEventHandler()->QueueEvent(click);
}

void CCustomToolBarPulldown::OnMouse(wxMouseEvent &event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_ENTER_WINDOW) {
        m_hovered = true;
    } else if (type == wxEVT_LEAVE_WINDOW) {
        m_hovered = false;
    } else if (type == wxEVT_LEFT_DOWN) {
        m_pressed = true;
        // The arrow part acts on the press and drops m_pressed at once, so Render does not show it
        // held down. The release over that part then sends nothing, which keeps it to one command
        // a click. A position equal to m_splitX belongs to the picture part.
        if (event.GetX() > m_splitX) {
            Send(m_arrowId);
            m_pressed = false;
        }
    } else if (type == wxEVT_LEFT_UP) {
        m_pressed = false;
        if (event.GetX() <= m_splitX)
            Send(GetId());
    }
    // Render must come before the repaint, which shows only what the cache holds.
    Render();
    Refresh();
    event.Skip();
}

bool CCustomToolBarPulldown::Enable(bool enable)
{
    // The base class goes first because Render asks IsEnabled which pictures to draw.
    const bool result = wxPanel::Enable(enable);
    Render();
    return result;
}
