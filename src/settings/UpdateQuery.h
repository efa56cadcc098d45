#pragma once
// What the update check tells the maker's update service, and what one answer of it yields.
#include <wx/string.h>

struct UpdateQueryInfo
{
    wxString language;
    wxString application = "WLMPRO";
    bool paid = true;
    int versionMajor = 3;
    int versionMinor = 9;
    int versionBuild = 4296;
    // The operating system's name ("Linux") and version, as the toolkit reports them.
    wxString platform;
    int platformMajor = 0;
    int platformMinor = 0;

    // The program's own query for an interface language.
    static UpdateQueryInfo ForThisProgram(const wxString &language);
};

struct UpdateCheckResult
{
    // "version_full", then "." and "version_build" when the build is given.
    wxString version;
    bool success = false;
    wxString message;
    wxString releaseNotes;
    wxString downloadUrl;
    bool updateAvailable = false;
    // Whether the dialog shows itself for this answer.
    bool notify = false;
    wxString errorText;
};

// The service address with the query; every value is percent-encoded as UTF-8.
wxString BuildUpdateQueryUrl(const UpdateQueryInfo &info, const wxString &serviceUrl);
