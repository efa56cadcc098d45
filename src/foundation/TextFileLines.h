#pragma once
// Text files read and changed line by line, in the file's own encoding: the byte-order mark's,
// else UTF-8 when the bytes are valid UTF-8, else Latin-1.
#include <wx/string.h>

#include <vector>

// The lines without their ends (CR LF, LF or CR); none when the file cannot be read.
std::vector<wxString> ReadTextFileLines(const wxString &path);

// Inserts one line, keeping every line's own line end. The line goes before line number index
// (from 0; the line count appends) with a CR LF end. The file is replaced whole; false, with the
// file untouched, when it cannot be read or written or when index lies beyond the end.
bool InsertLineInTextFile(const wxString &path, const wxString &line, size_t index);
