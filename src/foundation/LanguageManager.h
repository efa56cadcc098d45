#pragma once
// The interface language's services that the foundation's conversions use: its decimal character.
// The language manager of the core sets it up when it chooses the interface language.
#include "foundation/ResultCodes.h"

#include <wx/string.h>

class CLanguageManager
{
public:
    // The manager, created (not initialised) on first use; DeleteInstance empties the pointer and
    // the next GetInstance makes a new one.
    static CLanguageManager *GetInstance();
    static void DeleteInstance();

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
    wxUniChar m_decimal = '.';
};
