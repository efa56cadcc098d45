/*
 * Decides whether words are correct by putting an ignore list and length limits in front of one
 * MySpellInterface engine. Init builds the engine, finds the installed languages and marks one as
 * wanted; its dictionary is read in Engine, at the first call that needs it. The calls that take a
 * text and a position cut out a word first. Done drops the engine and the language map, while
 * folders and ignored words carry over to the next Init.
 */
#include "spell/SpellChecker.h"

#include "foundation/ZipExtractor.h"
#include "settings/UserFolders.h"
#include "spell/MySpellInterface.h"
#include "spell/SpellLanguages.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <algorithm>
#include <new>

namespace {
SpellChecker *g_instance = nullptr;

const char kPathOption[] = "dictionary-path";
const char kDefaultLanguage[] = "en_US";

const wxString kSeparators = " \t\r\n0123456789@.,?!#$%^&*()-=_+[]{}\\|;:\"<>/~";

wxString ProgramFolder()
{
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
}

// A login name as a file name: nothing of it may lead out of the folder.
wxString PersonalFileName()
{
    wxString user = wxGetUserId();
    user.Replace("/", "_");
    if (user.empty() || user == "." || user == "..")
        user = "user";
    return user + ".dic";
}
}

SpellFolders SpellFolders::Default()
{
    SpellFolders folders;
    const wxString data = UserDataFolder();
    // Nothing is put between data and the names, so UserDataFolder has to end in a separator.
    // Without a data folder both paths stay empty, and neither installing dictionaries nor saving
    // personal words is possible.
    if (!data.empty()) {
        folders.userFolder = data + "dict";
        folders.personalDictionary = data + PersonalFileName();
    }
    folders.searchFolders = {ProgramFolder() + wxFILE_SEP_PATH + "dict", "/usr/share/hunspell"};
    return folders;
}

SpellChecker *SpellChecker::GetInstance()
{
    if (!g_instance)
        g_instance = new (std::nothrow) SpellChecker;
    return g_instance;
}

SpellChecker::SpellChecker() = default;

SpellChecker::~SpellChecker()
{
    Done();
    if (g_instance == this)
        g_instance = nullptr;
}

void SpellChecker::SetFolders(const SpellFolders &folders)
{
    m_folders = folders;
    m_foldersGiven = true;
}

std::vector<wxString> SpellChecker::DictionaryFolders() const
{
    std::vector<wxString> folders;
    if (!m_folders.userFolder.empty())
        folders.push_back(m_folders.userFolder);
    folders.insert(folders.end(), m_folders.searchFolders.begin(), m_folders.searchFolders.end());
    return folders;
}

bool SpellChecker::Init()
{
    // The old engine writes its added words here, before the new one reads the personal file
    // below.
    if (m_initialized)
        Done();
    if (!m_foldersGiven)
        m_folders = SpellFolders::Default();
    m_engine = std::make_unique<MySpellInterface>();
    wxString path;
    for (const wxString &folder : DictionaryFolders())
        path += (path.empty() ? wxString() : wxString(wxPATH_SEP)) + folder;
    SpellCheckEngineOption option;
    option.name = kPathOption;
    option.dialogText = "Dictionary Path";
    option.value = path;
    option.type = SpellCheckEngineOption::Folder;
    m_engine->AddOptionToMap(option);
    m_engine->ApplyOptions();
    m_engine->SetPersonalDictionary(m_folders.personalDictionary);
    // SetLanguage needs both this flag and the filled table, so it comes last. Its result is
    // ignored: without an installed "en_US" the engine has no dictionary, and words that are
    // neither ignored nor overlong count as wrong.
    m_initialized = true;
    FillLanguageTable();
    SetLanguage(kDefaultLanguage);
    return true;
}

bool SpellChecker::Done()
{
    m_languages.clear();
    m_engine.reset();
    m_languagePending = false;
    m_initialized = false;
    return true;
}

bool SpellChecker::FillLanguageTable()
{
    m_languages.clear();
    size_t count = 0;
    const SpellLanguage *languages = SpellLanguages(count);
    for (size_t i = 0; i < count; ++i)
        AddLanguageIfInstalled(languages[i].code, wxGetTranslation(languages[i].displayName));
    return true;
}

bool SpellChecker::AddLanguageIfInstalled(const wxString &code, const wxString &displayName)
{
    if (!FindDictionaryFolder(code, DictionaryFolders()).empty())
        m_languages[code] = displayName;
    return true;
}

bool SpellChecker::SetLanguage(const wxString &code)
{
    const auto found = m_languages.find(code);
    if (!m_initialized || !m_engine || found == m_languages.end())
        return false;
    SpellCheckEngineOption option;
    option.name = "language";
    option.dialogText = "Language";
    // The engine takes the display name, not the code, and looks the code up again in its own
    // folders. A second choice made before a word is checked replaces the first, as the engine
    // keeps one pending option per name.
    option.value = found->second;
    option.dependency = kPathOption;
    // Reading a dictionary takes a good part of the program's start: it is read when a word is
    // first checked.
    m_engine->AddOptionToMap(option);
    m_languagePending = true;
    return true;
}

MySpellInterface &SpellChecker::Engine()
{
    if (m_languagePending) {
        // Cleared before loading, so a dictionary that fails to load is tried once and not again
        // for each word. Callers must have checked m_engine.
        m_languagePending = false;
        m_engine->ApplyOptions();
    }
    return *m_engine;
}

bool SpellChecker::GetLanguages(wxArrayString &names) const
{
    names.clear();
    for (const auto &language : m_languages)
        names.Add(language.second);
    return true;
}

bool SpellChecker::GetLanguageCode(const wxString &displayName, wxString &code) const
{
    code.clear();
    for (const auto &language : m_languages)
        if (language.second == displayName)
            code = language.first;
    return true;
}

bool SpellChecker::AddDictionary(const wxString &zipPath)
{
    if (m_folders.userFolder.empty() || !wxFileName::FileExists(zipPath))
        return false;
    if (!wxFileName::DirExists(m_folders.userFolder) &&
        !wxFileName::Mkdir(m_folders.userFolder, 0700, wxPATH_MKDIR_FULL))
        return false;
    if (!UnzipFileToFolder(zipPath, m_folders.userFolder))
        return false;
    // The restart lists the languages anew, so newly installed ones can be chosen; ignored words
    // survive it.
    Done();
    Init();
    return true;
}

bool SpellChecker::IsIgnored(const wxString &word) const
{
    // Case does not matter here, unlike in the personal list: ignoring "Foo" also covers "FOO".
    return std::any_of(m_ignored.begin(), m_ignored.end(),
                       [&](const wxString &ignored) { return ignored.CmpNoCase(word) == 0; });
}

bool SpellChecker::IsWordCorrect(const wxString &word)
{
    if (!m_initialized || !m_engine)
        return false;
    // Tested before Engine is called, so that these words do not cause a dictionary to be read. A
    // word of 512 characters still goes to the engine, one of 513 counts as correct.
    if (IsIgnored(word) || word.length() > MaxCheckedLength)
        return true;
    return Engine().IsWordInDictionary(word);
}

bool SpellChecker::IgnoreWord(const wxString &word)
{
    if (!m_initialized || !m_engine || word.empty())
        return false;
    m_ignored.push_back(word);
    return true;
}

bool SpellChecker::AddWordToDictionary(const wxString &word)
{
    if (!m_initialized || !m_engine || word.empty())
        return false;
    // Uses m_engine directly, since the personal list needs no loaded dictionary and a pending one
    // can stay unread.
    return m_engine->AddWordToDictionary(word) != 0;
}

bool SpellChecker::GetSuggestions(const wxString &word, wxArrayString &suggestions)
{
    if (!m_initialized || !m_engine)
        return false;
    suggestions.clear();
    if (word.length() > MaxSuggestedLength || IsWordCorrect(word))
        return false;
    suggestions = Engine().GetSuggestions(word);
    return !suggestions.empty();
}

wxString SpellChecker::GetWordAt(const wxString &text, long position)
{
    const WordSpan span = GetWordSpanAt(text, position);
    return text.Mid(span.start, span.end - span.start);
}

WordSpan SpellChecker::GetWordSpanAt(const wxString &text, long position)
{
    const long length = static_cast<long>(text.length());
    if (position < 0 || position >= length)
        return {0, 0};
    // On a separator the search still goes back: in "cat dog" position 3 gives 0 to 3, "cat", and
    // position 4 gives 4 to 7, "dog". A separator that follows another gives start equal to end.
    long start = position;
    while (start > 0 && !IsWordSeparator(text[start - 1]))
        --start;
    long end = position;
    while (end < length && !IsWordSeparator(text[end]))
        ++end;
    return {size_t(start), size_t(end)};
}

bool SpellChecker::IsWordAtCorrect(const wxString &text, long position)
{
    return IsWordCorrect(GetWordAt(text, position));
}

bool SpellChecker::GetSuggestionsAt(const wxString &text, long position, wxArrayString &suggestions)
{
    return GetSuggestions(GetWordAt(text, position), suggestions);
}

bool SpellChecker::IgnoreWordAt(const wxString &text, long position)
{
    if (!m_initialized || !m_engine || text.empty())
        return false;
    const wxString word = GetWordAt(text, position);
    if (word.empty() || IsIgnored(word))
        return false;
    m_ignored.push_back(word);
    return true;
}

bool SpellChecker::AddWordAtToDictionary(const wxString &text, long position)
{
    if (text.empty())
        return false;
    return AddWordToDictionary(GetWordAt(text, position));
}

bool SpellChecker::IsWordSeparator(wxUniChar c)
{
    // The apostrophe is absent, so "don't" stays whole, while "e-mail" falls into "e" and "mail".
    return kSeparators.find(c) != wxString::npos;
}

std::vector<WordSpan> SpellChecker::SplitWords(const wxString &text)
{
    std::vector<WordSpan> words;
    // In "a, b" the comma ends the word 0 to 1, the space finds i equal to start and adds nothing,
    // and the last word, 3 to 4, has no separator behind it and is added after the loop.
    size_t start = 0;
    size_t i = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it, ++i) {
        if (!IsWordSeparator(*it))
            continue;
        if (i > start)
            words.push_back({start, i});
        start = i + 1;
    }
    if (i > start)
        words.push_back({start, i});
    return words;
}
