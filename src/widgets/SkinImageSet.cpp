/*
 * Lists a skin's pictures as unset map slots and fills each slot through the shared archive on
 * demand. The archive must therefore still be open when a picture is first asked for.
 */
#include "widgets/SkinImageSet.h"

#include "widgets/SkinArchive.h"

bool SkinImageSet::Load(const wxString &skinName)
{
    Clear();
    SkinArchive *archive = SkinArchive::GetInstance();
    std::vector<wxString> names;
    if (!archive->ListSkinImages(skinName, names))
        return false;
    // The listing matches substrings, so names found only in other folders are dropped here by the
    // exact path test.
    for (const wxString &name : names)
        if (archive->HasSkinImage(skinName, name))
            m_images.emplace(name, std::nullopt);
    m_name = skinName;
    m_loaded = true;
    return true;
}

bool SkinImageSet::HasImage(const wxString &fileName) const
{
    return m_loaded && m_images.count(fileName) > 0;
}

bool SkinImageSet::GetImage(const wxString &fileName, wxBitmap &picture) const
{
    if (!m_loaded)
        return false;
    auto it = m_images.find(fileName);
    if (it == m_images.end())
        return false;
    if (!it->second) {
        wxBitmap decoded;
        if (!SkinArchive::GetInstance()->LoadSkinImage(m_name, fileName, decoded))
            return false;
        // An undecodable picture is stored as well, so it is not read again.
        it->second = decoded;
    }
    picture = *it->second;
    return true;
}

void SkinImageSet::Clear()
{
    if (!m_loaded)
        return;
    m_images.clear();
    m_loaded = false;
}
