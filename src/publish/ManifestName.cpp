/*
 * Cuts a name at its slashes and refuses the whole name when one part fails the check.
 */
#include "publish/ManifestName.h"

bool SplitManifestName(const wxString &name, wxArrayString &parts)
{
    parts.clear();
    // The '\0' turns off wxSplit's default backslash escape, so backslashes stay in the parts and
    // get refused below.
    for (const wxString &part : wxSplit(name, '/', '\0')) {
        if (part.empty())
            continue;
        if (part == "." || part == ".." || part.Contains("\\") || part.Contains(":"))
            return false;
        parts.push_back(part);
    }
    return !parts.empty();
}
