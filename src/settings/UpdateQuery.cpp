/*
 * Collects the program and system details for an update check and formats them into the query
 * address; nothing is sent from here.
 */
#include "settings/UpdateQuery.h"

#include "foundation/SystemName.h"
#include "settings/UrlEscape.h"

#include <wx/platinfo.h>

UpdateQueryInfo UpdateQueryInfo::ForThisProgram(const wxString &language)
{
    UpdateQueryInfo info;
    info.language = language;
    const SystemName system = SystemName::OfThisMachine();
    // The toolkit works with its own system ids, so the kernel name is turned into an id and that
    // into the display name.
    info.platform = wxPlatformInfo::GetOperatingSystemIdName(wxPlatformInfo::GetOperatingSystemId(system.kernel));
    info.platformMajor = system.major;
    info.platformMinor = system.minor;
    return info;
}

wxString BuildUpdateQueryUrl(const UpdateQueryInfo &info, const wxString &serviceUrl)
{
    // The service address must not contain a query yet, since "?" is added here. The defaults
    // begin it with "app=WLMPRO&paid=1&version_major=3".
    return wxString::Format("%s?app=%s&paid=%d&version_major=%d&version_minor=%d&version_build=%d&platform=%s"
                            "&platform_version=%d.%d&lang=%s",
                            serviceUrl, EscapeUrlCredential(info.application), info.paid ? 1 : 0, info.versionMajor,
                            info.versionMinor, info.versionBuild, EscapeUrlCredential(info.platform),
                            info.platformMajor, info.platformMinor, EscapeUrlCredential(info.language));
}
