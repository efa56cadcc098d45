/*
 * Paints a button from its state and turns mouse events into a button command. Create,
 * SetPictures, mouse events, Enable and Show lead to RenderPlain, which draws the plain look into
 * m_cache; at paint time the virtual DrawButton copies that cache or, for the tabs, draws afresh
 * in DrawTab. PrepareDrawing has to run before RenderPlain, because it measures the button and
 * makes the cache. Both looks share the hover and pressed flags, but for a tab being disabled
 * means being selected.
 */
#include "widgets/CCustomToolBarBtn.h"

#include "foundation/ImageFit.h"
#include "widgets/PlainLook.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

namespace {
const wxColour kTabLine(157, 157, 157);
const wxColour kTabOpen(200, 200, 200);
}

// Only a request equal to wxDefaultSize as a whole is replaced. A picture 32 high then gives 68 by
// 55, no picture 68 by 23.
wxSize CCustomToolBarBtn::ButtonSize(const wxSize &requested, const wxBitmap &picture)
{
    if (requested != wxDefaultSize)
        return requested;
    return wxSize(kDefaultWidth, (picture.IsOk() ? picture.GetHeight() : 0) + kExtraHeight);
}

// With height 60, one line of 8, gap 4, no margins and a picture of 32, the label takes 12 and the
// top is (60 - 12 - 32) / 2 = 8. At height 40 the space left is -4, so the top is held at 0.
int CCustomToolBarBtn::ContentTop(int height, int lines, int labelSize, int gap, int bottomMargin, int topMargin,
                                  int pictureHeight)
{
    const int label = lines > 0 ? lines * labelSize + gap : 0;
    const int top = (height - label - bottomMargin - topMargin - pictureHeight) >> 1;
    return top > 0 ? top : 0;
}

int CCustomToolBarBtn::LabelLines(const wxString &label)
{
    return label.empty() ? 0 : 1 + int(label.Freq('\n'));
}

bool CCustomToolBarBtn::Create(wxWindow *parent, const wxBitmap &picture, const wxString &label, const wxSize &size,
                               const wxString &name)
{
    const wxSize actual = ButtonSize(size, picture);
    m_hovered = m_pressedFlag = false;
    m_gradient = true;
    m_topMargin = m_bottomMargin = 0;
    m_labelSize = 8;
    m_gap = 4;
    if (!wxControl::Create(parent, wxID_ANY, wxDefaultPosition, actual, wxBORDER_NONE, wxDefaultValidator, name))
        return false;
    // wxAutoBufferedPaintDC in OnPaint requires this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(actual);
    m_normal = picture;
    m_label = label;
    if (picture.IsOk())
        m_grey = wxBitmap(MakeGreyImage(picture.ConvertToImage()));
    m_font = wxFont(m_labelSize, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    PrepareDrawing();
    RenderPlain();

    Bind(wxEVT_PAINT, &CCustomToolBarBtn::OnPaint, this);
    for (auto type : {wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
        Bind(type, &CCustomToolBarBtn::OnMouse, this);
    return true;
}

void CCustomToolBarBtn::SetPictures(const wxBitmap &picture)
{
    // Hover, pressed and disabled pictures given earlier are dropped too. The layout is then
    // worked out again, as the new picture may differ in size.
    m_normal = m_disabled = m_hover = m_pressed = picture;
    m_grey = picture.IsOk() ? wxBitmap(MakeGreyImage(picture.ConvertToImage())) : wxBitmap();
    PrepareDrawing();
    RenderPlain();
    Refresh();
}

void CCustomToolBarBtn::PrepareDrawing()
{
    GetSize(&m_width, &m_height);
    const wxColour back = GetParent()->GetBackgroundColour();
    m_background = wxBrush(back);
    m_pictureWidth = m_normal.IsOk() ? m_normal.GetWidth() : 0;
    m_pictureHeight = m_normal.IsOk() ? m_normal.GetHeight() : 0;
    m_pictureX = (m_width - m_pictureWidth) >> 1;
    m_labelRect = wxRect(0, m_gap + m_topMargin + m_pictureHeight, m_width, m_labelSize);
    // The new bitmap has no defined content until RenderPlain fills it.
    m_cache = wxBitmap(m_width, m_height);
}

const wxBitmap &CCustomToolBarBtn::Picture(const wxBitmap &preferred) const
{
    return preferred.IsOk() ? preferred : m_normal;
}

void CCustomToolBarBtn::DrawPicture(wxDC &dc, const wxBitmap &picture, int x, int y) const
{
    if (picture.IsOk())
        dc.DrawBitmap(picture, x, y, true);
}

void CCustomToolBarBtn::RenderPlain()
{
    // Enable and Show can be called before Create has made the cache.
    if (!m_cache.IsOk())
        return;
    wxMemoryDC dc(m_cache);
    const bool active = m_hovered && IsEnabled();
    PlainLook::DrawFrame(dc, m_background.GetColour(), m_width, m_height, active, m_pressedFlag);
    const wxBitmap *picture = &m_normal;
    // A disabled button takes its own disabled picture, else the grey copy of the normal one.
    // Picture falls back to the normal one for a state left without.
    if (!IsEnabled())
        picture = m_disabled.IsOk() ? &m_disabled : &m_grey;
    else if (m_hovered)
        picture = m_pressedFlag ? &m_pressed : &m_hover;
    DrawPicture(dc, Picture(*picture), m_pictureX + (active && m_pressedFlag ? 1 : 0), m_topMargin);
    if (!m_label.empty()) {
        dc.SetFont(m_font);
        dc.SetTextForeground(PlainLook::TextColour(IsEnabled(), active && m_pressedFlag));
        dc.DrawLabel(m_label, m_labelRect, wxALIGN_CENTER);
    }
}

void CCustomToolBarBtn::DrawButton(wxDC &dc)
{
    if (m_cache.IsOk())
        dc.DrawBitmap(m_cache, 0, 0);
}

void CCustomToolBarBtn::OnPaint(wxPaintEvent &)
{
    wxAutoBufferedPaintDC dc(this);
    DrawButton(dc);
}

void CCustomToolBarBtn::OnMouse(wxMouseEvent &event)
{
    const wxEventType type = event.GetEventType();
    // Enter sets and leave clears: a lost event cannot leave the look inverted for good.
    if (type == wxEVT_ENTER_WINDOW)
        m_hovered = true;
    else if (type == wxEVT_LEAVE_WINDOW)
        m_hovered = m_pressedFlag = false;
    else if (type == wxEVT_LEFT_DOWN)
        m_pressedFlag = true;
    else if (type == wxEVT_LEFT_UP) {
        // A click needs a press that began here, no leave since, and a release inside the button:
        // after a press, a leave and a return, the release sends nothing.
        const bool click = m_pressedFlag && IsEnabled() && GetClientRect().Contains(event.GetPosition());
        // Cleared before the command goes out, so a handler already sees the button released. The
        // handler runs inside this call and the button is used again below, so it must not delete
        // the button.
        m_pressedFlag = false;
        if (click) {
            wxCommandEvent command(wxEVT_BUTTON, GetId());
            command.SetEventObject(this);
            ProcessWindowEvent(command);
        }
    }
    if (IsEnabled()) {
        RenderPlain();
        Refresh();
    }
    event.Skip();
}

bool CCustomToolBarBtn::Enable(bool enable)
{
    const bool result = wxControl::Enable(enable);
    RenderPlain();
    Refresh();
    return result;
}

bool CCustomToolBarBtn::Show(bool show)
{
    const bool changed = wxControl::Show(show);
    if (show && changed) {
        RenderPlain();
        Refresh();
    }
    return changed;
}

void CCustomToolBarBtn::Refresh(bool, const wxRect *)
{
    wxControl::Refresh(true, nullptr);
}

void CCustomToolBarBtn::DrawTab(wxDC &dc, bool vertical)
{
    const wxColour back = GetParent()->GetBackgroundColour();
    dc.SetBrush(wxBrush(back));
    dc.SetPen(wxPen(back));
    // The paint buffer may start with undefined content, so the whole tab is wiped first.
    dc.DrawRectangle(0, 0, m_width, m_height);
    const int lines = LabelLines(m_label);
    const int top = ContentTop(m_height, lines, m_labelSize, m_gap, m_bottomMargin, m_topMargin, m_pictureHeight);
    const int x = m_pictureX + (IsEnabled() && m_hovered && m_pressedFlag ? 1 : 0);
    // The roles are turned round: an enabled, unselected tab shows m_disabled, the selected one
    // m_hover, or m_pressed under the pointer.
    const wxBitmap *picture = &m_disabled;
    wxFont font = m_font;
    const int w = m_width, h = m_height;
    if (IsEnabled()) {
        // An ordinary tab: one line between it and the page.
        dc.SetPen(wxPen(kTabLine));
        if (vertical)
            dc.DrawLine(w - 1, 0, w - 1, h);
        else
            dc.DrawLine(0, h - 1, w, h - 1);
    } else {
        // The selected tab: framed on three sides and open toward its page.
        if (vertical && m_gradient)
            dc.GradientFillLinear(wxRect(0, 0, w, h), kTabOpen, *wxWHITE, wxRIGHT);
        if (!vertical) {
            const wxWindow *book = GetParent()->GetParent();
            // With wxUP the colour changes upward: the tab has the colour of the bar's parent at
            // its foot, where it meets the page, and white at the top.
            dc.GradientFillLinear(wxRect(0, 0, w, h), book ? book->GetBackgroundColour() : back, *wxWHITE, wxUP);
        }
        dc.SetPen(wxPen(kTabLine));
        dc.DrawLine(0, 0, w, 0);
        dc.DrawLine(0, 0, 0, h - 1);
        if (vertical)
            dc.DrawLine(0, h - 1, w, h - 1);
        else
            dc.DrawLine(w - 1, 0, w - 1, h - 1);
        // Drawn after the frame, so that the side toward the page keeps this lighter colour in its
        // corners too.
        dc.SetPen(wxPen(kTabOpen));
        if (vertical)
            dc.DrawLine(w - 1, 0, w - 1, h);
        else
            dc.DrawLine(0, h - 1, w, h - 1);
        // The local font is a copy, so m_font stays at normal weight for the next paint.
        font.SetWeight(wxFONTWEIGHT_BOLD);
        picture = m_hovered ? &m_pressed : &m_hover;
    }
    DrawPicture(dc, Picture(*picture), x, top + m_topMargin);
    if (!m_label.empty()) {
        dc.SetFont(font);
        dc.SetTextForeground(*wxBLACK);
        // The label moves with the picture: top 8, picture 32 and gap 4 put it at 44. Further
        // lines run on below the rectangle, as the text is aligned to its top.
        dc.DrawLabel(m_label, wxRect(0, m_gap + m_topMargin + top + m_pictureHeight, w, m_labelSize),
                     wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP);
    }
}

void MyVerticalButton::DrawButton(wxDC &dc)
{
    DrawTab(dc, true);
}

void MyHorizontalButton::DrawButton(wxDC &dc)
{
    DrawTab(dc, false);
}
