#pragma once
// The installer's configuration "vtunpack.cfg" beside its executable: one data line of four
// values split at ";", "first value;themes key;version key;application name". Lines starting
// with "#" are comments and blank lines are skipped; the last data line counts; values are taken
// as written. A byte-order mark and any line end are understood.
#include <wx/string.h>

struct UnpackingConfig
{
    wxString firstValue;  // required, not interpreted
    wxString themesKey;   // sub-key of the maker's registry key holding "ThemesPath"
    wxString versionKey;  // sub-key holding the installed program's "Version"
    wxString applicationName;

    // False unless the last data line gives four non-empty values.
    bool Parse(const wxString &text);
    // Parse of the file's text; false when it cannot be read.
    bool Read(const wxString &path);
};
