#include "settings/UserFolders.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace {
// $variable when it names an absolute path (the XDG rule), else the home folder and the fallback.
wxString XdgBase(const char *variable, const char *homeFallback)
{
    wxString base;
    if (wxGetEnv(variable, &base) && wxIsAbsolutePath(base))
        return base;
    return wxGetHomeDir() + "/" + homeFallback;
}

wxString ProgramFolderUnder(const wxString &base)
{
    const wxString folder = base + "/Wareloom";
    wxLogNull quiet;
    if (!wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL))
        return wxString();
    // A folder left by an earlier run with wider permissions is narrowed to the user.
    if (chmod(folder.fn_str(), 0700) != 0)
        return wxString();
    return folder + "/";
}
}

wxString UserConfigFolder()
{
    return ProgramFolderUnder(XdgBase("XDG_CONFIG_HOME", ".config"));
}

wxString UserDataFolder()
{
    return ProgramFolderUnder(XdgBase("XDG_DATA_HOME", ".local/share"));
}

wxString UserConfigFolderPath()
{
    return XdgBase("XDG_CONFIG_HOME", ".config") + "/Wareloom/";
}

PrivateTempFolder::PrivateTempFolder()
{
    std::string pattern(wxFileName::GetTempDir().fn_str());
    pattern += "/Wareloom-XXXXXX";
    if (mkdtemp(pattern.data()))
        m_path = wxString(pattern.c_str(), wxConvFile);
}

PrivateTempFolder::~PrivateTempFolder()
{
    if (!m_path.empty())
        wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
}

wxString PrivateTempFolder::File(const wxString &name) const
{
    return m_path.empty() ? wxString() : m_path + "/" + name;
}
