#pragma once
// One skin decoded: every picture of the skin's folder by file name.
#include "widgets/ISkinClient.h"

class SkinImageSet
{
public:
    // Decodes every picture listed for the skin; a name listed twice keeps the later picture.
    // True also when the skin has no picture at all.
    bool Load(const wxString &skinName);
    bool GetImage(const wxString &fileName, wxBitmap &picture) const;
    void Clear();

    bool IsLoaded() const { return m_loaded; }
    bool IsEmpty() const { return m_images.empty(); }
    const wxString &GetName() const { return m_name; }

private:
    bool m_loaded = false;
    SkinImageMap m_images;
    wxString m_name;
};
