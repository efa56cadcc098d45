#pragma once
// A file read as a zip archive. The zip reader asks its stream for the length before every seek,
// which a plain file stream answers by seeking to the end and back, dropping what it had read
// ahead: reading an archive's directory cost a few system calls and a reread per entry. This one
// answers with the length the file had when it was opened.
#include <wx/wfstream.h>

class ArchiveFileStream : public wxFFileInputStream
{
public:
    explicit ArchiveFileStream(const wxString &path);

    wxFileOffset GetLength() const override { return m_length; }

private:
    wxFileOffset m_length = wxInvalidOffset;
};
