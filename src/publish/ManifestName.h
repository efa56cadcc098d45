#pragma once
// The parts of a "/"-separated name from a listing or a manifest, checked so that the name stays
// inside the folder it belongs to: no "." or ".." parts, no backslashes or drive letters.
// Leading and doubled separators are dropped.
#include <wx/arrstr.h>
#include <wx/string.h>

bool SplitManifestName(const wxString &name, wxArrayString &parts);
