#pragma once
// The registry of this platform: keys such as
// "HKEY_LOCAL_MACHINE\SOFTWARE\Vantorell Software, Inc.\Wareloom Themes" holding named text
// values, kept in one file that Wareloom and the theme package installer share,
// $XDG_CONFIG_HOME/Wareloom/registry.ini:
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Vantorell Software, Inc.\Wareloom Themes]
//   ThemesPath=/home/ann/.local/share/Wareloom/Themes
//   Version=3.9.4296
//
// A key can exist without values (a section without lines). Keys and value names compare without
// regard to case, as the registry's do; values are kept as written.
#include <wx/string.h>

#include <utility>
#include <vector>

class RegistryFile
{
public:
    // $XDG_CONFIG_HOME/Wareloom/registry.ini; nothing is made by asking.
    static wxString DefaultPath();

    explicit RegistryFile(const wxString &path = DefaultPath());

    // Reads the file; a missing file is an empty registry. False for a file that cannot be read or
    // holds a line that is neither a key, a value, a comment nor blank: the registry is then
    // empty, and must not be saved over what it could not read. A folder, FIFO or device in the
    // file's place is refused without waiting; GetLoadError then names the file and the reason.
    bool Load();
    const wxString &GetLoadError() const { return m_loadError; }
    const wxString &GetPath() const { return m_path; }
    // Writes the whole registry through a temporary file renamed over the old one, making the
    // folder (0700) when it is missing.
    bool Save() const;

    bool KeyExists(const wxString &key) const;
    // False when the key or the value does not exist; the output is then left as it was.
    bool GetValue(const wxString &key, const wxString &name, wxString &value) const;
    // Make the key when missing; false for text the file cannot hold (line breaks, an empty key
    // or name, "=" in a name or a name with surrounding blanks).
    bool CreateKey(const wxString &key);
    bool SetValue(const wxString &key, const wxString &name, const wxString &value);

private:
    struct Key
    {
        wxString path;
        std::vector<std::pair<wxString, wxString>> values;
    };
    bool Refuse(const wxString &reason);
    Key *Find(const wxString &key);
    const Key *Find(const wxString &key) const;

    wxString m_path;
    wxString m_loadError;
    std::vector<Key> m_keys;
};

// The key of one of the maker's products: "HKEY_LOCAL_MACHINE\SOFTWARE\Vantorell Software, Inc.\"
// followed by the sub-key.
wxString MakerKey(const wxString &subKey);
// The sub-key under which Wareloom's themes folder ("ThemesPath") and installed version
// ("Version") are kept.
extern const char *const WareloomThemesSubKey;

// Loads the user's registry, sets one value and saves it when the value changed; false when the
// file cannot be read or written (it is then left as it was).
bool StoreRegistryValue(const wxString &key, const wxString &name, const wxString &value);
