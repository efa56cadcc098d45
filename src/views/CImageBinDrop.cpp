/*
 * Passes a picture box dropped on the bin to its owner as text, along with the pointer's entering
 * and leaving, through plain callbacks that run only while the owner pointer is set.
 */
#include "views/CImageBinDrop.h"

#include "foundation/TraceReturn.h"
#include "views/PictureDragData.h"

CImageBinDrop::CImageBinDrop(DropCallback drop, Callback enter, Callback leave, void *data)
    : wxDropTarget(new PictureDragData), m_drop(drop), m_enter(enter), m_leave(leave), m_data(data)
{
    // The base class owns the data object; m_text is a typed view of it, which GetData fills
    // before OnData reads it.
    m_text = static_cast<PictureDragData *>(GetDataObject());
}

CImageBinDrop::~CImageBinDrop() = default;

wxDragResult CImageBinDrop::OnEnter(wxCoord, wxCoord, wxDragResult def)
{
    if (m_enter && m_data)
        m_enter(m_data);
    return def;
}

void CImageBinDrop::OnLeave()
{
    if (m_leave && m_data)
        m_leave(m_data);
}

wxDragResult CImageBinDrop::OnData(wxCoord x, wxCoord y, wxDragResult def)
{
    if (!GetData())
        return wxDragNone;
    return OnDropText(x, y, m_text->GetText()) ? def : wxDragNone;
}

bool CImageBinDrop::OnDropText(wxCoord, wxCoord, const wxString &text)
{
    WL_TRACE_ENTRY();
    if (text.empty() || !m_drop || !m_data)
        WL_RETURN(false, "");
    m_drop(m_data, text);
    WL_RETURN(true, "");
}
