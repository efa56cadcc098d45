#include "core/StoredFileResolver.h"

#include <wx/filename.h>

#include <sys/stat.h>

#include <cstdlib>

namespace {

std::string RealPath(const std::string &path)
{
    char *real = ::realpath(path.c_str(), nullptr);
    const std::string out = real ? real : "";
    std::free(real);
    return out;
}

} // namespace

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
    const std::string &folder = RealFolder(slash == 0 ? std::string("/") : file.substr(0, slash));
    if (folder.empty())
        return {};
    const std::string joined = folder == "/" ? "/" + name : folder + "/" + name;
    if (::lstat(joined.c_str(), &info) != 0)
        return {};
    if (!S_ISLNK(info.st_mode))
        return joined;
    const std::string real = RealPath(joined);
    return !real.empty() && ::stat(real.c_str(), &info) == 0 ? real : std::string();
}

bool StoredFileResolver::Resolve(wxString text, const wxString &base, const wxString &inside, bool allowAbsolute,
                                 long long maxBytes, wxString &path)
{
    text.Replace("\\", "/"); // files written on Windows
    wxFileName file(text, wxPATH_UNIX);
    const bool absolute = file.IsAbsolute();
    if (text.empty() || (absolute ? !allowAbsolute : !file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE, base)))
        return false;
    const wxString candidate = file.GetFullPath();
    struct stat info;
    const std::string real = RealFile(candidate.utf8_string(), info);
    if (real.empty() || !S_ISREG(info.st_mode) || info.st_size > maxBytes)
        return false;
    if (!absolute) {
        const std::string &folder = RealFolder(inside.utf8_string());
        if (folder.empty() || real.compare(0, folder.size() + 1, folder + "/") != 0)
            return false;
    }
    path = candidate;
    return true;
}
