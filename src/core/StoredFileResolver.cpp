/*
 * Turns a stored text into the path of an existing regular file of limited size and, for relative
 * texts, makes sure that it lies inside a given folder. Resolve builds a candidate path, by
 * appending plain names to the cached base prefix or else through wxFileName; RealFile then
 * follows its links and fills in the status that the checks use. The real path serves the checks
 * only: the caller receives the candidate. Folder lookups, failed ones included, are kept for the
 * object's lifetime.
 */
#include "core/StoredFileResolver.h"

#include <wx/filename.h>

#include <sys/stat.h>

#include <cstdlib>

namespace {

const int kNormalisation = wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE;

std::string RealPath(const std::string &path)
{
    // With a null buffer realpath allocates the result, which must be freed here; on failure it is
    // null, which free accepts.
    char *real = ::realpath(path.c_str(), nullptr);
    const std::string out = real ? real : "";
    std::free(real);
    return out;
}

} // namespace

// The returned reference stays valid while more folders are added, since an unordered_map does not
// move its elements when it rehashes.
const std::string &StoredFileResolver::RealFolder(const std::string &folder)
{
    const auto found = m_realFolders.find(folder);
    if (found != m_realFolders.end())
        return found->second;
    return m_realFolders.emplace(folder, RealPath(folder)).first->second;
}

std::string StoredFileResolver::RealFile(const std::string &file, struct stat &info)
{
    const size_t slash = file.find_last_of('/');
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    // "." and ".." name folders, which the caller refuses; an empty name is the folder itself.
    if (slash == std::string::npos || name.empty() || name == "." || name == "..") {
        const std::string real = RealPath(file);
        return !real.empty() && ::stat(real.c_str(), &info) == 0 ? real : std::string();
    }
    // For "/a.jpg" the slash is at 0 and the folder would come out empty, so the root is named
    // outright.
    const std::string &folder = RealFolder(slash == 0 ? std::string("/") : file.substr(0, slash));
    if (folder.empty())
        return {};
    const std::string joined = folder == "/" ? "/" + name : folder + "/" + name;
    // lstat describes the link itself, where stat would already have followed it and hidden that
    // the name is a link.
    if (::lstat(joined.c_str(), &info) != 0)
        return {};
    // The folder part has no links left, so a name that is no link makes the joined path real
    // already.
    if (!S_ISLNK(info.st_mode))
        return joined;
    const std::string real = RealPath(joined);
    return !real.empty() && ::stat(real.c_str(), &info) == 0 ? real : std::string();
}

// Writes path only on success. A file of exactly maxBytes still passes.
bool StoredFileResolver::Resolve(wxString text, const wxString &base, const wxString &inside, bool allowAbsolute,
                                 long long maxBytes, wxString &path)
{
    text.Replace(wxS("\\"), wxS("/")); // files written on Windows
    bool absolute = false;
    wxString candidate;
    const wxString *prefix = PlainNames(text) ? &BasePrefix(base) : nullptr;
    if (prefix && !prefix->empty()) {
        candidate = *prefix + text;
    } else {
        wxFileName file(text, wxPATH_UNIX);
        absolute = file.IsAbsolute();
        // An absolute path is taken as it stands if allowed; a relative one is joined to the base.
        if (text.empty() || (absolute ? !allowAbsolute : !file.Normalize(kNormalisation, base)))
            return false;
        candidate = file.GetFullPath();
    }
    struct stat info;
    const std::string real = RealFile(candidate.utf8_string(), info);
    if (real.empty() || !S_ISREG(info.st_mode) || info.st_size > maxBytes)
        return false;
    if (!absolute) {
        // The separator at the end of the prefix keeps "/shop/pics2/a.jpg" from counting as inside
        // "/shop/pics".
        if (m_inside.empty() || inside != m_inside) {
            m_inside = inside;
            m_insidePrefix = RealFolder(inside.utf8_string());
            if (!m_insidePrefix.empty())
                m_insidePrefix += '/';
        }
        if (m_insidePrefix.empty() || real.compare(0, m_insidePrefix.size(), m_insidePrefix) != 0)
            return false;
    }
    path = candidate;
    return true;
}

// Accepts "img/a.jpg" but not "img/../a.jpg", "img//a.jpg" or "img/", which normalising could
// change, so that appending them to the prefix would give another path.
bool StoredFileResolver::PlainNames(const wxString &text)
{
    if (text.empty() || text[0] == '/' || text[0] == '~')
        return false;
    size_t start = 0;
    while (true) {
        const size_t slash = text.find('/', start);
        const size_t length = (slash == wxString::npos ? text.length() : slash) - start;
        if (length == 0 || (length == 1 && text[start] == '.') ||
            (length == 2 && text[start] == '.' && text[start + 1] == '.'))
            return false;
        if (slash == wxString::npos)
            return true;
        start = slash + 1;
    }
}

const wxString &StoredFileResolver::BasePrefix(const wxString &base)
{
    // The flag is needed because an empty base equals the initial m_base before anything was
    // worked out.
    if (base != m_base || !m_baseKnown) {
        m_base = base;
        m_baseKnown = true;
        // What the normalisation makes of the base, with a separator: the part before any text of
        // plain names, which it only appends.
        wxFileName probe("x", wxPATH_UNIX);
        // For the base "/shop/data" the probe becomes "/shop/data/x", and dropping the x leaves
        // "/shop/data/".
        m_basePrefix = probe.Normalize(kNormalisation, base) ? probe.GetFullPath() : wxString();
        if (m_basePrefix.EndsWith("/x"))
            m_basePrefix.RemoveLast();
        else
            m_basePrefix.clear();
    }
    return m_basePrefix;
}
