#include "widgets/SkinImageSet.h"

#include "widgets/SkinArchive.h"

bool SkinImageSet::Load(const wxString &skinName)
{
    Clear();
    SkinArchive *archive = SkinArchive::GetInstance();
    std::vector<wxString> names;
    if (!archive->ListSkinImages(skinName, names))
        return false;
    for (const wxString &name : names) {
        // A name listed twice (an entry of a subfolder) reads the same entry: decode it once.
        if (m_images.count(name))
            continue;
        wxBitmap picture;
        if (archive->LoadSkinImage(skinName, name, picture))
            m_images[name] = picture;
    }
    m_name = skinName;
    m_loaded = true;
    return true;
}

bool SkinImageSet::GetImage(const wxString &fileName, wxBitmap &picture) const
{
    if (!m_loaded)
        return false;
    auto it = m_images.find(fileName);
    if (it == m_images.end())
        return false;
    picture = it->second;
    return true;
}

void SkinImageSet::Clear()
{
    if (!m_loaded)
        return;
    m_images.clear();
    m_loaded = false;
}
