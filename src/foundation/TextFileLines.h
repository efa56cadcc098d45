#pragma once
// Inserts one line into a text file, keeping the file's own encoding and every line's own line end.
#include <wx/string.h>

// The line goes before line number index (from 0; the line count appends) with a CR LF end. The
// encoding is the byte-order mark's, else UTF-8 when the bytes are valid UTF-8, else Latin-1. The
// file is replaced whole; false, with the file untouched, when it cannot be read or written or
// when index lies beyond the end.
bool InsertLineInTextFile(const wxString &path, const wxString &line, size_t index);
