#pragma once
// A window that takes its pictures by file name from the skin manager: it names the files it
// needs and is told whenever the skin changes; each picture is decoded when the client first asks
// for it.
#include <wx/bitmap.h>
#include <wx/string.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

using SkinImageMap = std::map<wxString, wxBitmap>;
// Decodes the named picture of the client's skin; set by the skin manager.
using SkinImageSource = std::function<bool(const wxString &name, wxBitmap &picture)>;

class ISkinClient
{
public:
    ISkinClient() = default;
    ISkinClient(const ISkinClient &) = delete;
    ISkinClient &operator=(const ISkinClient &) = delete;

    // Forgets the pictures and the registration.
    virtual void ResetSkin();
    // The skin changed: refresh what the client shows.
    virtual void OnSkinImagesChanged() = 0;
    // Appends the file names the client needs; false refuses the registration.
    virtual bool GetSkinImageNames(std::vector<wxString> &names) = 0;

    // False when not registered or the client did not ask for that name; picture is then untouched.
    bool GetSkinBitmap(const wxString &name, wxBitmap &picture) const;
    // The stored picture itself, valid until the skin next changes.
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
    std::set<wxString> m_names;
    SkinImageSource m_source;
    // The pictures asked for so far.
    mutable SkinImageMap m_images;
};
