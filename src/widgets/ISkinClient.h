#pragma once
// A window that takes its pictures by file name from the skin manager: it names the files it
// needs and receives a map from file name to decoded picture whenever the skin changes.
#include <wx/bitmap.h>
#include <wx/string.h>

#include <map>
#include <vector>

using SkinImageMap = std::map<wxString, wxBitmap>;

class ISkinClient
{
public:
    ISkinClient() = default;
    ISkinClient(const ISkinClient &) = delete;
    ISkinClient &operator=(const ISkinClient &) = delete;

    // Forgets the pictures and the registration.
    virtual void ResetSkin();
    // The new pictures, already stored as the client's own map: refresh what the client shows.
    virtual void OnSkinImagesChanged(const SkinImageMap &images) = 0;
    // Appends the file names the client needs; false refuses the registration.
    virtual bool GetSkinImageNames(std::vector<wxString> &names) = 0;

    // False when not registered or the client did not ask for that name; picture is then untouched.
    bool GetSkinBitmap(const wxString &name, wxBitmap &picture) const;
    // The stored picture itself, valid until the client's map is next replaced.
    bool GetSkinBitmapPtr(const wxString &name, const wxBitmap *&picture) const;
    bool GetSkinClientId(int &number) const;

    bool IsSkinRegistered() const { return m_registered; }

protected:
    // Not virtual: a client is never deleted through this interface.
    ~ISkinClient() { ResetSkin(); }

private:
    friend class SkinManager;
    bool m_registered = false;
    int m_number = -1;
    SkinImageMap m_images;
};
