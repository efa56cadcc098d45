/*
 * Builds the small world an installer test runs in, a temporary home, themes folder, registry file
 * and package, and records folder trees for comparison. The constructor creates the folders and
 * writes a registry whose themes path points at them, so a test can go straight to making a
 * package. UsualPack describes what UsualEntries puts in the archive, so their folder names have
 * to change together. The process-wide HOME variable is shared with the code under test and is put
 * back by the destructor.
 */
#include "InstallerFixture.h"

#include "registry/RegistryFile.h"
#include "support/TempDir.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <cstdio>
#include <functional>
#include <sys/stat.h>

std::string PackDescriptor(const std::string &inside)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><pack>" + inside + "</pack></root>\n";
}

std::string UsualPack(const std::string &more)
{
    // The second folder is written with one backslash, while UsualEntries stores it as
    // "themes/DarkBlue/", so the usual package also needs its separators converted. Only the first
    // theme has a prefix, which makes its pack name "Pro - Blue".
    return "<appversion_major>3.5</appversion_major><appversion_minor>3.9</appversion_minor>"
           "<package_version>1.0</package_version><packname>Autumn</packname><appname>Pixelmoor</appname>"
           "<output_pxf_folder>pxf</output_pxf_folder>"
           "<theme><name>Blue</name><prefix>Pro - </prefix><theme_folder>themes/Blue</theme_folder></theme>"
           "<theme><name>Dark Blue</name><theme_folder>themes\\DarkBlue</theme_folder></theme>"
           + more;
}

std::vector<TestZipEntry> UsualEntries()
{
    // Tests depend on this order: index 1 is Blue.wlt, whose bytes one test replaces. The modes
    // 0755 and 0600 are there to see what is kept of them; the tests expect 0644 and 0600 on disk.
    return {{"themes/Blue/", ""},
            {"themes/Blue/Pro Themes - 1024px/Autumn/Blue.wlt", "blue theme", 0755},
            {"themes/DarkBlue/Pro Themes - 1024px/Autumn/Dark Blue.wlt", "dark blue theme"},
            {"themes/DarkBlue/Pro Themes - 1024px/Autumn/preview/dark.png", "picture"},
            {"pxf/leaves.pxf", "leaves"},
            {"pxf/more/bark.pxf", "bark", 0600}};
}

std::map<std::string, std::string> Snapshot(const wxString &folder)
{
    std::map<std::string, std::string> found;
    // The lambda calls itself for subfolders, so it needs a named std::function.
    std::function<void(const wxString &)> walk = [&](const wxString &path) {
        wxDir dir(path);
        wxString name;
        for (bool more = dir.GetFirst(&name, "", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more; more = dir.GetNext(&name)) {
            const wxString full = path + "/" + name;
            struct stat st;
            ::lstat(full.fn_str(), &st);
            // Keys are relative to the folder and start with "/", as in "/more/bark.pxf"; folders
            // get a trailing "/" as well.
            const std::string key = full.Mid(folder.length()).utf8_string();
            char mode[16];
            std::snprintf(mode, sizeof mode, " %04o", unsigned(st.st_mode & 07777));
            // lstat describes a link itself, so a link to a folder is not walked into.
            if (S_ISDIR(st.st_mode)) {
                found[key + "/"] = mode;
                walk(full);
            } else {
                found[key] = TempDir::Read(full) + mode;
            }
        }
    };
    if (wxDir::Exists(folder))
        walk(folder);
    return found;
}

// The value of HOME is stored in m_oldHome while m_hadHome is initialized, which works because
// m_oldHome is declared first and already constructed.
InstallerFixture::InstallerFixture()
    : m_hadHome(wxGetEnv("HOME", &m_oldHome))
{
    const wxString root = folders.Root().Path();
    home = root + "/home";
    themes = root + "/data/Wareloom/Themes";
    wxFileName::Mkdir(home, 0700, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(themes, 0700, wxPATH_MKDIR_FULL);
    // HOME must be set before the toolkit is asked for the documents folder, or the answer would
    // lie in the real user's home.
    wxSetEnv("HOME", home);
    documents = wxStandardPaths::Get().GetDocumentsDir();
    wxFileName::Mkdir(documents, 0700, wxPATH_MKDIR_FULL);
    imageFolder = documents + "/Vantorell Software/Pixelmoor/Theme Graphics/Autumn/Pixelmoor";
    Registry("[" + MakerKey(WareloomThemesSubKey).utf8_string() + "]\nThemesPath=" + themes.utf8_string()
             + "\nVersion=3.9.4296\n");
}

InstallerFixture::~InstallerFixture()
{
    // An unset HOME is different from an empty one, so it is removed again.
    if (m_hadHome)
        wxSetEnv("HOME", m_oldHome);
    else
        wxUnsetEnv("HOME");
}

wxString InstallerFixture::Package(const std::string &descriptor, const std::vector<TestZipEntry> &entries) const
{
    std::vector<TestZipEntry> all{{"descriptor.vtd", descriptor}};
    all.insert(all.end(), entries.begin(), entries.end());
    return folders.Root().Write("package.wlp", MakeTestZip(all));
}

void InstallerFixture::Registry(const std::string &lines) const
{
    folders.Root().Write("config/Wareloom/registry.ini", lines);
}
