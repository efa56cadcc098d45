#pragma once
// The process-wide listing parser: turns a remote folder listing (Unix long format with or without a
// group column, or the Windows server format) into entries. Names that could leave a folder ("."
// "..", or holding "/", "\" or NUL) never become entries.
#include <wx/datetime.h>
#include <wx/regex.h>
#include <wx/string.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

class ftpWorkerMsg;

struct ListingEntry
{
    // As listed; for a link the whole rest of the line (name, arrow, target).
    wxString name;
    int64_t size = 0;
    wxDateTime modified = wxDateTime(time_t(0));
    wxString owner;
    wxString group;
    wxString permissions;
    bool isFolder = false;
    bool isLink = false;
};

class FolderHelper
{
public:
    enum Expression
    {
        RX_BLANK = 0,
        RX_LINUX = 1,
        RX_WINDOWS = 2,
        RX_LINUX_NO_GROUP = 9,
    };

    // How deep a walk of a remote tree goes: a server listing a folder inside itself must not
    // keep it walking.
    static constexpr int MaxFolderDepth = 64;

    static FolderHelper *GetInstance();
    static void ClearInstance();

    bool prepRegExp(int number);
    // Appends one entry per listed file or folder; false when an inner line was not understood.
    // hiddenFiles keeps names that begin with "."; refused, when given, receives the names left
    // out because they could leave the folder ("." and ".." aside); unreadable the inner lines that
    // were not understood, which never become entries.
    bool parseFtp(const wxString &text, std::vector<ListingEntry> &entries, bool hiddenFiles,
                  std::vector<wxString> *refused = nullptr, std::vector<wxString> *unreadable = nullptr);
    static void SetPermissions(ListingEntry &entry, const wxString &permissions);
    // Looks the job's fileName up in a listing; with setJobInfo the job learns what was found.
    bool FindEntry(const wxString &listing, bool setJobInfo, ftpWorkerMsg &job, wxDateTime *timeOut,
                   ListingEntry *found = nullptr);
    // An entry's own name: for a link the part before the arrow.
    static wxString OwnName(const ListingEntry &entry);
    // Whether a listed name may name something inside the listed folder.
    static bool IsSafeName(const wxString &name);

private:
    FolderHelper();
    bool ParseUnix(wxRegEx &rx, const wxString &line, bool withGroup, ListingEntry &entry);
    bool ParseWindows(wxRegEx &rx, const wxString &line, ListingEntry &entry);
    int Month(const wxString &name) const;

    std::map<wxString, int> m_months;
    std::map<int, wxString> m_patterns;
    std::map<int, std::unique_ptr<wxRegEx>> m_compiled;
    std::recursive_mutex m_lock;
};
