#pragma once
// What the pictures of a kept store were made from, kept in a file beside the store: for each
// picture file (by its name without extension) the source it was made from (path, size and time),
// the kind and box it was made for and the file it gave (its size and time). A later run whose
// source, box and file are all still the same keeps the file instead of decoding, scaling and
// encoding it again.
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class PictureLedger
{
public:
    // A source file as the file system describes it; the placeholder is a source too.
    struct Source
    {
        wxString path;
        int64_t size = -1;
        int64_t time = 0; // nanoseconds
        bool operator==(const Source &other) const
        {
            return path == other.path && size == other.size && time == other.time;
        }
    };
    struct Entry
    {
        Source source;
        wxChar kind = 'T'; // 'F' full size, 'T' thumbnail
        wxSize box;
        wxString file; // with its extension; empty when the source gave no picture
        int64_t fileSize = -1;
        int64_t fileTime = 0;
        bool Matches(const Source &from, wxChar madeAs, const wxSize &madeFor) const
        {
            return source == from && kind == madeAs && box == madeFor;
        }
        bool operator==(const Entry &other) const
        {
            return source == other.source && kind == other.kind && box == other.box && file == other.file &&
                   fileSize == other.fileSize && fileTime == other.fileTime;
        }
    };

    // Reads the ledger's file; a missing or unreadable one is an empty ledger. A file that is
    // still as the last run left it is not read again: its entries are still in memory.
    void Load(const wxString &path);
    // Whether the last Load found the file as this ledger last left it: what the last run used or
    // made is then exactly what the file holds for those names.
    bool FromMemory() const { return m_fromMemory; }
    // Writes the entries that the run used or made, and those of earlier runs when asked, unless
    // the file holds them already.
    bool Save(bool keepUnused);

    // The source's description; false when it is no regular file.
    static bool Describe(const wxString &path, Source &source);

    // The file made earlier for the base name from this source, kind and box, still as it was
    // left in the folder (with a trailing separator); false when it must be made again. An
    // empty file means the source gave no picture. The base name is a copy: a caller may pass
    // the same string for it and the file, which then becomes the file's name.
    bool Find(const wxString &folder, wxString base, const Source &source, wxChar kind, const wxSize &box,
              wxString &file);
    // Find's first look: what this run already used or made for the base name from this source,
    // kind and box.
    bool Used(const wxString &base, const Source &source, wxChar kind, const wxSize &box, wxString &file) const;
    // Find's second look: the entry an earlier run left for the base name from this source, kind
    // and box, its file still as it was left in the folder; nullptr when the file must be made
    // again. It reads only what Load read, so threads may ask at once while nothing is noted.
    const Entry *Kept(const wxString &folder, const wxString &base, const Source &source, wxChar kind,
                      const wxSize &box) const;
    // Kept's first half: that entry whatever its file is like now, for a caller that knows the
    // file's size and time already.
    const Entry *Recorded(const wxString &base, const Source &source, wxChar kind, const wxSize &box) const;
    // Takes an entry that Kept gave as this run's own, as Find does.
    void Keep(const wxString &base, const Entry &entry) { m_used[base] = entry; }
    // Gives up what the run used or made, for the caller to free; Load starts without it.
    std::map<wxString, Entry> ReleaseUsed() { return std::exchange(m_used, {}); }
    // What the last run used or made, offered to this one when the file is FromMemory: Carry takes
    // names' entries over as this run's own without copying them. Offered only reads, so threads
    // may ask at once while nothing is carried or noted.
    void Offer(std::map<wxString, Entry> last) { m_offered = std::move(last); }
    bool Offered(const wxString &base) const { return m_offered.count(base) != 0; }
    void Carry(const std::vector<const wxString *> &bases);
    // Gives up what was offered and not carried, for the caller to free.
    std::map<wxString, Entry> ReleaseOffered() { return std::exchange(m_offered, {}); }
    // Notes what the run made for the base name (file in the folder, empty when no picture).
    void Note(const wxString &folder, const wxString &base, const Source &source, wxChar kind, const wxSize &box,
              const wxString &file);
    // Drops what is known of the base name: its file is made again next time.
    void Forget(const wxString &base) { m_used.erase(base); }

private:
    // Keeps the entries as the file now holds them, for the next Load.
    void Remember(std::map<wxString, Entry> entries);

    wxString m_path;
    std::map<wxString, Entry> m_old;
    std::map<wxString, Entry> m_used;
    std::map<wxString, Entry> m_offered;
    bool m_fromMemory = false;
    // What the file at m_rememberedPath held when it had this size and time.
    wxString m_rememberedPath;
    int64_t m_rememberedSize = -1;
    int64_t m_rememberedTime = 0;
    std::map<wxString, Entry> m_remembered;
};
