/*
 * Finds the theme packages under the themes folder, lists them with their status and builds the
 * path of a single one. Init raises the initialised flag, without which the listing calls refuse
 * to work. GetStyleVector settles on a base folder, LoadStylesFromFolder goes through it and one
 * level below, and PackageStatus supplies each status, calling LoadStyle only when the file
 * differs from what was remembered. The themes path is asked for anew by these calls rather than
 * kept, so a changed setting takes effect at the next listing.
 */
#include "themes/StyleManager.h"

#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"

#include <sys/stat.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>

StyleManager *StyleManager::s_instance = nullptr;

namespace {
const char *const DefaultBaseFolder = "Pro Themes - 1024px";
const char *const DefaultThemeName = "Tessaly";
const char *const NoThemesPath = "Could not get the path for the themes.";

// The names of the visible entries of one kind (wxDIR_DIRS or wxDIR_FILES) in a folder.
std::vector<wxString> VisibleEntries(const wxString &folder, int kind, const wxString &pattern = wxString())
{
    std::vector<wxString> names;
    wxDir dir;
    if (!wxDir::Exists(folder) || !dir.Open(folder))
        return names;
    wxString name;
    // Hidden entries stay out because the kinds passed in do not include wxDIR_HIDDEN.
    for (bool more = dir.GetFirst(&name, pattern, kind); more; more = dir.GetNext(&name))
        names.push_back(name);
    return names;
}

// Both separators are refused on every platform, so "a/b" and "a\b" fail while "a..b" passes. An
// empty name passes too, which is why GetStyleVector tests for it separately.
bool PlainName(const wxString &name)
{
    return name != "." && name != ".." && name.find_first_of("/\\") == wxString::npos;
}
}

StyleManager *StyleManager::GetInstance()
{
    if (!s_instance)
        s_instance = new StyleManager;
    return s_instance;
}

// Clearing the pointer lets a later GetInstance make a new manager instead of handing out a
// deleted one.
StyleManager::~StyleManager()
{
    Done();
    if (s_instance == this)
        s_instance = nullptr;
}

int StyleManager::Init()
{
    WL_TRACE_ENTRY();
    Done();
    // The flag has to be up before LoadBaseFolders, which refuses otherwise. It stays up when no
    // themes folder is found, so later calls ask for the folder again.
    m_initialised = true;
    m_lastError.clear();
    wxString themes;
    if (GetThemesPath(themes) != WL_OK) {
        m_lastError = NoThemesPath;
        WL_RETURN(WL_FAILED, NoThemesPath);
    }
    LoadBaseFolders(themes);
    ReadDesignerInfo();
    WL_RETURN(WL_OK, "");
}

// Lowers only the flag. The remembered statuses survive, so an Init after it does not make
// unchanged packages be read again.
int StyleManager::Done()
{
    m_initialised = false;
    return WL_OK;
}

int StyleManager::GetStylesPathForLang(wxString &path)
{
    WL_TRACE_ENTRY();
    if (!m_initialised)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // The result is not passed on: callers get WL_OK and have to test the path for being empty, as
    // LoadBaseStyle does.
    GetThemesPath(path);
    WL_RETURN(WL_OK, "");
}

int StyleManager::LoadBaseFolders(const wxString &themesPath)
{
    WL_TRACE_ENTRY();
    if (!m_initialised)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // Emptied before the folder is checked, so a failure leaves no names from an earlier folder.
    m_baseFolders.clear();
    if (!wxDir::Exists(themesPath))
        WL_RETURN(WL_FAILED, "StyleManager::LoadBaseFolders -> The directory styles doesn't exist: " + themesPath);
    m_baseFolders = VisibleEntries(themesPath, wxDIR_DIRS);
    WL_RETURN(WL_OK, "");
}

int StyleManager::GetBaseFolderVector(std::vector<wxString> &folders)
{
    WL_TRACE_ENTRY();
    if (!m_initialised)
        WL_RETURN(WL_NOT_INITIALISED, "StyleManager::GetStyle -> The Object is not initialized");
    wxString themes;
    if (GetThemesPath(themes) != WL_OK) {
        m_lastError = NoThemesPath;
        WL_RETURN(WL_FAILED, NoThemesPath);
    }
    LoadBaseFolders(themes);
    folders = m_baseFolders;
    WL_RETURN(WL_OK, "");
}

int StyleManager::LoadStylesFromFolder(const wxString &folder, std::vector<StyleEntry> &styles)
{
    WL_TRACE_ENTRY();
    if (!m_initialised)
        WL_RETURN(WL_NOT_INITIALISED, "StyleManager::LoadBaseFolders()  --> Not init ");
    auto addPackages = [&](const wxString &path, const wxString &subFolder) {
        for (const wxString &file : VisibleEntries(path, wxDIR_FILES, "*.wlt")) {
            StyleEntry entry;
            entry.packageFile = wxFileName(path, file);
            entry.themeName = entry.packageFile.GetName();
            entry.subFolder = subFolder;
            entry.status = PackageStatus(entry.packageFile.GetFullPath());
            styles.push_back(entry);
        }
    };
    addPackages(folder, wxString());
    // DirName with GetPathWithSep gives exactly one separator before the sub folder, whether or
    // not the folder came with one at its end.
    for (const wxString &sub : VisibleEntries(folder, wxDIR_DIRS))
        addPackages(wxFileName::DirName(folder).GetPathWithSep() + sub, sub);
    WL_RETURN(WL_OK, "");
}

int StyleManager::PackageStatus(const wxString &packagePath)
{
    struct stat info;
    // Without a size and time there is nothing to compare later, so this status is answered but
    // not remembered.
    if (::stat(packagePath.fn_str(), &info) != 0) {
        StyleRecord scratch;
        return LoadStyle(packagePath, scratch);
    }
    // One number in nanoseconds, so that two writes within the same second can still be told
    // apart: 5 s and 20 ns give 5000000020.
    const long long modified = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    const auto known = m_knownStatus.find(packagePath);
    if (known != m_knownStatus.end() && known->second.size == info.st_size && known->second.modified == modified)
        return known->second.status;
    // LoadStyle decodes the previews too by default, so each miss costs far more than the stat
    // call above.
    StyleRecord scratch;
    const int status = LoadStyle(packagePath, scratch);
    m_knownStatus[packagePath] = {static_cast<long long>(info.st_size), modified, status};
    return status;
}

int StyleManager::GetStyleVector(const wxString &baseFolder, std::vector<StyleEntry> &styles)
{
    WL_TRACE_ENTRY();
    if (!m_initialised)
        WL_RETURN(WL_NOT_INITIALISED, "StyleManager::GetStyle -> The Object is not initialized");
    wxString themes;
    if (GetThemesPath(themes) != WL_OK)
        WL_RETURN(WL_FAILED, NoThemesPath);
    // LoadStylesFromFolder appends, so the list must be emptied here. That happens only once the
    // themes path is known; on a failure the caller's list is unchanged.
    styles.clear();
    const wxString themesDir = wxFileName::DirName(themes).GetPathWithSep();
    wxString base = baseFolder;
    if (base.empty() || !PlainName(base) || !wxDir::Exists(themesDir + base))
        base = DefaultBaseFolder;
    LoadStylesFromFolder(themesDir + base, styles);
    // The comparison respects letter case, so "Zen" comes before "art". Themes of the same name
    // keep the order they were found in, the one directly in the base folder first.
    std::stable_sort(styles.begin(), styles.end(), [](const StyleEntry &a, const StyleEntry &b) {
        return a.themeName.compare(b.themeName) < 0;
    });
    WL_RETURN(WL_OK, "");
}

int StyleManager::GetDefaultStyle(wxString &baseFolder, wxString &themeName)
{
    baseFolder = DefaultBaseFolder;
    themeName = DefaultThemeName;
    return WL_OK;
}

int StyleManager::GetStylePath(wxString &path, const wxString &baseFolder, const wxString &subFolder,
                               const wxString &themeName)
{
    // Emptied first because GetStyle and GetStyleStatus do not look at the result: they hand the
    // empty path to LoadStyle, which refuses it.
    path.clear();
    if (!PlainName(baseFolder) || !PlainName(themeName) || (!subFolder.empty() && !PlainName(subFolder)))
        return WL_FAILED;
    wxString themes;
    if (GetThemesPath(themes) != WL_OK)
        return WL_FAILED;
    // The path is only put together; whether the package exists is left to the caller.
    path = wxFileName::DirName(themes).GetPathWithSep() + baseFolder + wxFILE_SEP_PATH;
    if (!subFolder.empty())
        path += subFolder + wxFILE_SEP_PATH;
    path += themeName + ".wlt";
    return WL_OK;
}
