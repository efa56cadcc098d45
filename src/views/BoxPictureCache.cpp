/*
 * Answers requests for box-sized pictures from memory. Picture builds a key from a stat of the
 * file, returns the map's entry on a hit, and otherwise runs Decode, Fit and Store. Keep enters by
 * Store as well, with a picture already fitted. The map and the use list change together, since
 * each entry holds an iterator to its own key in the list.
 */
#include "views/BoxPictureCache.h"

#include "foundation/ImageFit.h"
#include "foundation/StoredPicture.h"

#include <sys/stat.h>

namespace {
size_t BytesOf(const wxImage &image)
{
    // Three bytes of RGB a pixel: 200 by 100 counts as 60000.
    return size_t(image.GetWidth()) * size_t(image.GetHeight()) * 3;
}
}

BoxPictureCache &BoxPictureCache::Get()
{
    static BoxPictureCache cache;
    return cache;
}

bool BoxPictureCache::KeyOf(const wxString &path, const wxSize &box, Key &key)
{
    struct stat info;
    if (path.empty() || ::stat(path.utf8_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // Nanoseconds are kept so that a file rewritten within the same second still gets a new key.
    const int64_t stamp = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    key = Key(path, int64_t(info.st_size), stamp, box.GetWidth(), box.GetHeight());
    return true;
}

bool BoxPictureCache::Fit(const wxImage &picture, const wxSize &box, wxImage &fitted)
{
    if (!picture.IsOk())
        return false;
    wxPoint topLeft, bottomRight;
    return ScaleImageToFit(PaintMaskWhite(picture), box.GetWidth(), box.GetHeight(), topLeft, bottomRight, *wxWHITE,
                           true, wxIMAGE_QUALITY_HIGH, fitted);
}

bool BoxPictureCache::Decode(const wxString &path, wxImage &picture)
{
    ++m_decodes;
    return LoadPictureFile(path, picture);
}

bool BoxPictureCache::Picture(const wxString &path, const wxSize &box, wxImage &fitted)
{
    Key key;
    if (!KeyOf(path, box, key))
        return false;
    const auto found = m_entries.find(key);
    if (found != m_entries.end()) {
        // Splicing moves the list node itself, so the iterator stored in the entry stays valid.
        m_uses.splice(m_uses.begin(), m_uses, found->second.use);
        fitted = found->second.fitted;
        return true;
    }
    wxImage picture, result;
    if (!Decode(path, picture) || !Fit(picture, box, result))
        return false;
    Store(key, result);
    fitted = result;
    return true;
}

void BoxPictureCache::Keep(const wxString &path, const wxSize &box, const wxImage &fitted)
{
    Key key;
    if (fitted.IsOk() && KeyOf(path, box, key) && !m_entries.count(key))
        Store(key, fitted);
}

// The key must not be in the map yet: a second push would leave two list nodes for one entry.
// Picture and Keep both check first.
void BoxPictureCache::Store(const Key &key, const wxImage &fitted)
{
    m_uses.push_front(key);
    m_entries[key] = Entry{fitted, m_uses.begin()};
    m_bytes += BytesOf(fitted);
    // The newest picture stays even when it alone passes the budget.
    while (m_bytes > kBudgetBytes && m_uses.size() > 1) {
        const auto oldest = m_entries.find(m_uses.back());
        m_bytes -= BytesOf(oldest->second.fitted);
        m_entries.erase(oldest);
        m_uses.pop_back();
    }
}

void BoxPictureCache::Clear()
{
    m_entries.clear();
    m_uses.clear();
    m_bytes = 0;
    m_decodes = 0;
}
