#pragma once
// The spell-check engine: Hunspell over a pair of dictionary files (".aff" and ".dic") and a
// personal word list. It is configured through options, as the service sets them:
// "dictionary-path" (the folders that hold dictionaries, separated by the path separator ':') and
// "language" (a display name of the language table, which selects the first code of that name
// whose two files lie together in one of those folders). Words pass to Hunspell in the
// dictionary's own encoding (its "SET" line).
//
// The personal dictionary is read when it is set and written back whole, atomically, when the
// engine ends after a word was added: UTF-8, one word a line, lines ended by CR LF, sorted.
#include <wx/arrstr.h>
#include <wx/string.h>

#include <map>
#include <memory>
#include <set>

class Hunspell;
class wxMBConv;

struct SpellCheckEngineOption
{
    enum Type { Text, Folder };

    wxString name;
    wxString dialogText;
    wxString value;
    Type type = Text;
    // The option that must be applied before this one; empty for none.
    wxString dependency;
};

class MySpellInterface
{
public:
    MySpellInterface();
    // Writes the personal dictionary when a word was added since it was read.
    ~MySpellInterface();
    MySpellInterface(const MySpellInterface &) = delete;
    MySpellInterface &operator=(const MySpellInterface &) = delete;

    // Keeps an option for the next ApplyOptions; false for a name the engine does not know.
    bool AddOptionToMap(const SpellCheckEngineOption &option);
    // Applies the kept options, each after its dependency. False when a language was asked for
    // whose dictionary is not installed (no dictionary is loaded then) or a dependency is missing.
    bool ApplyOptions();
    // The code of the loaded dictionary; empty when none is loaded.
    const wxString &GetLanguageCode() const { return m_code; }

    // Reads the personal word list; a file that does not exist yet is an empty list.
    bool SetPersonalDictionary(const wxString &path);

    // In the loaded dictionary, or in the personal list (compared with case). Always false while
    // no dictionary is loaded.
    bool IsWordInDictionary(const wxString &word) const;
    wxArrayString GetSuggestions(const wxString &word) const;
    // Adds to the personal list: non-zero when done, and the word counts as correct from then on.
    int AddWordToDictionary(const wxString &word);

private:
    bool ApplyOption(const SpellCheckEngineOption &option);
    bool LoadLanguage(const wxString &displayName);
    // The word in the dictionary's encoding; empty when it cannot be written in it.
    std::string Encode(const wxString &word) const;
    bool WritePersonalDictionary() const;

    std::map<wxString, SpellCheckEngineOption> m_pending;
    wxString m_folders;
    wxString m_code;
    std::unique_ptr<Hunspell> m_hunspell;
    std::unique_ptr<wxMBConv> m_encoding;
    wxString m_personalPath;
    std::set<wxString> m_personal;
    bool m_personalChanged = false;
};
