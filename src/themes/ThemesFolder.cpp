// Where the themes live: the registry value "ThemesPath", asked for when it names a missing
// folder, and made in the user's data folder when there is none.
#include "themes/StyleManager.h"

#include "foundation/DataArchive.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "foundation/UserPrompt.h"
#include "registry/RegistryFile.h"
#include "settings/UserFolders.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace {
const char *const ThemesValue = "ThemesPath";

// Copies the files below one folder into another, making folders as needed and never replacing a
// file that is there already.
class CopyMissing : public wxDirTraverser
{
public:
    CopyMissing(const wxString &from, const wxString &to)
        : m_from(wxFileName::DirName(from).GetPathWithSep()), m_to(wxFileName::DirName(to).GetPathWithSep())
    {
    }

    wxDirTraverseResult OnFile(const wxString &file) override
    {
        const wxString target = m_to + file.Mid(m_from.length());
        if (!wxFileName::Exists(target)) {
            wxFileName::Mkdir(wxFileName(target).GetPath(), 0700, wxPATH_MKDIR_FULL);
            wxCopyFile(file, target, false);
        }
        return wxDIR_CONTINUE;
    }
    wxDirTraverseResult OnDir(const wxString &) override { return wxDIR_CONTINUE; }

private:
    wxString m_from;
    wxString m_to;
};

// The program's own themes folder, made and given the packages laid beside the program; empty
// when it cannot be made.
wxString MakeDefaultThemesFolder()
{
    const wxString data = UserDataFolder();
    if (data.empty())
        return wxString();
    const wxString themes = data + "Themes";
    if (!wxDir::Exists(themes) && !wxFileName::Mkdir(themes, 0700))
        return wxString();
    const wxString shipped = GetProgramFolder() + "Themes";
    if (wxDir::Exists(shipped)) {
        CopyMissing copier(shipped, themes);
        wxDir(shipped).Traverse(copier);
    }
    return themes;
}
}

int StyleManager::AskForThemesFolder(const wxString &why, wxString &chosen)
{
    UserPrompt::Get().Ask("Themes error.", why, UserPrompt::OkOnly);
    chosen = UserPrompt::Get().ChooseFolder("Choose themes directory.");
    return chosen.empty() ? WL_FAILED : WL_OK;
}

int StyleManager::GetThemesPath(wxString &path)
{
    WL_TRACE_ENTRY();
    const wxString key = MakerKey(WareloomThemesSubKey);
    for (;;) {
        RegistryFile registry;
        if (!registry.Load()) {
            // The file is left as it is (start-up has said why); the default folder serves.
            path = MakeDefaultThemesFolder();
            if (!path.empty())
                WL_RETURN(WL_OK, registry.GetLoadError());
            m_lastError = registry.GetLoadError();
            WL_RETURN(WL_FAILED, m_lastError);
        }
        wxString stored;
        wxString chosen;
        if (registry.GetValue(key, ThemesValue, stored)) {
            if (wxDir::Exists(stored)) {
                path = stored;
                WL_RETURN(WL_OK, "");
            }
            if (AskForThemesFolder("Themes folder doesn't exist,\nplease select your themes path.", chosen) != WL_OK)
                WL_RETURN(WL_FAILED, "The themes folder was not chosen");
        } else {
            chosen = MakeDefaultThemesFolder();
            if (chosen.empty()
                && AskForThemesFolder("Error reading themes path in the registry,\nplease select your themes path.",
                                      chosen) != WL_OK)
                WL_RETURN(WL_FAILED, "The themes folder was not chosen");
        }
        if (!StoreRegistryValue(key, ThemesValue, chosen)) {
            m_lastError = "Could not set WLM themes path value.";
            WL_RETURN(WL_FAILED, m_lastError);
        }
    }
}
