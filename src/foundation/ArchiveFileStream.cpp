/*
 * Takes the length once from the open file; if opening fails, it stays wxInvalidOffset.
 */
#include "foundation/ArchiveFileStream.h"

#include <sys/stat.h>

#include <cstdio>

ArchiveFileStream::ArchiveFileStream(const wxString &path) : wxFFileInputStream(path)
{
    struct stat info;
    if (IsOk() && ::fstat(::fileno(GetFile()->fp()), &info) == 0)
        m_length = wxFileOffset(info.st_size);
}
