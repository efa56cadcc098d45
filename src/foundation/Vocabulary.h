#pragma once
// The small enumerations that records hold as integers and files, store data and the interface
// write as fixed texts, each with its two conversions. Text comparisons are exact and
// case-sensitive; values outside a table give that table's fallback.
#include <wx/string.h>

wxString CurrencyCode(int index);   // outside 0..26: "TRY"
wxString CurrencySymbol(int index); // outside 0..26: "$"
int CurrencyIndex(const wxString &code); // unknown: 0

wxString SearchFieldLabel(int value); // translated; unknown: "All Fields"

wxString ItemStateText(int value);          // unknown: "Active"
int ItemStateFromText(const wxString &text); // unknown: 0

wxString PageTypeText(int value);           // unknown: "staticpage"
int PageTypeFromText(const wxString &text);  // unknown: 4

wxString HeaderStateText(int value); // 1 "cch_expand", anything else "cch_collapse"

wxString QuantityModeText(int value);           // unknown: ""
int QuantityModeFromText(const wxString &text);  // unknown: -1

wxString WeightUnitText(int value);           // unknown: ""
int WeightUnitFromText(const wxString &text);  // unknown: 1 ("lbs")
bool IsWeightUnitText(const wxString &text);   // exactly one of the units' words

// Product CSV columns; callers that accept any case lower the name first.
wxString CsvColumnName(int code);             // unknown: ""
int CsvColumnFromName(const wxString &name);   // unknown: -1
