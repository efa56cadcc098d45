#include "settings/UserFolders.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

// The folder, made when missing; empty when it cannot be used, with the reason in *problem.
wxString ProgramFolderUnder(const wxString &base, wxString *problem = nullptr)
{
    const wxString folder = base + "/Wareloom";
    wxLogNull quiet;
    const auto fail = [&](const char *why) {
        const int error = errno;
        if (problem)
            *problem = wxString::Format(wxGetTranslation(why), folder, wxSysErrorMsgStr(error));
        return wxString();
    };
    if (!wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL)) {
        // The folder itself tells why (a file in its parent's place, no permission): the toolkit
        // may have failed on a parent with another reason.
        ::mkdir(folder.fn_str(), 0700);
        return fail(N_("The folder for the program's settings \"%s\" could not be made: %s."));
    }
    // A folder left by an earlier run with wider permissions is narrowed to the user.
    if (chmod(folder.fn_str(), 0700) != 0 || access(folder.fn_str(), W_OK | X_OK) != 0)
        return fail(N_("The folder for the program's settings \"%s\" exists but cannot be written: %s."));
    return folder + "/";
}
}

wxString UserConfigFolder()
{
    return ProgramFolderUnder(XdgBase("XDG_CONFIG_HOME", ".config"));
}

wxString UserConfigFolderProblem()
{
    wxString problem;
    ProgramFolderUnder(XdgBase("XDG_CONFIG_HOME", ".config"), &problem);
    return problem;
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
