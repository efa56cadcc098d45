/*
 * Keeps a fixed table of dictionary codes with their display names, and searches a list of folders
 * for the files of one code. The two functions share no state: the search takes any code and does
 * not consult the table. A language being listed therefore says nothing about whether its
 * dictionary is installed.
 */
#include "spell/SpellLanguages.h"

#include <wx/filename.h>

namespace {
// Each code is also a file name stem, so it has to match the dictionary files letter for letter;
// on a case-sensitive file system "en_us" would miss "en_US.aff".
const SpellLanguage kLanguages[] = {
    {"af_ZA", "Afrikaans (South Africa)"},
    {"bg_BG", "Bulgarian (Bulgaria)"},
    {"ca_ES", "Catalan (Spain)"},
    {"cs_CZ", "Czech (Czech Republic)"},
    {"cy_GB", "Welsh (Wales)"},
    {"da_DK", "Danish (Denmark)"},
    {"de_AT", "German (Austria)"},
    {"de_CH", "German (Switzerland)"},
    {"de_DE", "German (Germany)"},
    {"de_DE_comb", "German (Germany-old & neu ortho.)"},
    {"de_DE_neu", "German (Germany-neu ortho.)"},
    {"el_GR", "Greek (Greece)"},
    {"en_AU", "English (Australia)"},
    {"en_CA", "English (Canada)"},
    {"en_GB", "English (United Kingdom)"},
    {"en_NZ", "English (New Zealand)"},
    {"en_US", "English (United States)"},
    {"eo_l3", "Esperanto (anywhere)"},
    {"es_ES", "Spanish (Spain)"},
    {"es_MX", "Spanish (Mexico)"},
    {"fo_FO", "Faroese (Faroe Islands)"},
    {"fr_FR", "French (France)"},
    {"ga_IE", "Irish (Ireland)"},
    {"gd_GB", "Scottish Gaelic (Scotland)"},
    {"gl_ES", "Galician (Spain)"},
    {"he_IL", "Hebrew (Israel)"},
    {"hr_HR", "Croatian (Croatia)"},
    {"hu_HU", "Hungarian (Hungary)"},
    {"ia", "Interlingua (x-register)"},
    {"id_ID", "Indonesian (Indonesia)"},
    {"it_IT", "Italian (Italy)"},
    {"ku_TR", "Kurdish (Turkey)"},
    {"la", "Latin (x-register)"},
    {"lt_LT", "Lithuanian (Lithuania)"},
    {"lv_LV", "Latvian (Latvia)"},
    {"mg_MG", "Malagasy (Madagascar)"},
    {"mi_NZ", "Maori (New Zealand)"},
    {"ms_MY", "Malay (Malaysia)"},
    {"nb_NO", "Norwegian Bokmaal (Norway)"},
    {"nl_NL", "Dutch (Netherlands)"},
    {"nn_NO", "Norwegian Nynorsk (Norway)"},
    {"ny_MW", "Chichewa (Malawi)"},
    {"pl_PL", "Polish (Poland)"},
    {"pt_BR", "Portuguese (Brazil)"},
    {"pt_PT", "Portuguese (Portugal)"},
    {"ro_RO", "Romanian (Romania)"},
    {"ru_RU", "Russian (Russia)"},
    {"ru_RU_ie", "Russian ye (Russia)"},
    {"ru_RU_yo", "Russian yo (Russia)"},
    {"rw_RW", "Kiswahili (Africa)"},
    {"sk_SK", "Slovak (Slovakia)"},
    {"sl_SI", "Slovenian (Slovenia)"},
    {"sv_SE", "Swedish (Sweden)"},
    {"sw_KE", "Kiswahili (Africa)"},
    {"tet_ID", "Tetum (Indonesia)"},
    {"tl_PH", "Tagalog (Philippines)"},
    {"tn_ZA", "Setswana (Africa)"},
    {"uk_UA", "Ukrainian (Ukraine)"},
    {"zu_ZA", "Zulu (Africa)"},
};
}

const SpellLanguage *SpellLanguages(size_t &count)
{
    // Taken from the array itself, so a new row needs no second edit here. The returned pointer
    // refers to static storage: it stays valid for the whole run and must not be freed.
    count = sizeof kLanguages / sizeof kLanguages[0];
    return kLanguages;
}

wxString FindDictionaryFolder(const wxString &code, const std::vector<wxString> &folders)
{
    // The order of the folders is their priority, and the search stops at the first match.
    for (const wxString &folder : folders) {
        const wxString base = folder + wxFILE_SEP_PATH + code;
        // Both files must sit in the same folder: "en_US.aff" in one and "en_US.dic" in the next
        // match neither. An empty entry is passed over because base would otherwise start at the
        // separator and point to the file system's root.
        if (!folder.empty() && wxFileName::FileExists(base + ".aff") && wxFileName::FileExists(base + ".dic"))
            return folder;
    }
    return wxString();
}
