/*
 * Remembers between runs which picture file was made from which source, kind and box, so that an
 * unchanged picture need not be made again. Load fills m_old from a tab-separated file, or from
 * memory when that file is untouched; during the run Find, Carry and Note collect entries in
 * m_used, and Save stores them. Load has to come first, as it clears both maps and sets the path
 * that Save writes to. Sources and made files are judged by size and time, not by their contents.
 */
#include "site/PictureLedger.h"

#include "foundation/RegularFile.h"
#include "foundation/TabbedLines.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// The order of these ten fields is the one Load reads by index, so a change here needs the same
// change there.
std::string Line(const wxString &base, const PictureLedger::Entry &e)
{
    using TabbedLines::Field;
    const auto number = [](int64_t value) { return std::to_string(value); };
    return Field(base) + "\t" + Field(e.source.path) + "\t" + number(e.source.size) + "\t" + number(e.source.time) +
           "\t" + char(e.kind) + "\t" + number(e.box.GetWidth()) + "\t" + number(e.box.GetHeight()) + "\t" +
           Field(e.file) + "\t" + number(e.fileSize) + "\t" + number(e.fileTime) + "\n";
}

} // namespace

bool PictureLedger::Describe(const wxString &path, Source &source)
{
    source.path = path;
    return RegularFileStamp(path, source.size, source.time);
}

void PictureLedger::Load(const wxString &path)
{
    m_path = path;
    m_old.clear();
    m_used.clear();
    int64_t size = -1, time = 0;
    // The remembered entries count only while the file still has the size and time noted when they
    // were stored; a change by anyone else makes Load read it again.
    const bool remembered = !path.empty() && path == m_rememberedPath && RegularFileStamp(path, size, time) &&
                            size == m_rememberedSize && time == m_rememberedTime;
    // The entries are moved out below, so they can serve one Load only. The path stays empty until
    // Remember sets it again.
    m_rememberedPath.clear();
    m_fromMemory = remembered;
    if (remembered) {
        m_old = std::move(m_remembered);
        m_remembered.clear();
        return;
    }
    m_remembered.clear();
    using namespace TabbedLines;
    Read(path, [this](const std::vector<std::string> &f) {
        Entry e;
        int64_t width = 0, height = 0;
        // The field count is tested first, which makes the indexes after it valid.
        if (f.size() != 10 || f[4].size() != 1 || !Number(f[2], e.source.size) || !Number(f[3], e.source.time) ||
            !Number(f[5], width) || !Number(f[6], height) || !Number(f[8], e.fileSize) || !Number(f[9], e.fileTime))
            return; // a damaged line only costs its picture being made again
        e.source.path = Text(f[1]);
        e.kind = f[4][0];
        e.box = wxSize(int(width), int(height));
        e.file = Text(f[7]);
        // When a base occurs on two lines, the later line wins.
        m_old[Text(f[0])] = std::move(e);
    });
}

bool PictureLedger::Save(bool keepUnused)
{
    if (m_path.empty())
        return true;
    // A run that found every picture as the file lists them changes nothing in it.
    if (m_used == m_old) {
        // Nothing is written here, so the file keeps its time and its stamp can be taken as it is.
        Remember(std::move(m_old));
        m_old.clear();
        return true;
    }
    std::map<wxString, Entry> kept = m_used;
    if (keepUnused)
        kept.insert(m_old.begin(), m_old.end()); // the run's own entries win
    std::string bytes;
    for (const auto &[base, entry] : kept)
        bytes += Line(base, entry);
    // After a failed store nothing is remembered, so the next Load goes back to the file.
    if (!TabbedLines::Store(m_path, bytes))
        return false;
    Remember(std::move(kept));
    return true;
}

void PictureLedger::Remember(std::map<wxString, Entry> entries)
{
    // The stamp must be taken after the file is written. If that fails, the path is not set and
    // the entries are dropped.
    if (!RegularFileStamp(m_path, m_rememberedSize, m_rememberedTime))
        return;
    m_rememberedPath = m_path;
    m_remembered = std::move(entries);
}

bool PictureLedger::Find(const wxString &folder, wxString base, const Source &source, wxChar kind, const wxSize &box,
                         wxString &file)
{
    // This run's entries come before the loaded ones, which also saves looking at the picture file
    // again.
    if (Used(base, source, kind, box, file))
        return true;
    const Entry *kept = Kept(folder, base, source, kind, box);
    if (!kept)
        return false;
    file = kept->file;
    Keep(base, *kept);
    return true;
}

bool PictureLedger::Used(const wxString &base, const Source &source, wxChar kind, const wxSize &box,
                         wxString &file) const
{
    // Looked at or made earlier in this run: its file was checked then.
    const auto checked = m_used.find(base);
    if (checked == m_used.end() || !checked->second.Matches(source, kind, box))
        return false;
    file = checked->second.file;
    return true;
}

const PictureLedger::Entry *PictureLedger::Kept(const wxString &folder, const wxString &base, const Source &source,
                                                wxChar kind, const wxSize &box) const
{
    // An entry with an empty file name has no file to check and is good as it stands. Otherwise a
    // made file that is gone, or whose size or time differs, makes the entry useless.
    const Entry *e = Recorded(base, source, kind, box);
    int64_t size = 0, time = 0;
    if (!e || (!e->file.empty() &&
               (!RegularFileStamp(folder + e->file, size, time) || size != e->fileSize || time != e->fileTime)))
        return nullptr;
    return e;
}

const PictureLedger::Entry *PictureLedger::Recorded(const wxString &base, const Source &source, wxChar kind,
                                                    const wxSize &box) const
{
    // The pointer leads into m_old and holds only while that entry stays there.
    const auto known = m_old.find(base);
    return known == m_old.end() || !known->second.Matches(source, kind, box) ? nullptr : &known->second;
}

void PictureLedger::Carry(const std::vector<const wxString *> &bases)
{
    for (const wxString *base : bases) {
        // The entry is moved without copying. A base that is not on offer is skipped, and one
        // already in m_used keeps its present entry.
        auto entry = m_offered.extract(*base);
        if (!entry.empty())
            m_used.insert(std::move(entry));
    }
}

void PictureLedger::Note(const wxString &folder, const wxString &base, const Source &source, wxChar kind,
                         const wxSize &box, const wxString &file)
{
    Entry e;
    e.source = source;
    e.kind = kind;
    e.box = box;
    e.file = file;
    // If the new file cannot be stamped, an earlier entry for the base is removed too, so that
    // Find does not answer with it later in the run.
    if (!file.empty() && !RegularFileStamp(folder + file, e.fileSize, e.fileTime)) {
        m_used.erase(base);
        return;
    }
    m_used[base] = e;
}
