/*
 * Checks words and finds suggestions with Hunspell, next to a personal word list held in memory
 * and written out when the engine is destroyed. Options collect in m_pending until ApplyOptions
 * carries them out: the folder list is stored, and a language name is resolved to a code, a pair
 * of files and a character converter. Words go to Hunspell through that converter, and its
 * suggestions come back through it.
 */
#include "spell/MySpellInterface.h"

#include "foundation/ReplacingFile.h"
#include "spell/SpellLanguages.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/strconv.h>
#include <wx/tokenzr.h>

#include <hunspell/hunspell.hxx>

namespace {
const char kPathOption[] = "dictionary-path";
const char kLanguageOption[] = "language";

// Hunspell's encoding names ("ISO8859-1", "microsoft-cp1251") as the converters know them.
std::unique_ptr<wxMBConv> ConverterFor(const std::string &encoding)
{
    // Upper-casing lets one spelling of each prefix match: "ISO8859-1" becomes "ISO-8859-1" and
    // "microsoft-cp1251" becomes "windows-1251". Other names keep all but their case, and null is
    // returned when wxCSConv does not know the name.
    wxString name = wxString::FromUTF8(encoding.c_str()).Upper();
    if (name.empty() || name == "UTF-8")
        return std::make_unique<wxMBConvUTF8>();
    if (name.StartsWith("ISO8859"))
        name = "ISO-8859" + name.Mid(7);
    else if (name.StartsWith("MICROSOFT-CP"))
        name = "windows-" + name.Mid(12);
    auto converter = std::make_unique<wxCSConv>(name);
    if (!converter->IsOk())
        return nullptr;
    return converter;
}

wxString CodeOfDisplayName(const wxString &displayName, const std::vector<wxString> &folders)
{
    size_t count = 0;
    const SpellLanguage *languages = SpellLanguages(count);
    for (size_t i = 0; i < count; ++i) {
        const wxString english = languages[i].displayName;
        // The caller may pass the English or the translated name. Where several codes share a
        // name, those without installed files are passed over.
        if ((english == displayName || wxGetTranslation(english) == displayName) &&
            !FindDictionaryFolder(languages[i].code, folders).empty())
            return languages[i].code;
    }
    return wxString();
}

std::vector<wxString> SplitFolders(const wxString &folders)
{
    std::vector<wxString> list;
    for (const wxString &folder : wxSplit(folders, wxPATH_SEP[0], 0))
        if (!folder.empty())
            list.push_back(folder);
    return list;
}
}

MySpellInterface::MySpellInterface() = default;

MySpellInterface::~MySpellInterface()
{
    if (m_personalChanged)
        WritePersonalDictionary();
}

bool MySpellInterface::AddOptionToMap(const SpellCheckEngineOption &option)
{
    if (option.name != kPathOption && option.name != kLanguageOption)
        return false;
    m_pending[option.name] = option;
    return true;
}

bool MySpellInterface::ApplyOptions()
{
    bool ok = true;
    std::set<wxString> applied;
    // Each round applies what no longer waits for another option; a round without progress
    // leaves only options whose dependency was never given.
    while (!m_pending.empty()) {
        bool progress = false;
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            const SpellCheckEngineOption &option = it->second;
            // An option is held back only while its dependency is itself pending. A path applied
            // in an earlier call no longer is, so a later language change goes through although
            // the applied set starts empty each time.
            const bool waits = !option.dependency.empty() && !applied.count(option.dependency) &&
                               m_pending.count(option.dependency);
            if (waits) {
                ++it;
                continue;
            }
            // The call stands before ok so that one failure does not keep later options from being
            // applied.
            ok = ApplyOption(option) && ok;
            // option refers into the map entry, so its name is read before erase destroys it.
            applied.insert(option.name);
            it = m_pending.erase(it);
            progress = true;
        }
        if (!progress) {
            m_pending.clear();
            return false;
        }
    }
    return ok;
}

bool MySpellInterface::ApplyOption(const SpellCheckEngineOption &option)
{
    if (option.name == kPathOption) {
        m_folders = option.value;
        return true;
    }
    return LoadLanguage(option.value);
}

bool MySpellInterface::LoadLanguage(const wxString &displayName)
{
    // The old dictionary goes first, so a return of false leaves nothing loaded and an empty code.
    m_hunspell.reset();
    m_encoding.reset();
    m_code.clear();
    const std::vector<wxString> folders = SplitFolders(m_folders);
    const wxString code = CodeOfDisplayName(displayName, folders);
    if (code.empty())
        return false;
    const wxString base = FindDictionaryFolder(code, folders) + wxFILE_SEP_PATH + code;
    auto hunspell = std::make_unique<Hunspell>(static_cast<const char *>((base + ".aff").fn_str()),
                                               static_cast<const char *>((base + ".dic").fn_str()));
    m_encoding = ConverterFor(hunspell->get_dict_encoding());
    if (!m_encoding)
        return false;
    // Stored only once a converter exists: the other methods test m_hunspell alone before they use
    // m_encoding.
    m_hunspell = std::move(hunspell);
    m_code = code;
    return true;
}

std::string MySpellInterface::Encode(const wxString &word) const
{
    // A word with characters the encoding lacks converts to a null buffer, which becomes an empty
    // string for the callers to test.
    const wxCharBuffer bytes = word.mb_str(*m_encoding);
    return bytes.data() ? std::string(bytes.data(), bytes.length()) : std::string();
}

bool MySpellInterface::SetPersonalDictionary(const wxString &path)
{
    m_personalPath = path;
    m_personal.clear();
    m_personalChanged = false;
    if (path.empty() || !wxFileName::FileExists(path))
        return true;
    wxFFile file(path, "rb");
    wxString content;
    if (!file.IsOpened() || !file.ReadAll(&content, wxConvUTF8))
        return false;
    for (wxString word : wxSplit(content, '\n', 0)) {
        // Removes the CR left in front of each LF.
        word.Trim(true);
        if (!word.empty())
            m_personal.insert(word);
    }
    return true;
}

bool MySpellInterface::WritePersonalDictionary() const
{
    if (m_personalPath.empty())
        return false;
    std::string bytes;
    for (const wxString &word : m_personal) {
        bytes += word.utf8_string();
        bytes += "\r\n";
    }
    return ReplacingFile::WriteAll(m_personalPath, bytes.data(), bytes.size());
}

bool MySpellInterface::IsWordInDictionary(const wxString &word) const
{
    if (!m_hunspell)
        return false;
    // The personal list is compared before encoding, so it can hold words the dictionary's
    // encoding cannot express.
    if (m_personal.count(word))
        return true;
    const std::string encoded = Encode(word);
    return !encoded.empty() && m_hunspell->spell(encoded);
}

wxArrayString MySpellInterface::GetSuggestions(const wxString &word) const
{
    wxArrayString suggestions;
    const std::string encoded = m_hunspell ? Encode(word) : std::string();
    if (encoded.empty())
        return suggestions;
    for (const std::string &suggestion : m_hunspell->suggest(encoded))
        suggestions.Add(wxString(suggestion.c_str(), *m_encoding, suggestion.size()));
    return suggestions;
}

int MySpellInterface::AddWordToDictionary(const wxString &word)
{
    if (word.empty())
        return 0;
    // A word already in the list still reports success but leaves the flag alone, so it causes no
    // rewrite of the file.
    if (m_personal.insert(word).second)
        m_personalChanged = true;
    return 1;
}
