/*
 * Splits dotted version texts into numbers and builds the program's own version text from two
 * constants.
 */
#include "foundation/VersionNumber.h"

#include "foundation/TextConversions.h"

#include <wx/intl.h>

namespace {
const char *const kVersion = "3.9";
const char *const kBuild = "4296";
}

VersionNumber VersionToNumber(const wxString &text)
{
    const wxString major = text.BeforeFirst('.');
    const wxString rest = text.AfterFirst('.');
    // "3.9.4296" splits into "3" and "9.4296", then 9 and 4296; without a dot, rest is empty.
    return VersionNumber(TextToLong(major), TextToLong(rest.BeforeFirst('.')), TextToLong(rest.AfterFirst('.')));
}

wxString GetVersionText(bool shortForm)
{
    if (shortForm)
        return wxString(kVersion) + "." + kBuild;
    return _("Version") + _(" ") + kVersion + ", Build " + kBuild;
}
