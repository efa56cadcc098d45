#pragma once
// One skin's pictures by file name: listed at once, each decoded from the archive when first asked
// for and kept. Most pictures are drawn only by what the user opens later, so start-up decodes
// only those it shows.
#include <wx/bitmap.h>
#include <wx/string.h>

#include <map>
#include <optional>

class SkinImageSet
{
public:
    // Lists every picture of the skin's folder, decoding none; a name listed twice is one picture.
    // True also when the skin has no picture at all.
    bool Load(const wxString &skinName);
    // Whether the skin has that picture; decodes nothing.
    bool HasImage(const wxString &fileName) const;
    // The picture, decoded on the first ask; bytes that do not decode give an empty picture.
    bool GetImage(const wxString &fileName, wxBitmap &picture) const;
    void Clear();

    bool IsLoaded() const { return m_loaded; }
    bool IsEmpty() const { return m_images.empty(); }
    const wxString &GetName() const { return m_name; }

private:
    bool m_loaded = false;
    // Every picture of the skin, empty until first asked for.
    mutable std::map<wxString, std::optional<wxBitmap>> m_images;
    wxString m_name;
};
