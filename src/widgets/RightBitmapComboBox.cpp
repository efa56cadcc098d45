/*
 * Keeps a list of pictures beside the combo's own items and draws both. SetItemBitmap fills that
 * list and, in a read-only combo, widens the custom paint area; a width above zero is also what
 * turns on the narrow highlight in OnDrawBackground. Clearing and deleting items change the
 * pictures in step, since the two are matched by index alone.
 */
#include "widgets/RightBitmapComboBox.h"

#include <wx/dc.h>
#include <wx/settings.h>

namespace {
// Space between the picture and the right edge.
constexpr int kPictureMargin = 4;
constexpr int kTextIndent = 5;
}

RightBitmapComboBox::RightBitmapComboBox(wxWindow *parent, wxWindowID id, const wxString &value,
                                         const wxArrayString &choices, long style, const wxString &name)
    : wxOwnerDrawnComboBox(parent, id, value, wxDefaultPosition, wxDefaultSize, choices, style, wxDefaultValidator,
                           name)
{
}

void RightBitmapComboBox::SetItemBitmap(unsigned int item, const wxBitmap &picture)
{
    if (item >= GetCount())
        return;
    if (m_pictures.size() <= item)
        m_pictures.resize(item + 1);
    m_pictures[item] = picture;
    // The width only grows, to that of the widest picture set so far; removing a picture does not
    // shrink it.
    if (picture.IsOk() && HasFlag(wxCB_READONLY) && GetCustomPaintWidth() < picture.GetWidth())
        SetCustomPaintWidth(picture.GetWidth());
    Refresh();
}

wxBitmap RightBitmapComboBox::GetItemBitmap(unsigned int item) const
{
    return item < m_pictures.size() ? m_pictures[item] : wxNullBitmap;
}

void RightBitmapComboBox::DoClear()
{
    m_pictures.clear();
    wxOwnerDrawnComboBox::DoClear();
}

void RightBitmapComboBox::DoDeleteOneItem(unsigned int item)
{
    // Erasing moves the later pictures down one place along with their items. An item past the end
    // of the vector has no picture to erase.
    if (item < m_pictures.size())
        m_pictures.erase(m_pictures.begin() + item);
    wxOwnerDrawnComboBox::DoDeleteOneItem(item);
}

void RightBitmapComboBox::OnDrawItem(wxDC &dc, const wxRect &rect, int item, int flags) const
{
    if (item < 0)
        return;
    // Over an editable combo's own text field only the picture is drawn.
    const bool drawText = !(flags & wxODCB_PAINTING_CONTROL) || HasFlag(wxCB_READONLY);
    const wxBitmap picture = GetItemBitmap(unsigned(item));
    // In a rectangle at x 0, 200 wide and 20 high, a 16 by 16 picture is drawn at x 180, two
    // pixels below the top.
    if (picture.IsOk())
        dc.DrawBitmap(picture, rect.x + rect.width - picture.GetWidth() - kPictureMargin,
                      rect.y + (rect.height - picture.GetHeight()) / 2, true);
    if (drawText)
        dc.DrawText(GetString(unsigned(item)), rect.x + kTextIndent, rect.y + (rect.height - dc.GetCharHeight()) / 2);
}

void RightBitmapComboBox::OnDrawBackground(wxDC &dc, const wxRect &rect, int item, int flags) const
{
    // The toolkit paints the background of unselected items, of no item, and of combos without a
    // custom paint area.
    if (GetCustomPaintWidth() == 0 || !(flags & wxODCB_PAINTING_SELECTED) || item < 0) {
        wxOwnerDrawnComboBox::OnDrawBackground(dc, rect, item, flags);
        return;
    }
    const wxCoord textWidth = dc.GetTextExtent(GetString(unsigned(item))).GetWidth();
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    // OnDrawItem sets no text colour itself, so the one chosen here is what its text is drawn in.
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    dc.SetPen(wxPen(highlight));
    dc.SetBrush(wxBrush(highlight));
    // For a text 60 pixels wide the box runs from x + 2 to x + 72 and the text from x + 5 to x +
    // 65.
    dc.DrawRectangle(rect.x + 2, rect.y + 1, textWidth + 2 * kTextIndent, rect.height - 2);
}
