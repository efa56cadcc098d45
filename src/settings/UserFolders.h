#pragma once
// The per-user folders the program writes to, each made with mode 0700 and answered with a
// trailing separator: the configuration folder ($XDG_CONFIG_HOME/Wareloom/, for the settings
// file and "config_weight.ini") and the data folder ($XDG_DATA_HOME/Wareloom/, for auto-save and
// the site generator's work). An empty answer means the folder could not be made.
#include <wx/string.h>

wxString UserConfigFolder();
wxString UserDataFolder();
// Why UserConfigFolder answers empty, a sentence naming the folder: it could not be made, or it
// exists but cannot be written; empty when the folder is fine.
wxString UserConfigFolderProblem();
// Where the configuration folder lies, with a trailing separator, made or not: for readers that
// must not create anything.
wxString UserConfigFolderPath();

// A folder of its own under the user's temporary folder (mkdtemp, mode 0700), removed with its
// content when the object goes.
class PrivateTempFolder
{
public:
    PrivateTempFolder();
    ~PrivateTempFolder();
    PrivateTempFolder(const PrivateTempFolder &) = delete;
    PrivateTempFolder &operator=(const PrivateTempFolder &) = delete;

    // Empty when the folder could not be made.
    const wxString &Path() const { return m_path; }
    // A name inside the folder; empty without a folder.
    wxString File(const wxString &name) const;

private:
    wxString m_path;
};
