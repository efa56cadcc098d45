#include "settings/UpdateQuery.h"

#include "settings/UrlEscape.h"

#include <wx/platinfo.h>

UpdateQueryInfo UpdateQueryInfo::ForThisProgram(const wxString &language)
{
    UpdateQueryInfo info;
    info.language = language;
    const wxPlatformInfo &platform = wxPlatformInfo::Get();
    info.platform = platform.GetOperatingSystemIdName();
    info.platformMajor = platform.GetOSMajorVersion();
    info.platformMinor = platform.GetOSMinorVersion();
    return info;
}

wxString BuildUpdateQueryUrl(const UpdateQueryInfo &info, const wxString &serviceUrl)
{
    return wxString::Format("%s?app=%s&paid=%d&version_major=%d&version_minor=%d&version_build=%d&platform=%s"
                            "&platform_version=%d.%d&lang=%s",
                            serviceUrl, EscapeUrlCredential(info.application), info.paid ? 1 : 0, info.versionMajor,
                            info.versionMinor, info.versionBuild, EscapeUrlCredential(info.platform),
                            info.platformMajor, info.platformMinor, EscapeUrlCredential(info.language));
}
