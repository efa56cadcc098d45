#pragma once
// The interface language: the message catalogue "<language>.mo" of the languages folder, which
// the program's texts are translated through, and the decimal character with which money and
// other decimals are shown and read. The process's C locale is never switched: numbers stay "C"
// for the XML, JSON and XSLT libraries, and the decimal character is read from the user's locale
// on the side.
#include "foundation/ResultCodes.h"

#include <wx/string.h>

#include <functional>
#include <utility>
#include <vector>

class CLanguageManager
{
public:
    // The manager, created (not initialised) on first use; DeleteInstance empties the pointer and
    // the next GetInstance makes a new one.
    static CLanguageManager *GetInstance();
    static void DeleteInstance();
    ~CLanguageManager();

    // Takes the user's decimal character, loads the language's catalogue from the folder and keeps
    // onChange, which relabels the windows whenever the language changes later. An empty language
    // is "English", the texts as written.
    int Init(const wxString &languagesFolder, const wxString &language, std::function<void()> onChange);
    // Loads the language's catalogue; a missing one is logged and leaves the texts untranslated,
    // the language current all the same. Calls onChange once initialised.
    int InitLanguage(const wxString &language);
    // Loads another language; the current one changes nothing. -14998 while not initialised.
    int ChangeLanguage(const wxString &language);
    int GetCurrentLanguage(wxString &language) const;
    // The names of the "*.mo" files in the languages folder and its subfolders, in search order.
    int GetAvailableLanguages(std::vector<wxString> &languages) const;
    // Replaces the relabelling callback (null: none), for a window that goes before the manager.
    void SetOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }
    // Called before ChangeLanguage loads another language (null: nothing), while the texts are
    // still those of the current one: a window part not yet made is made then in the language
    // the window started in, and relabelled with the rest.
    void SetBeforeChange(std::function<void()> beforeChange) { m_beforeChange = std::move(beforeChange); }
    // Drops the catalogue and forgets the folder, the language and the callbacks.
    void Done();

    // 0 and the decimal character; WL_NOT_INITIALISED while not initialised, the output untouched.
    int GetDecimalCharacter(wxUniChar &decimal) const;
    // Initialises the manager with the decimal character of the language chosen.
    void SetDecimalCharacter(wxUniChar decimal);
    // The decimal character of the user's locale, read without switching the process's locale,
    // whose numbers stay "C"; "." when the locale cannot be read.
    static wxUniChar LocaleDecimalCharacter();

private:
    CLanguageManager() = default;
    bool m_initialised = false;
    wxString m_folder;
    wxString m_language;
    bool m_ownsTranslations = false;
    std::function<void()> m_onChange;
    std::function<void()> m_beforeChange;
    wxUniChar m_decimal = '.';
};
