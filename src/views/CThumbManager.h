#pragma once
// The row of five picture boxes of the detail panel: the large box of the main picture (position
// 0) and four small boxes below it. It fills the boxes, moves pictures between them and reports
// loaded pictures and new orders to its owner. A box without a picture of the user's shows the
// default picture of its position.
#include "foundation/ImageRecord.h"

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <vector>

class CImageProduct;
class wxWindow;

class CThumbManager
{
public:
    static constexpr int kBaseId = 16000;
    static constexpr int kBoxes = 5;
    // (data, full-size image, shown bitmap, picture path, position)
    using LoadedCallback = void (*)(void *data, const wxImage &full, const wxBitmap &shown, const wxString &path,
                                    int position);
    using OrderCallback = void (*)(void *data, const std::vector<CImageProduct *> &boxes);

    CThumbManager(wxWindow *parent, const wxBitmap &defaultLarge, const wxBitmap &defaultSmall,
                  LoadedCallback loaded, OrderCallback order, void *data, const wxPoint &position);
    ~CThumbManager();
    CThumbManager(const CThumbManager &) = delete;
    CThumbManager &operator=(const CThumbManager &) = delete;

    bool ShowThumbs(bool show);
    bool SetAllImages(const std::vector<ImageRecord> &images);
    bool GetAllImages(std::vector<ImageRecord> &images) const;
    bool SetImage(int position, const wxString &path, const wxImage &image, bool set);
    bool GetImage(int position, wxString &path, bool &set, wxImage &image) const;
    bool SetDefaultImages(const wxBitmap &large, const wxBitmap &small);
    bool GetDefaultImages(std::vector<ImageRecord> &images) const;
    bool GetDefaultMainImage(ImageRecord &image) const;
    // What the two calls above give for a row whose defaults are these pictures.
    static std::vector<ImageRecord> DefaultImages(const wxBitmap &large, const wxBitmap &small);
    static ImageRecord DefaultMainImage(const wxBitmap &large);
    // Moves the picture at source to target; those between shift one place towards source.
    bool Rearrange(int target, int source);

    static void OnDropImage(void *data, const wxString &text, int targetId);
    static void OnImageLoaded(void *data, const wxImage &full, const wxString &path, int boxId);

    const std::vector<CImageProduct *> &GetBoxes() const { return m_boxes; }

private:
    const wxBitmap &DefaultOf(int position) const { return position == 0 ? m_defaultLarge : m_defaultSmall; }
    bool CheckPositions(int target, int source) const;
    // Shows the box's own picture (from its file) or the default of its place.
    void ShowState(int position, const wxString &path, bool set);

    bool m_bInitialized = false;
    wxWindow *m_parent;
    int m_baseId = kBaseId;
    std::vector<CImageProduct *> m_boxes;
    wxBitmap m_defaultLarge;
    wxBitmap m_defaultSmall;
    LoadedCallback m_loaded;
    OrderCallback m_order;
    void *m_data;
};
