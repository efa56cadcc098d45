/*
 * Keeps registry-like keys and named text values in an INI-style text file. Load parses the file
 * into m_keys, the lookups and setters work on that memory alone, and Save writes all of it back,
 * so a change lasts only after Save. The setters refuse text that Load could not read back the
 * same. StoreRegistryValue runs the whole cycle for one value.
 */
#include "registry/RegistryFile.h"

#include "foundation/MessageText.h"
#include "foundation/RegularFile.h"
#include "foundation/ReplacingFile.h"
#include "settings/UserFolders.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <algorithm>

const char *const WareloomThemesSubKey = "Wareloom Themes";

namespace {
bool HoldsLineBreak(const wxString &text)
{
    return text.find_first_of("\r\n") != wxString::npos;
}

// Tests a name against the way Load reads lines: blanks around it would be trimmed off, a "="
// would end it early, a leading ";" or "#" would turn the line into a comment, and "[a=1]" would
// be read as a key.
bool StorableName(const wxString &name)
{
    wxString trimmed = name;
    trimmed.Trim(true).Trim(false);
    return !name.empty() && trimmed == name && !HoldsLineBreak(name) && name.Find('=') == wxNOT_FOUND
           && !name.StartsWith("[") && !name.StartsWith(";") && !name.StartsWith("#");
}
}

wxString MakerKey(const wxString &subKey)
{
    return "HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantorell Software, Inc.\\" + subKey;
}

wxString RegistryFile::DefaultPath()
{
    return UserConfigFolderPath() + "registry.ini";
}

RegistryFile::RegistryFile(const wxString &path)
    : m_path(path)
{
}

bool RegistryFile::Load()
{
    m_keys.clear();
    m_loadError.clear();
    // Asks for an entry of whatever kind: a folder or FIFO in this place must reach
    // ReadRegularFile and be refused, not pass for a missing file and so an empty registry.
    if (!wxFileName::Exists(m_path, wxFILE_EXISTS_ANY))
        return true;
    std::string bytes;
    wxString reason;
    if (!ReadRegularFile(m_path, bytes, reason, kMaxSettingsFileBytes))
        return Refuse(reason);
    const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    // FromUTF8 gives an empty string for bytes that are not valid UTF-8; an empty file gives one
    // too, so the byte count tells them apart.
    if (text.empty() && !bytes.empty())
        return Refuse(_("it is not UTF-8 text"));
    // Parsed into a local list and moved to m_keys at the end, so a bad line halfway leaves the
    // registry empty and not half filled.
    std::vector<Key> keys;
    wxStringTokenizer lines(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (lines.HasMoreTokens()) {
        wxString line = lines.GetNextToken();
        if (line.EndsWith("\r"))
            line.RemoveLast();
        wxString trimmed = line;
        trimmed.Trim(true).Trim(false);
        // Blank lines and comments are not stored, so a later Save writes the file without them.
        if (trimmed.empty() || trimmed.StartsWith(";") || trimmed.StartsWith("#"))
            continue;
        // "[ A ]" gives the key "A". "[]" is too short to be a key and, having no "=", is refused
        // below.
        if (trimmed.StartsWith("[") && trimmed.EndsWith("]") && trimmed.length() > 2) {
            wxString key = trimmed.Mid(1, trimmed.length() - 2);
            keys.push_back({key.Trim(true).Trim(false), {}});
            continue;
        }
        // The first "=" splits the line: "ThemesPath=/a=b" gives the name "ThemesPath" and the
        // value "/a=b". The value comes from the untrimmed line, so its blanks survive. Without a
        // "=" the name is empty and the line is refused.
        const int equals = line.Find('=');
        wxString name = line.Left(equals == wxNOT_FOUND ? 0 : equals);
        name.Trim(true).Trim(false);
        if (keys.empty() || name.empty())
            return Refuse(wxString::Format(_("its line \"%s\" is neither a key, a value nor a comment"),
                                           ShortForMessage(line)));
        keys.back().values.emplace_back(name, line.Mid(equals + 1));
    }
    m_keys = std::move(keys);
    return true;
}

// Returns false in each case, so that Load can record the reason and leave in one statement;
// m_keys was already cleared there.
bool RegistryFile::Refuse(const wxString &reason)
{
    m_loadError = wxString::Format(_("The settings file \"%s\" cannot be read: %s."), m_path, reason);
    return false;
}

bool RegistryFile::Save() const
{
    wxString text;
    for (const Key &key : m_keys) {
        text << "[" << key.path << "]\n";
        for (const auto &value : key.values)
            text << value.first << "=" << value.second << "\n";
    }
    const wxString folder = wxFileName(m_path).GetPath();
    // Silences the toolkit's own log messages to the end of the method, so a failure is reported
    // through the return value.
    wxLogNull quiet;
    if (!wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL))
        return false;
    // The length passed on counts UTF-8 bytes, not characters: "é" is one character but two bytes.
    const wxScopedCharBuffer bytes = text.utf8_str();
    return ReplacingFile::WriteAll(m_path, bytes.data(), bytes.length());
}

bool RegistryFile::KeyExists(const wxString &key) const
{
    return Find(key) != nullptr;
}

bool RegistryFile::GetValue(const wxString &key, const wxString &name, wxString &value) const
{
    const Key *found = Find(key);
    if (!found)
        return false;
    for (const auto &stored : found->values) {
        if (stored.first.CmpNoCase(name) == 0) {
            value = stored.second;
            return true;
        }
    }
    return false;
}

bool RegistryFile::CreateKey(const wxString &key)
{
    wxString trimmed = key;
    trimmed.Trim(true).Trim(false);
    if (trimmed.empty() || trimmed != key || HoldsLineBreak(key))
        return false;
    // A key already present in another case counts as found and keeps its spelling.
    if (!Find(key))
        m_keys.push_back({key, {}});
    return true;
}

bool RegistryFile::SetValue(const wxString &key, const wxString &name, const wxString &value)
{
    // CreateKey stands last so that a refused name or value does not leave a new, empty key
    // behind. Once it has succeeded, Find below cannot return null.
    if (!StorableName(name) || HoldsLineBreak(value) || !CreateKey(key))
        return false;
    auto &values = Find(key)->values;
    const auto stored = std::find_if(values.begin(), values.end(),
                                     [&](const auto &item) { return item.first.CmpNoCase(name) == 0; });
    // Replaces the value alone; the name keeps the case in which it was first stored.
    if (stored != values.end())
        stored->second = value;
    else
        values.emplace_back(name, value);
    return true;
}

RegistryFile::Key *RegistryFile::Find(const wxString &key)
{
    return const_cast<Key *>(static_cast<const RegistryFile *>(this)->Find(key));
}

// The first match wins. The pointer leads into m_keys and is void once a key is added or the file
// is loaded again.
const RegistryFile::Key *RegistryFile::Find(const wxString &key) const
{
    const auto found = std::find_if(m_keys.begin(), m_keys.end(),
                                    [&](const Key &item) { return item.path.CmpNoCase(key) == 0; });
    return found == m_keys.end() ? nullptr : &*found;
}

bool StoreRegistryValue(const wxString &key, const wxString &name, const wxString &value)
{
    RegistryFile registry;
    wxString stored;
    // Leaving here matters: after a failed Load the registry is empty, and Save would replace the
    // unread file with this one value.
    if (!registry.Load())
        return false;
    // The value is compared with regard to case, unlike key and name, so a change of case alone is
    // still written.
    if (registry.GetValue(key, name, stored) && stored == value)
        return true;
    return registry.SetValue(key, name, value) && registry.Save();
}
