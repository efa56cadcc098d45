#pragma once
// The languages the spell checker knows: a dictionary code ("en_US", the name of its ".aff" and
// ".dic" files) and its English display name ("English (United States)").
#include <wx/string.h>

#include <cstddef>
#include <vector>

struct SpellLanguage
{
    const char *code;
    const char *displayName;
};

// The 59 rows in table order.
const SpellLanguage *SpellLanguages(size_t &count);

// The first of the folders that holds both "<code>.aff" and "<code>.dic"; empty when none does.
wxString FindDictionaryFolder(const wxString &code, const std::vector<wxString> &folders);
