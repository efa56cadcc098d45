/*
 * Converts between stored integers and fixed words by position in constant tables. An integer is
 * an index into its table, so the conversions to text check the range and look up, while those
 * from text search from the start. Both directions share the same few templates, and each pair of
 * functions supplies only its table and its fallback. The tables never change, so the functions
 * need no set-up and no order of calls.
 */
#include "foundation/Vocabulary.h"

#include "foundation/TextConversions.h"

#include <wx/intl.h>

#include <iterator>

namespace {
// The position is the stored value: inserting or reordering entries changes the meaning of
// integers already written, here and in the tables below.
const char *const kCurrencyCodes[] = {"USD", "EUR", "GBP", "JPY", "CAD", "AUD", "NZD", "CHF", "HKD",
                                      "SGD", "SEK", "DKK", "PLN", "NOK", "HUF", "CZK", "ILS", "MXN",
                                      "BRL", "MYR", "PHP", "TWD", "THB", "ARS", "ZAR", "LKR", "TRY"};
// Runs parallel to the codes, so index 12 is both PLN and its symbol. Symbols repeat ("kr" at 10
// and 13, "$" at 0 and 23), so a symbol cannot be turned back into an index.
const wchar_t *const kCurrencySymbols[] = {L"$",   L"\u20AC", L"\u00A3", L"\u00A5", L"C$",  L"A$",  L"NZ$",
                                           L"CHF", L"HK$",    L"S$",     L"kr",     L"Dkr", L"z\u0142",
                                           L"kr",  L"Ft",     L"K\u010D", L"\u20AA", L"Mex$", L"R$", L"RM",
                                           L"\u20B1", L"NT$", L"\u0E3F", L"$",      L"R",   L"\u20A8", L"TL"};
// wxTRANSLATE only marks the labels for the message catalogue; SearchFieldLabel translates them at
// each call, in the language then in use.
const char *const kSearchFields[] = {wxTRANSLATE("All Fields"),         wxTRANSLATE("Title"),
                                     wxTRANSLATE("Short Description"),  wxTRANSLATE("Long Description"),
                                     wxTRANSLATE("Optional Fields"),    wxTRANSLATE("Main Page Products"),
                                     wxTRANSLATE("Reference Code")};
const char *const kItemStates[] = {"Active", "Populated", "SemiPopulated", "Empty", "LastStatus"};
const char *const kPageTypes[] = {"home", "shophome", "category", "cart", "staticpage"};
const char *const kQuantityModes[] = {"default_quantity", "range_quantity", "choose_quantity"};
const char *const kWeightUnits[] = {"kg", "lbs", "oz", "g", "tons", "l", "cl", "ml"};
const char *const kCsvColumns[] = {
    "sku",          "title",          "category",        "parentcategory",  "shortdescription", "longdescription",
    "metakeywords", "metadescription", "weight",         "weightunits",     "showweight",       "featured",
    "upload",       "retailprice",    "discount",        "applypercent",    "tax",              "shipping",
    "handling",     "defaultshipping", "options1",       "options2",        "options3",         "options4",
    "options5",     "forceoptions",   "typequantity",    "defaultquantity", "minrangequantity", "maxrangequantity",
    "stockunits",   "storeunits",     "showstock",       "image0",          "image1",           "image2",
    "image3",       "image4"};
// A currency added to one table alone stops the build here.
static_assert(std::size(kCurrencyCodes) == 27 && std::size(kCurrencySymbols) == 27);
static_assert(std::size(kCsvColumns) == 38);

template <typename T, size_t N>
bool InTable(const T (&)[N], int value)
{
    // The sign is tested before the cast, since a negative value would become a huge size_t.
    return value >= 0 && size_t(value) < N;
}

// The narrow tables hold ASCII words only.
template <size_t N>
wxString TextOr(const char *const (&table)[N], int value, const wxString &fallback)
{
    return InTable(table, value) ? wxString::FromAscii(table[value]) : fallback;
}

template <size_t N>
wxString TextOr(const wchar_t *const (&table)[N], int value, const wxString &fallback)
{
    return InTable(table, value) ? wxString(table[value]) : fallback;
}

// Takes the first exact match; the caller's fallback may be a valid index or -1, and only -1 lets
// unknown text be told apart.
template <size_t N>
int IndexOr(const char *const (&table)[N], const wxString &text, int fallback)
{
    for (size_t i = 0; i < N; ++i)
        if (EqualsAscii(text, table[i]))
            return int(i);
    return fallback;
}
}

// The two currency fallbacks differ: an index out of range gives "TRY", entry 26, while an unknown
// code gives 0, "USD". A bad index sent through both conversions therefore comes back as 26.
wxString CurrencyCode(int index) { return TextOr(kCurrencyCodes, index, "TRY"); }
wxString CurrencySymbol(int index) { return TextOr(kCurrencySymbols, index, "$"); }
int CurrencyIndex(const wxString &code) { return IndexOr(kCurrencyCodes, code, 0); }

wxString SearchFieldLabel(int value)
{
    return wxGetTranslation(InTable(kSearchFields, value) ? kSearchFields[value] : kSearchFields[0]);
}

wxString ItemStateText(int value) { return TextOr(kItemStates, value, "Active"); }
int ItemStateFromText(const wxString &text) { return IndexOr(kItemStates, text, 0); }

wxString PageTypeText(int value) { return TextOr(kPageTypes, value, "staticpage"); }
// 4 is the position of "staticpage", the same fallback as in PageTypeText; it must move with that
// entry.
int PageTypeFromText(const wxString &text) { return IndexOr(kPageTypes, text, 4); }

wxString HeaderStateText(int value) { return value == 1 ? "cch_expand" : "cch_collapse"; }

wxString QuantityModeText(int value) { return TextOr(kQuantityModes, value, wxString()); }
int QuantityModeFromText(const wxString &text) { return IndexOr(kQuantityModes, text, -1); }

wxString WeightUnitText(int value) { return TextOr(kWeightUnits, value, wxString()); }
int WeightUnitFromText(const wxString &text) { return IndexOr(kWeightUnits, text, 1); }
// Asks with -1 because WeightUnitFromText answers 1 for unknown text as well as for "lbs".
bool IsWeightUnitText(const wxString &text) { return IndexOr(kWeightUnits, text, -1) >= 0; }

wxString CsvColumnName(int code) { return TextOr(kCsvColumns, code, wxString()); }
int CsvColumnFromName(const wxString &name) { return IndexOr(kCsvColumns, name, -1); }
