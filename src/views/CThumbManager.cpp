/*
 * Shows a product's pictures in one large box with a row of small ones below, and lets them change
 * places. A box's index in m_boxes is its position, and its window id is m_baseId plus that
 * position, which is how the static callbacks find the box a drop or a load refers to. Rearranging
 * leaves the windows where they are and moves only their paths and loaded flags, after which the
 * affected boxes are drawn again. Loads and new orders are passed to the owner through the two
 * callbacks given to the constructor. Without a parent window no boxes exist, and the methods that
 * need them return false.
 */
#include "views/CThumbManager.h"

#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "views/CImageProduct.h"

#include <algorithm>

CThumbManager::CThumbManager(wxWindow *parent, const wxBitmap &defaultLarge, const wxBitmap &defaultSmall,
                             LoadedCallback loaded, OrderCallback order, void *data, const wxPoint &position)
    : m_parent(parent), m_defaultLarge(defaultLarge), m_defaultSmall(defaultSmall), m_loaded(loaded), m_order(order),
      m_data(data)
{
    WL_TRACE_ENTRY();
    if (!parent) {
        WL_TRACE_RETURN(WL_FAILED, "CThumbManager::CThumbManager() : Error on calling to create");
        return;
    }
    // The large box takes position 0. The small ones are 56 wide at steps of 64, which leaves gaps
    // of 8, and start 256 down, 8 below the large box. For a row at (10, 10) they stand at y 266
    // and x 10, 74, 138 and so on.
    m_boxes.push_back(new CImageProduct(parent, m_baseId, position, wxSize(248, 248), defaultLarge, this, this));
    for (int i = 0; i < kBoxes - 1; ++i)
        m_boxes.push_back(new CImageProduct(parent, m_baseId + 1 + i, wxPoint(position.x + 64 * i, position.y + 256),
                                            wxSize(56, 56), defaultSmall, this, this));
    m_bInitialized = true;
    WL_TRACE_RETURN(WL_OK, "");
}

// The boxes are child windows, which wxWidgets destroys along with their parent, so nothing is
// deleted here. The pointers in m_boxes must not be used after the parent is gone.
CThumbManager::~CThumbManager() = default;

bool CThumbManager::ShowThumbs(bool show)
{
    if (!m_bInitialized)
        return false;
    // Starts at 1, so the large box keeps its visibility.
    for (int i = 1; i < kBoxes; ++i)
        m_boxes[i]->Show(show);
    return true;
}

// Draws a box from its state: the file at path when set, otherwise the default for that position,
// with the path cleared. The position is not checked here, so callers must pass a valid one.
void CThumbManager::ShowState(int position, const wxString &path, bool set)
{
    CImageProduct *box = m_boxes[position];
    box->SetPicturePath(set ? path : wxString(), set);
    if (set)
        box->ShowPictureFile(path);
    else
        box->SetImage(DefaultOf(position));
}

bool CThumbManager::SetAllImages(const std::vector<ImageRecord> &images)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CThumbManager::SetAllImages -> The Object is not initialized");
    // A shorter list leaves the remaining boxes as they are, and surplus records are ignored.
    for (size_t i = 0; i < images.size() && i < m_boxes.size(); ++i)
        ShowState(int(i), images[i].full, images[i].isset);
    WL_RETURN(true, "");
}

bool CThumbManager::GetAllImages(std::vector<ImageRecord> &images) const
{
    // Emptied before the check, so a failed call does not leave old records with the caller.
    images.clear();
    if (!m_bInitialized)
        return false;
    for (CImageProduct *box : m_boxes) {
        ImageRecord record;
        wxBitmap shown;
        box->GetImage(shown);
        record.image = shown.IsOk() ? shown.ConvertToImage() : wxImage();
        box->GetPath(record.full);
        box->IsLoaded(record.isset);
        images.push_back(record);
    }
    return true;
}

// Takes a picture already in memory, where ShowState has the box show a file. With set false the
// image is ignored and the default is drawn.
bool CThumbManager::SetImage(int position, const wxString &path, const wxImage &image, bool set)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CThumbManager::SetBitmapThumbnail : CThumbmanager not initialized");
    if (position < 0 || position >= int(m_boxes.size()))
        WL_RETURN(false, "CThumbManager::SetBitmapThumbnail : Vector position not correct");
    CImageProduct *box = m_boxes[position];
    box->SetPicturePath(path, set);
    if (set)
        box->SetImage(image);
    else
        box->SetImage(DefaultOf(position));
    WL_RETURN(true, "");
}

// Returns the box's original picture, whereas GetAllImages returns the one on show. On failure the
// caller's variables are left untouched.
bool CThumbManager::GetImage(int position, wxString &path, bool &set, wxImage &image) const
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CThumbManager::SetBitmapThumbnail : CThumbmanager not initialized");
    if (position < 0 || position >= int(m_boxes.size()))
        WL_RETURN(false, "CThumbManager::SetBitmapThumbnail : Vector position not correct");
    m_boxes[position]->GetPath(path);
    m_boxes[position]->IsLoaded(set);
    m_boxes[position]->GetOriginalImage(image);
    WL_RETURN(true, "");
}

// Only stores the pictures; a box already showing an old default keeps it until its state is next
// set.
bool CThumbManager::SetDefaultImages(const wxBitmap &large, const wxBitmap &small)
{
    m_defaultLarge = large;
    m_defaultSmall = small;
    return true;
}

std::vector<ImageRecord> CThumbManager::DefaultImages(const wxBitmap &large, const wxBitmap &small)
{
    std::vector<ImageRecord> images(kBoxes);
    for (int i = 0; i < kBoxes; ++i) {
        const wxBitmap &picture = i == 0 ? large : small;
        // An invalid bitmap must not be converted, so it gives an empty image.
        images[i].image = picture.IsOk() ? picture.ConvertToImage() : wxImage();
    }
    return images;
}

ImageRecord CThumbManager::DefaultMainImage(const wxBitmap &large)
{
    ImageRecord image;
    image.image = large.IsOk() ? large.ConvertToImage() : wxImage();
    return image;
}

bool CThumbManager::GetDefaultImages(std::vector<ImageRecord> &images) const
{
    images = DefaultImages(m_defaultLarge, m_defaultSmall);
    return true;
}

bool CThumbManager::GetDefaultMainImage(ImageRecord &image) const
{
    image = DefaultMainImage(m_defaultLarge);
    return true;
}

// Dropping a picture on its own box is refused as well, so it causes no redraw and no report of a
// new order.
bool CThumbManager::CheckPositions(int target, int source) const
{
    WL_TRACE_ENTRY();
    if (target < 0 || target >= kBoxes)
        WL_RETURN(false, "CThumbManager::OnDropImage : Vector position of index target not correct");
    if (source < 0 || source >= kBoxes)
        WL_RETURN(false, "CThumbManager::OnDropImage : Vector position of index Source not correct");
    if (source == target)
        WL_RETURN(false, "CThumbManager::OnDropImage : Vector position of source and target is the same");
    WL_RETURN(true, "");
}

bool CThumbManager::Rearrange(int target, int source)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CThumbManager::Rearrange : CThumbmanager not initialized");
    if (!CheckPositions(target, source))
        WL_RETURN(false, "");
    // Pictures move by their files: each is shown again from the fitted pictures kept for the
    // new box size, so a move decodes a file at most once per box size.
    std::vector<std::pair<wxString, bool>> states(kBoxes);
    for (int p = 0; p < kBoxes; ++p) {
        m_boxes[p]->GetPath(states[p].first);
        m_boxes[p]->IsLoaded(states[p].second);
    }
    // The moved state is saved, the ones between shift one place towards the gap, and the saved
    // one lands on the target. For A B C, moving 2 to 0 gives C A B, and moving 0 to 2 gives B C
    // A.
    const auto moved = states[source];
    const int step = source > target ? -1 : 1;
    for (int p = source; p != target; p += step)
        states[p] = states[p + step];
    states[target] = moved;
    const int low = std::min(source, target), high = std::max(source, target);
    // Positions outside this range have kept their state, so they are not drawn again.
    for (int p = low; p <= high; ++p)
        ShowState(p, states[p].first, states[p].second);
    // Reported last, because the receiver may read the boxes back, as the detail panel does
    // through GetAllImages.
    if (m_order && m_data)
        m_order(m_data, m_boxes);
    WL_RETURN(true, "");
}

void CThumbManager::OnDropImage(void *data, const wxString &text, int targetId)
{
    auto *row = static_cast<CThumbManager *>(data);
    if (!row)
        return;
    long number = 0;
    // A text that does not begin with a number reads as 0.
    wxString digits;
    // Reads the leading digits only, ten at most, so "12abc" counts as 12.
    for (wxUniChar c : text) {
        if (c < '0' || c > '9' || digits.length() > 9)
            break;
        digits += c;
    }
    if (!digits.empty())
        digits.ToLong(&number);
    const int target = targetId - row->m_baseId;
    const int source = int(number) - row->m_baseId;
    if (row->CheckPositions(target, source))
        row->Rearrange(target, source);
}

// Adds the picture the box now shows to the full one and hands both to the owner, with the box id
// turned into a position. An id outside the row is ignored.
void CThumbManager::OnImageLoaded(void *data, const wxImage &full, const wxString &path, int boxId)
{
    auto *row = static_cast<CThumbManager *>(data);
    if (!row)
        return;
    const int position = boxId - row->m_baseId;
    if (position < 0 || position >= int(row->m_boxes.size()))
        return;
    wxBitmap shown;
    row->m_boxes[position]->GetImage(shown);
    if (row->m_loaded && row->m_data)
        row->m_loaded(row->m_data, full, shown, path, position);
}
