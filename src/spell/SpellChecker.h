#pragma once
// The process's one spell-checking service: the editors and text fields ask it whether a word is
// correct, for suggestions, to ignore a word until the program ends and to add a word to the
// user's personal dictionary; the program options list the installed languages, choose one and
// install dictionaries from a ZIP file. The checking itself is done by a MySpellInterface engine
// (Hunspell); the service adds an ignore list, length limits, word extraction and the language
// table. Interface thread only.
//
// A language is installed when its "<code>.aff" and "<code>.dic" lie together in one of the
// dictionary folders: the per-user folder (where AddDictionary installs), the "dict" folder beside
// the program and the system's Hunspell folder. The personal dictionary "<user>.dic" lies in the
// program's per-user data folder.
#include <wx/arrstr.h>
#include <wx/string.h>

#include <map>
#include <memory>
#include <vector>

class MySpellInterface;

// Where the service looks for dictionaries and keeps the personal one.
struct SpellFolders
{
    // Where AddDictionary installs; searched first. Empty: nothing can be installed.
    wxString userFolder;
    // Further folders, searched in this order after the per-user one.
    std::vector<wxString> searchFolders;
    // The personal dictionary file; empty: none is read or written.
    wxString personalDictionary;

    // The program's folders: $XDG_DATA_HOME/Wareloom/dict, "dict" beside the program and
    // /usr/share/hunspell; the personal "<user>.dic" in $XDG_DATA_HOME/Wareloom/.
    static SpellFolders Default();
};

// One word of a text: its start and end (exclusive) as character positions.
struct WordSpan
{
    size_t start;
    size_t end;
};

class SpellChecker
{
public:
    // Words longer than this count as correct without asking the engine.
    static constexpr size_t MaxCheckedLength = 512;
    // Words longer than this get no suggestions.
    static constexpr size_t MaxSuggestedLength = 75;

    // The service, made (not initialised) on first use; nullptr only when it cannot be made.
    static SpellChecker *GetInstance();

    SpellChecker();
    virtual ~SpellChecker();
    SpellChecker(const SpellChecker &) = delete;
    SpellChecker &operator=(const SpellChecker &) = delete;

    // Set-up. The folders take effect at the next Init; without them Init takes the program's.
    void SetFolders(const SpellFolders &folders);
    const SpellFolders &GetFolders() const { return m_folders; }
    // Makes the engine, reads the personal dictionary, lists the installed languages and chooses
    // "en_US" when it is installed; a language's dictionary is read when a word is first checked.
    // Always true.
    virtual bool Init();
    // Empties the language map and ends the engine (which writes the personal dictionary when a
    // word was added); the ignore list stays. Always true.
    bool Done();
    bool IsInitialized() const { return m_initialized; }
    // Lists again every language of the table that is installed. True.
    virtual bool FillLanguageTable();
    // Enters the language when both of its files lie in one dictionary folder. True.
    bool AddLanguageIfInstalled(const wxString &code, const wxString &displayName);

    // Languages. SetLanguage takes a code of the map (false when it is not there).
    bool SetLanguage(const wxString &code);
    // The display names, in code order.
    bool GetLanguages(wxArrayString &names) const;
    // The code of the last language in code order with that display name; empty when none.
    bool GetLanguageCode(const wxString &displayName, wxString &code) const;
    // Installs the dictionaries of a ZIP file into the per-user folder (nothing when any entry is
    // unsafe), then starts the service again: the language is "en_US" afterwards.
    bool AddDictionary(const wxString &zipPath);

    // Words. Unless stated otherwise, false when the service is not initialised.
    bool IsWordCorrect(const wxString &word);
    bool IgnoreWord(const wxString &word);
    bool AddWordToDictionary(const wxString &word);
    // Empties the list; false for a long or correct word, else true when there is a suggestion.
    bool GetSuggestions(const wxString &word, wxArrayString &suggestions);

    // The word around a character position of a text; empty beyond the text. Any state.
    static wxString GetWordAt(const wxString &text, long position);
    // Where that word stands; start == end when there is none.
    static WordSpan GetWordSpanAt(const wxString &text, long position);
    bool IsWordAtCorrect(const wxString &text, long position);
    bool GetSuggestionsAt(const wxString &text, long position, wxArrayString &suggestions);
    // False when the word is empty or already ignored (any case).
    bool IgnoreWordAt(const wxString &text, long position);
    bool AddWordAtToDictionary(const wxString &text, long position);

    // The 44 word separators: white space, digits and most punctuation, not the apostrophe.
    static bool IsWordSeparator(wxUniChar c);
    // The words of a text between separators, in order; adjacent separators give no word.
    static std::vector<WordSpan> SplitWords(const wxString &text);

private:
    bool IsIgnored(const wxString &word) const;
    // The engine with the chosen language's dictionary read.
    MySpellInterface &Engine();
    // The dictionary folders in search order.
    std::vector<wxString> DictionaryFolders() const;

    bool m_initialized = false;
    std::map<wxString, wxString> m_languages; // code to display name
    std::vector<wxString> m_ignored;
    SpellFolders m_folders;
    bool m_foldersGiven = false;
    std::unique_ptr<MySpellInterface> m_engine;
    bool m_languagePending = false;
};
