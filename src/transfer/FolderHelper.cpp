#include "transfer/FolderHelper.h"

#include "foundation/TraceLog.h"
#include "transfer/FtpWorkerMsg.h"

#include <wx/stopwatch.h>
#include <wx/tokenzr.h>

#include <cstdint>

namespace
{
std::mutex g_instanceLock;
FolderHelper *g_instance = nullptr;

// The digits at the start of a text; sizes of files above 4 GiB are ordinary, so 64 bits, and a
// number too large for them reads as the largest.
int64_t LeadingNumber(const wxString &text)
{
    int64_t value = 0;
    for (wxUniChar c : text) {
        if (c < '0' || c > '9')
            break;
        const int digit = int(c.GetValue() - '0');
        if (value > (INT64_MAX - digit) / 10)
            return INT64_MAX;
        value = value * 10 + digit;
    }
    return value;
}

// The lines of a listing. Where lines end with CR LF (SFTP listings, some FTP servers), a bare LF
// belongs to a name; crlf tells which.
std::vector<wxString> ListingLines(const wxString &text, bool &crlf)
{
    crlf = text.Contains("\r\n");
    const wxString end = crlf ? "\r\n" : "\n";
    std::vector<wxString> lines;
    size_t start = 0;
    while (start < text.length()) {
        size_t stop = text.find(end, start);
        if (stop == wxString::npos)
            stop = text.length();
        wxString line = text.substr(start, stop - start);
        if (line.EndsWith("\r"))
            line.RemoveLast();
        lines.push_back(line);
        start = stop + end.length();
    }
    return lines;
}
} // namespace

FolderHelper *FolderHelper::GetInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceLock);
    if (!g_instance)
        g_instance = new FolderHelper();
    return g_instance;
}

void FolderHelper::ClearInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceLock);
    delete g_instance;
    g_instance = nullptr;
}

FolderHelper::FolderHelper()
{
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        m_months[months[i]] = i;
    m_patterns[RX_BLANK] = "^\\s*$";
    // The name is all that follows the one blank after the time or year column: blanks at either
    // end and line feeds (one entry per line, see ListingLines) belong to it.
    m_patterns[RX_LINUX] = "([-rwxdtsStTl]{10})\\s+(\\d+)\\s+([^\\s]+)\\s+([^\\s]+)\\s+(\\d+)\\s+([\\w]{3})\\s+"
                           "(\\d{1,4})\\s+([\\d:]+) (.+)$";
    m_patterns[RX_WINDOWS] = "([0-9/-]+)[[:space:]]+([0-9:APM]+)[[:space:]]+([<DIR>0-9,.]+)[[:space:]]+"
                             "([ [:graph:]]+)[[:space:]]*";
    // The owner column is one lazy group, not a repeated one: a repeated group of a repeated class
    // backtracks without end on PCRE2 (the toolkit's engine) and then matches nothing. [:graph:]
    // already holds "(", ")", ".", "/", "_" and "-".
    m_patterns[RX_LINUX_NO_GROUP] =
        "([-rwxdtsStTl]{10})[[:space:]]+([0-9]+)[[:space:]]+([[:graph:] ]+?)[[:space:]]+([0-9]+)"
        "[[:space:]]+([[:alnum:]_]{3})[[:space:]]+([0-9]{1,4})[[:space:]]+([0-9:]+) (.+)$";
    prepRegExp(RX_BLANK);
}

bool FolderHelper::prepRegExp(int number)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (m_compiled.count(number))
        return true;
    auto rx = std::make_unique<wxRegEx>();
    const auto pattern = m_patterns.find(number);
    // Not newline-sensitive: a line is one entry, and a line feed in it is part of a name.
    const bool ok = rx->Compile(pattern == m_patterns.end() ? wxString() : pattern->second, wxRE_ADVANCED | wxRE_ICASE);
    m_compiled[number] = std::move(rx);
    if (!ok)
        WL_TRACE_WRITE(TS_ERROR, wxString::Format("Can't create RE number: %d!", number));
    return ok;
}

void FolderHelper::SetPermissions(ListingEntry &entry, const wxString &permissions)
{
    entry.permissions = permissions;
    if (permissions.StartsWith("d")) {
        entry.isFolder = true;
    } else if (permissions.StartsWith("l")) {
        entry.isFolder = true;
        entry.isLink = true;
    }
}

wxString FolderHelper::OwnName(const ListingEntry &entry)
{
    // A link is listed with its target ("www -> public"): its own name comes before the arrow.
    const size_t arrow = entry.isLink ? entry.name.find(" -> ") : wxString::npos;
    return arrow == wxString::npos ? entry.name : entry.name.substr(0, arrow);
}

bool FolderHelper::IsSafeName(const wxString &name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (wxUniChar c : name)
        if (c == '/' || c == '\\' || c == wxUniChar(0))
            return false;
    return true;
}

int FolderHelper::Month(const wxString &name) const
{
    const auto it = m_months.find(name);
    return it == m_months.end() ? 0 : it->second;
}

bool FolderHelper::ParseUnix(wxRegEx &rx, const wxString &line, bool withGroup, ListingEntry &entry)
{
    const int base = withGroup ? 1 : 0;
    SetPermissions(entry, rx.GetMatch(line, 1));
    entry.owner = rx.GetMatch(line, 3);
    if (withGroup)
        entry.group = rx.GetMatch(line, 4);
    entry.size = LeadingNumber(rx.GetMatch(line, 4 + base));
    const int month = Month(rx.GetMatch(line, 5 + base));
    const int day = int(LeadingNumber(rx.GetMatch(line, 6 + base)));
    const wxString timeOrYear = rx.GetMatch(line, 7 + base);
    const bool withYear = !timeOrYear.Contains(":");
    const int hour = withYear ? 0 : int(LeadingNumber(timeOrYear.BeforeFirst(':')) % 24);
    const int minute = withYear ? 0 : int(LeadingNumber(timeOrYear.AfterFirst(':')) % 60);
    const wxDateTime now = wxDateTime::Now();
    int year = withYear ? int(LeadingNumber(timeOrYear)) : now.GetYear();
    auto valid = [&](int y) { return day != 0 && y != 0 && day <= wxDateTime::GetNumberOfDays(wxDateTime::Month(month), y); };
    if (month >= 0 && month < 12 && valid(year)) {
        entry.modified.Set(wxDateTime::wxDateTime_t(day), wxDateTime::Month(month), year, wxDateTime::wxDateTime_t(hour),
                           wxDateTime::wxDateTime_t(minute), 0);
        // Without a year, a listing shows recent times: one ahead of now is last year's. A day's
        // margin allows for the server's clock and time zone.
        if (!withYear && entry.modified > now + wxTimeSpan::Day()) {
            if (valid(year - 1))
                entry.modified.SetYear(year - 1);
            else
                entry.modified = wxDateTime(time_t(0));
        }
    }
    entry.name = rx.GetMatch(line, 8 + base);
    return true;
}

bool FolderHelper::ParseWindows(wxRegEx &rx, const wxString &line, ListingEntry &entry)
{
    // Month-day-year, "-" or "/" between, a two- or four-digit year.
    wxStringTokenizer date(rx.GetMatch(line, 1), "-/");
    const int month = int(LeadingNumber(date.GetNextToken())) - 1;
    const int day = int(LeadingNumber(date.GetNextToken()));
    int year = int(LeadingNumber(date.GetNextToken()));
    if (year < 50)
        year += 2000;
    else if (year < 100)
        year += 1900;
    const wxString time = rx.GetMatch(line, 2).Upper();
    int hour = int(LeadingNumber(time));
    const int minute = int(LeadingNumber(time.AfterFirst(':')));
    if (time.EndsWith("PM") && hour < 12)
        hour += 12;
    else if (time.EndsWith("AM") && hour == 12)
        hour = 0;
    if (month >= 0 && month < 12 && day >= 1 && day <= wxDateTime::GetNumberOfDays(wxDateTime::Month(month), year))
        entry.modified.Set(wxDateTime::wxDateTime_t(day), wxDateTime::Month(month), year,
                           wxDateTime::wxDateTime_t(hour % 24), wxDateTime::wxDateTime_t(minute % 60), 0);
    const wxString sizeOrDir = rx.GetMatch(line, 3);
    if (sizeOrDir == "<DIR>") {
        SetPermissions(entry, "d---------");
    } else {
        SetPermissions(entry, "----------");
        entry.size = LeadingNumber(sizeOrDir);
    }
    entry.name = rx.GetMatch(line, 4);
    return true;
}

bool FolderHelper::parseFtp(const wxString &text, std::vector<ListingEntry> &entries, bool hiddenFiles,
                            std::vector<wxString> *refused, std::vector<wxString> *unreadable)
{
    if (text.empty()) {
        WL_TRACE_WRITE(TS_WARNING, "Empty buffer received.");
        return true;
    }
    WL_TRACE_WRITE(TS_VERBOSE, text);
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    wxStopWatch watch;
    int lines = 0, dropped = 0, unparsed = 0;
    const size_t before = entries.size();
    wxString expressionName;
    static const struct
    {
        int number;
        const char *name;
    } formats[] = {{RX_LINUX, "RX_LINUX"}, {RX_LINUX_NO_GROUP, "RX_LINUX_NO_GROUP"}, {RX_WINDOWS, "RX_WINDOWS"}};
    bool crlf = false;
    const std::vector<wxString> listed = ListingLines(text, crlf);
    // An entry is kept or dropped once its name is complete.
    ListingEntry pending;
    int pendingFormat = -1;
    auto settle = [&] {
        if (pendingFormat < 0)
            return;
        const wxString ownName = OwnName(pending);
        const bool unsafe = !IsSafeName(ownName);
        if (unsafe || (pendingFormat != RX_WINDOWS && !hiddenFiles && pending.name.StartsWith("."))) {
            if (unsafe && ownName != "." && ownName != "..") {
                WL_TRACE_WRITE(TS_WARNING, wxString::Format("Listing names a file that would leave its folder: %s",
                                                            pending.name));
                if (refused)
                    refused->push_back(pending.name);
            }
            ++dropped;
        } else {
            entries.push_back(pending);
        }
        pendingFormat = -1;
    };
    for (size_t index = 0; index < listed.size(); ++index) {
        const wxString &line = listed[index];
        if (m_compiled[RX_BLANK]->IsValid() && m_compiled[RX_BLANK]->Matches(line))
            continue;
        ++lines;
        int matched = -1;
        for (const auto &format : formats) {
            if (!prepRegExp(format.number) || !m_compiled[format.number]->IsValid())
                continue;
            if (m_compiled[format.number]->Matches(line)) {
                matched = format.number;
                expressionName = format.name;
                break;
            }
        }
        if (matched < 0) {
            // Lines ending in LF alone: a line that is no entry, right after one, continues its
            // name (a name holding a line feed).
            if (!crlf && pendingFormat >= 0) {
                pending.name << "\n" << line;
                continue;
            }
            if (lines > 1 && index + 1 < listed.size()) {
                ++unparsed;
                if (unreadable)
                    unreadable->push_back(line);
            }
            continue;
        }
        settle();
        wxRegEx &rx = *m_compiled[matched];
        pending = ListingEntry();
        if (matched == RX_WINDOWS)
            ParseWindows(rx, line, pending);
        else
            ParseUnix(rx, line, matched == RX_LINUX, pending);
        pendingFormat = matched;
    }
    settle();
    WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("FTP parsing used expression: %s on %d lines in %d ms ",
                                                expressionName, lines, int(watch.Time())));
    if (unparsed > 0)
        WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("Some lines could not be parsed in this buffer by parseFtp:\n%s",
                                                    text));
    if (entries.size() == before && lines > dropped)
        WL_TRACE_WRITE(TS_WARNING, "WARNING no directory lines matched, check RegEx.");
    return unparsed == 0;
}

bool FolderHelper::FindEntry(const wxString &listing, bool setJobInfo, ftpWorkerMsg &job, wxDateTime *timeOut,
                             ListingEntry *found)
{
    std::vector<ListingEntry> entries;
    parseFtp(listing, entries, (job.flags & FLAG_HIDDEN_FILES) != 0);
    if (setJobInfo)
        job.targetCheck = TargetAbsent;
    for (const ListingEntry &entry : entries) {
        if (OwnName(entry) != job.fileName)
            continue;
        if (setJobInfo) {
            job.remoteTime = entry.modified.GetTicks();
            job.fileSize = entry.size;
            job.targetCheck = TargetKnown;
        }
        if (timeOut)
            *timeOut = entry.modified;
        if (found)
            *found = entry;
        return true;
    }
    return false;
}
