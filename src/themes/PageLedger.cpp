/*
 * Remembers from one run to the next which inputs a page was written from and the size and time of
 * its file. Load comes first, as it sets the paths and fills m_old; Keeps and Note then build
 * m_run. Save writes m_run alone, so a page neither kept nor noted drops out of the record.
 */
#include "themes/PageLedger.h"

#include "foundation/OutputTree.h"
#include "foundation/RegularFile.h"
#include "foundation/TabbedLines.h"

#include <wx/filename.h>

#include <vector>

void PageLedger::Load(const wxString &path, const wxString &output)
{
    m_path = path;
    m_output = wxFileName::DirName(output).GetPathWithSep();
    m_old.clear();
    m_run.clear();
    if (path.empty())
        return;
    using namespace TabbedLines;
    Read(path, [this](const std::vector<std::string> &f) {
        Entry e;
        if (f.size() != 4 || !Number(f[2], e.size) || !Number(f[3], e.time))
            return; // a damaged line only costs its page being written again
        e.digest = f[1];
        m_old[Text(f[0])] = e;
    });
}

bool PageLedger::Keeps(const wxString &file, const std::string &digest)
{
    const auto known = m_old.find(file);
    if (known == m_old.end() || known->second.digest != digest)
        return false;
    int64_t size = 0, time = 0;
    const wxString path = m_output + file;
    // A page changed or removed since the last run fails here and is written again.
    if (!RegularFileStamp(path, size, time) || size != known->second.size || time != known->second.time)
        return false;
    m_run[file] = known->second;
    OutputTree::Made(path);
    return true;
}

void PageLedger::Note(const wxString &file, const std::string &digest)
{
    Entry e;
    e.digest = digest;
    // The stamp is read from the finished file, so Note has to follow the writing.
    if (m_path.empty() || !RegularFileStamp(m_output + file, e.size, e.time))
        return;
    m_run[file] = e;
}

bool PageLedger::Save() const
{
    if (m_path.empty())
        return true;
    std::string bytes;
    // The field order must match what Load reads: name, digest, size, time.
    for (const auto &[file, e] : m_run)
        bytes += TabbedLines::Field(file) + "\t" + e.digest + "\t" + std::to_string(e.size) + "\t" +
                 std::to_string(e.time) + "\n";
    return TabbedLines::Store(m_path, bytes);
}
