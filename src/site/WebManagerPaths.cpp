// The folders of a generation run: the work folders under the program's data folder, the output
// tree, export folder names and emptying a folder.
#include "site/WebManager.h"

#include "core/ProjectManager.h"
#include "foundation/ResultCodes.h"
#include "foundation/TextConversions.h"
#include "foundation/TraceReturn.h"
#include "settings/ConfigWLM.h"

#include <wx/filename.h>

#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Makes the folder (and what is missing above it) unless it exists.
bool MakeFolder(const wxString &path)
{
    return wxFileName::DirExists(path) || wxFileName::Mkdir(path, 0777, wxPATH_MKDIR_FULL);
}

// The name goes in as a file name, so the result has no trailing separator. That is why
// m_paths.files + ".pictures" names something beside the output folder and not inside it.
wxString Join(const wxString &folder, const wxString &name)
{
    return wxFileName(folder, name).GetFullPath();
}

// Reads the settings from ProjectManager at each call rather than from m_project, so a renamed
// shop gets another work folder and another export name.
wxString ShopIdentifier()
{
    ShopSettingsRecord settings;
    ProjectManager::GetInstance()->GetProject(settings);
    return MakeIdentifier(settings.name);
}

// Removes what is inside the folder; links are removed as links, never followed.
void EmptyFolder(const fs::path &folder)
{
    std::error_code error;
    // The entries are collected first because removing files while the iterator is still running
    // may or may not change what it returns.
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    for (const fs::path &entry : entries) {
        // The status is that of the entry itself, so a link to a folder does not count as a
        // directory and skips the recursion.
        const fs::file_status status = fs::symlink_status(entry, error);
        if (!error && fs::is_directory(status)) {
            EmptyFolder(entry);
        }
        // A directory can be removed only once it is empty, hence after the recursion. A failure
        // lands in the error code and the loop goes on with the next entry.
        fs::remove(entry, error);
    }
}

} // namespace

wxString WebManager::GetShopWorkFolder() const
{
    const wxString data = ConfigWLM::GetAppDataFolder();
    if (data.empty())
        return wxEmptyString;
    // Joined without a separator, so the data folder has to end in one already.
    return data + "Wareloom/" + ShopIdentifier();
}

// Fills m_paths and creates the folders from the top down. The mode has to be set before the call,
// because it decides the export folder's name and whether dataHosted is made. A failure part way
// leaves the paths set so far in place.
int WebManager::GeneratePaths(const wxString &folder, bool exportRun)
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::GeneratePaths -> The Object is not initialized");
    const wxString data = ConfigWLM::GetAppDataFolder();
    if (data.empty() || !MakeFolder(data + "Wareloom"))
        WL_RETURN(WL_FAILED, "WebManager::GeneratePaths --> Failed when generating the path for base (TempDir/Wareloom)");
    if (folder.empty() || !MakeFolder(folder))
        WL_RETURN(WL_FAILED,
                  "WebManager::GeneratePaths --> Failed when generating the path for base (TempDir/Wareloom/'CurrentShop')");

    m_bExportRun = exportRun;
    // The export name is chosen before the folder exists and kept in m_paths; asking again after
    // MakeFolder would give the next free name.
    m_paths.files = exportRun ? GetExportFolder(folder) : Join(folder, "shop_files");
    // Kept between runs: the run writes only what changed and removes what it no longer makes.
    if (!MakeFolder(m_paths.files)) {
        WL_RETURN(WL_FAILED, "WebManager::GeneratePaths --> Failed when generating the path for base "
                             "(TempDir/Wareloom/'CurrentShop'/shop_files)");
    }
    // Each row reads its parent through a pointer when its turn comes, so a parent must stand
    // above its children. With files at "/w/shop_files", siteData becomes "/w/shop_files/vtdata"
    // and images then "/w/shop_files/vtdata/images".
    const struct
    {
        wxString *path;
        const wxString *parent;
        const char *name;
        const char *message;
    } folders[] = {
        {&m_paths.xml, &m_paths.files, "tempXML", "tempXML"},
        {&m_paths.siteData, &m_paths.files, "vtdata", "shop_files/vtdata"},
        {&m_paths.images, &m_paths.siteData, "images", "shop_files/vtdata/images"},
        {&m_paths.templates, &m_paths.siteData, "template", "shop_files/vtdata/template"},
        {&m_paths.data, &m_paths.siteData, "data", "shop_files/vtdata/data"},
        {&m_paths.dataPro, &m_paths.siteData, "datapro", "shop_files/vtdata/datapro"},
    };
    for (const auto &entry : folders) {
        *entry.path = Join(*entry.parent, entry.name);
        if (!MakeFolder(*entry.path))
            WL_RETURN(WL_FAILED, "WebManager::GeneratePaths --> Failed when generating the path for base "
                                 "(TempDir/Wareloom/'CurrentShop'/" + wxString(entry.message) + ")");
    }
    if (m_nMode == HostedStore) {
        m_paths.dataHosted = Join(m_paths.siteData, "datahosted");
        if (!MakeFolder(m_paths.dataHosted))
            WL_RETURN(WL_FAILED, "WebManager::GeneratePaths --> Failed when generating the path for base "
                                 "(TempDir/Wareloom/'CurrentShop'/shop_files/vtdata/datahosted)");
    }
    // GenerateNimbrelDataFile builds its database in this folder and moves it into place there.
    MakeFolder(Join(m_paths.siteData, "store"));
    // An export goes into a new folder each time: nothing there to keep.
    m_pictures.StartRun(m_paths.files, m_paths.images, m_style, exportRun ? wxString() : m_paths.files + ".pictures");
    WL_RETURN(WL_OK, "");
}

wxString WebManager::GetExportFolder(const wxString &destination) const
{
    const wxString name = Join(destination, ShopIdentifier() + (m_nMode == HtmlPages ? "-html" : "-server"));
    wxString suffix;
    // Tries the plain name first, then numbered ones: if "abc-html" and "abc-html(1)" exist, the
    // result is "abc-html(2)". A plain file of that name counts as taken too.
    for (int n = 1; wxFileName::Exists(name + suffix); ++n)
        suffix = wxString::Format("(%d)", n);
    return name + suffix;
}

// Empties the folder but keeps the folder itself. The result is WL_OK even when the folder is
// missing or an entry could not be removed.
int WebManager::EraseRecursiveDirectories(const wxString &folder)
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::EraseDirectoryFiles -> The Object is not initialized");
    std::error_code error;
    const fs::path path(std::string(folder.utf8_str()));
    // A folder that is itself a link would be emptied in its target: leave it alone.
    if (!folder.empty() && fs::is_directory(fs::symlink_status(path, error)))
        EmptyFolder(path);
    WL_RETURN(WL_OK, "");
}

// Mirrors the folders GeneratePaths makes, apart from tempXML, and is meaningful only after it has
// run. A folder added there has to be considered here too.
std::set<wxString> WebManager::RunFolders() const
{
    std::set<wxString> folders{m_paths.files,     m_paths.siteData, m_paths.images,
                               m_paths.templates, m_paths.data,     m_paths.dataPro,
                               Join(m_paths.siteData, "store")};
    // GeneratePaths sets dataHosted only in this mode; in another mode it may be unset or left
    // from an earlier run.
    if (m_nMode == HostedStore)
        folders.insert(m_paths.dataHosted);
    return folders;
}
