#pragma once
// One file of a synchronisation list, and the list itself.
#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

struct SyncFileEntry
{
    // Relative to the listed folder, "/" between folders, no leading "/".
    wxString filename;
    uint64_t filesize = 0;
    // Informative only: it takes no part in the comparison.
    wxDateTime modification;
    // CRC-32 of the content as unsigned decimal text; empty when the file could not be read, which
    // never compares equal.
    wxString hash;
};

using SyncFileList = std::vector<SyncFileEntry>;
