#pragma once
// The tips of the day: read from "Tips.xml" beside the program (root "tips", one "tip" element
// per entry), and the first-run marker "Config.dat" in the user's configuration folder, whose
// absence starts the tips at the first one.
#include <wx/string.h>

#include <vector>

// Every child node of each "tip" under the root adds its content as a tip of its own, in document
// order; other elements are skipped. False for a missing or unreadable file or a root other than
// "tips"; tips is then left as it was.
bool LoadDailyTips(const wxString &path, std::vector<wxString> &tips);

// True when the marker did not exist yet; it exists afterwards (when its folder can be written).
bool MarkDailyTipsSeen();
