#pragma once
// A path as the bytes the system's file calls take. Stores of many thousand pictures look up
// every file at each run, and the toolkit's conversion through the C library's multibyte
// functions cost more than the lookups themselves.
#include <wx/string.h>

#include <string>

// The bytes of path for the system's file calls, as wxString::fn_str() gives them.
std::string FileNameBytes(const wxString &path);
