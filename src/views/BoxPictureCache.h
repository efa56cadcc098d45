#pragma once
// Picture files fitted into the picture boxes, kept by file (path, size, modification time) and
// box size, so that showing a product again or moving its pictures between boxes does not decode
// the files again. Least recently used pictures go first once the kept pixels pass a budget.
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <cstdint>
#include <list>
#include <map>
#include <tuple>

class BoxPictureCache
{
public:
    static BoxPictureCache &Get();

    // The file's picture fitted into the box; false (fitted untouched) when the file is not a
    // readable picture. Decodes only when the file as it is now was not fitted to that size yet.
    bool Picture(const wxString &path, const wxSize &box, wxImage &fitted);
    // Keeps a picture just read from the file, fitted for the box.
    void Keep(const wxString &path, const wxSize &box, const wxImage &fitted);

    // The picture with white where its mask colour was, reduced to the box when larger, centred
    // on a white box-sized canvas.
    static bool Fit(const wxImage &picture, const wxSize &box, wxImage &fitted);
    // Reads a picture file through the program's safe loader, counting the decodes.
    bool Decode(const wxString &path, wxImage &picture);

    long Decodes() const { return m_decodes; }
    void Clear();

private:
    using Key = std::tuple<wxString, int64_t, int64_t, int, int>;
    struct Entry
    {
        wxImage fitted;
        std::list<Key>::iterator use;
    };
    static bool KeyOf(const wxString &path, const wxSize &box, Key &key);
    void Store(const Key &key, const wxImage &fitted);

    static constexpr size_t kBudgetBytes = 96u * 1024 * 1024;
    std::map<Key, Entry> m_entries;
    std::list<Key> m_uses; // most recent first
    size_t m_bytes = 0;
    long m_decodes = 0;
};
