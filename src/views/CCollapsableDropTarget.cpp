/*
 * Turns a dragged tile's text back into two ids and hands them to the list window with the drop
 * point. While the pointer moves, OnEnter and OnDragOver answer from Accepts alone; on release wx
 * calls OnDrop and, if that agrees, OnData, which fetches the bytes and passes them to DropText.
 * DropText asks Accepts again before it parses the text and calls the drop callback.
 */
#include "views/CCollapsableDropTarget.h"

#include <climits>

namespace {
bool ReadNumber(const wxString &text, int &value)
{
    // Ten digits at most keep the sum within a long long, so 9999999999 is read without overflow
    // and then refused by the INT_MAX test. On failure the value is left untouched.
    if (text.empty() || text.length() > 10)
        return false;
    long long number = 0;
    for (wxUniChar c : text) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
    }
    if (number > INT_MAX)
        return false;
    value = int(number);
    return true;
}
}

CCollapsableDropTarget::CCollapsableDropTarget(DropCallback drop, AcceptCallback accept, void *userData)
    : wxDropTarget(new wxCustomDataObject(ProductFormat())), m_drop(drop), m_accept(accept), m_userData(userData)
{
}

const wxDataFormat &CCollapsableDropTarget::ProductFormat()
{
    static const wxDataFormat format("application/x-wareloom-product");
    return format;
}

wxString CCollapsableDropTarget::MakeDragText(int categoryId, int productId)
{
    return wxString::Format("%d-%d", categoryId, productId);
}

bool CCollapsableDropTarget::ParseDragText(const wxString &text, int &first, int &second)
{
    // The split is at the first dash: "12-34" gives 12 and 34, while "-5-3" has an empty left part
    // and "1-2-3" a dash in its right part, so both fail.
    const int dash = text.Find('-');
    int a = 0, b = 0;
    if (dash == wxNOT_FOUND || !ReadNumber(text.Left(dash), a) || !ReadNumber(text.Mid(dash + 1), b))
        return false;
    first = a;
    second = b;
    return true;
}

bool CCollapsableDropTarget::Accepts(wxCoord x, wxCoord y) const
{
    return m_drop && m_accept && m_userData && m_accept(m_userData, x, y);
}

wxDragResult CCollapsableDropTarget::OnEnter(wxCoord x, wxCoord y, wxDragResult def)
{
    return OnDragOver(x, y, def);
}

wxDragResult CCollapsableDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult def)
{
    return Accepts(x, y) ? def : wxDragNone;
}

bool CCollapsableDropTarget::OnDrop(wxCoord x, wxCoord y)
{
    return Accepts(x, y);
}

wxDragResult CCollapsableDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult def)
{
    if (!GetData())
        return wxDragNone;
    auto *data = static_cast<wxCustomDataObject *>(GetDataObject());
    const wxString text = wxString::FromUTF8(static_cast<const char *>(data->GetData()), data->GetSize());
    return DropText(x, y, text) ? def : wxDragNone;
}

bool CCollapsableDropTarget::DropText(wxCoord x, wxCoord y, const wxString &text)
{
    int first = 0, second = 0;
    if (!Accepts(x, y) || !ParseDragText(text, first, second))
        return false;
    m_drop(m_userData, first, second, x, y);
    return true;
}
