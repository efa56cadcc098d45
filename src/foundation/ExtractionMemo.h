#pragma once
// What the last extraction of some folders of an archive into a generated store left, so that the
// next run need not read the archive again when nothing can have changed since: the same archive
// file (its device, inode, size and times), and each file and folder it wrote or found right still
// the same entry, a file with one name and no link. What the kernel cannot tell apart is left out:
// an entry whose times lie within a few seconds of its noting, or after it, might still change
// within the file system's time step unseen, so it is trusted only once a later run has noted it
// again. Any thread; one extraction per key at a time.
#include <wx/string.h>

#include <ctime>
#include <string>
#include <vector>

class ExtractionMemo
{
public:
    // True when the archive and every target noted under the key are as they were noted, the
    // targets' files then noted as made by the run in progress (OutputTree::Made).
    static bool Take(const std::string &key, const wxString &archive);
    // Notes what an extraction that succeeded left: its target files and folders. A target or an
    // archive that cannot be looked at forgets the key.
    static void Note(const std::string &key, const wxString &archive, const std::vector<wxString> &files,
                     const std::vector<wxString> &folders);
    // The clock that tells how long ago an entry last changed (seconds of the system's time).
    static void SetClock(time_t (*now)());
};
