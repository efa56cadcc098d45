/*
 * Takes what is dropped on a picture box in either of two formats and turns both into the same
 * callback, which names a source box and the target box. The composite data object notes which
 * format arrived, and Deliver picks the handler by it. Dropped files are first loaded into the
 * last box and then reported as if that box had been dragged here.
 */
#include "views/CMultiDragNDrop.h"

#include "foundation/TraceReturn.h"
#include "views/CImageProduct.h"
#include "views/CThumbManager.h"
#include "views/PictureDragData.h"

CMultiDragNDrop::CMultiDragNDrop(DropCallback callback, void *data, int targetId, CImageProduct *owner)
    : m_text(new PictureDragData), m_files(new wxFileDataObject), m_callback(callback), m_data(data),
      m_targetId(targetId), m_owner(owner)
{
    // The composite owns both parts and the drop target owns the composite, so the two member
    // pointers must not be deleted. The picture format is the preferred one.
    auto *composite = new wxDataObjectComposite;
    composite->Add(m_text, true);
    composite->Add(m_files);
    SetDataObject(composite);
}

CMultiDragNDrop::~CMultiDragNDrop() = default;

wxDragResult CMultiDragNDrop::OnData(wxCoord x, wxCoord y, wxDragResult def)
{
    return GetData() ? Deliver(x, y, def) : wxDragNone;
}

wxDragResult CMultiDragNDrop::Deliver(wxCoord x, wxCoord y, wxDragResult)
{
    auto *composite = static_cast<wxDataObjectComposite *>(GetDataObject());
    const wxDataFormat format = composite->GetReceivedFormat();
    bool taken = false;
    if (format == PictureDragData::Format())
        taken = OnDropText(x, y, m_text->GetText());
    else if (format == wxDF_FILENAME)
        taken = OnDropFiles(x, y, m_files->GetFilenames());
    return taken ? wxDragCopy : wxDragNone;
}

bool CMultiDragNDrop::OnDropText(wxCoord, wxCoord, const wxString &text)
{
    WL_TRACE_ENTRY();
    if (text.empty() || !m_callback || !m_data)
        WL_RETURN(false, "");
    m_callback(m_data, text, m_targetId);
    WL_RETURN(true, "");
}

bool CMultiDragNDrop::OnDropFiles(wxCoord, wxCoord, const wxArrayString &files)
{
    WL_TRACE_ENTRY();
    if (files.empty() || !m_data)
        WL_RETURN(false, "");
    const std::vector<CImageProduct *> boxes = static_cast<CThumbManager *>(m_data)->GetBoxes();
    const int count = int(files.size());
    const int target = m_targetId - CThumbManager::kBaseId;
    const int last = CThumbManager::kBoxes - 1;
    // Files are taken from the end of the list, so the first one is reported last. At target 3 of
    // 5 boxes there is room for two: of a, b, c, d first d and then c are loaded, and a and b are
    // left out.
    for (int i = 0; target >= 0 && i < count && i < int(boxes.size()) && target + i < CThumbManager::kBoxes; ++i) {
        if (boxes[last]->LoadImageFromPath(files[count - 1 - i]) && m_callback)
            m_callback(m_data, wxString::Format("%d", CThumbManager::kBaseId + last), m_targetId);
    }
    WL_RETURN(true, "");
}
