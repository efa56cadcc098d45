/*
 * Serves pictures from a cache for each client that fills on request: a name the client registered
 * is decoded through m_source once and then kept. Every lookup fails until the client is
 * registered, and ResetSkin returns it to that state.
 */
#include "widgets/ISkinClient.h"

void ISkinClient::ResetSkin()
{
    m_images.clear();
    m_names.clear();
    m_source = nullptr;
    m_number = -1;
    m_registered = false;
}

bool ISkinClient::GetSkinBitmap(const wxString &name, wxBitmap &picture) const
{
    const wxBitmap *stored = nullptr;
    if (!GetSkinBitmapPtr(name, stored))
        return false;
    picture = *stored;
    return true;
}

bool ISkinClient::GetSkinBitmapPtr(const wxString &name, const wxBitmap *&picture) const
{
    if (!m_registered)
        return false;
    auto it = m_images.find(name);
    if (it == m_images.end()) {
        wxBitmap decoded;
        // A failed decoding is not stored, so the next request tries again.
        if (!m_names.count(name) || !m_source || !m_source(name, decoded))
            return false;
        it = m_images.emplace(name, decoded).first;
    }
    // Map entries do not move when others are added, so the pointer survives later lookups.
    picture = &it->second;
    return true;
}

bool ISkinClient::GetSkinClientId(int &number) const
{
    if (!m_registered)
        return false;
    number = m_number;
    return true;
}
