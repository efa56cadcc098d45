#include "foundation/TextConversions.h"

#include <climits>
#include <cstdlib>
#include <string>

namespace {
const char *const kLatin1Entities[] = {"iexcl",  "cent", "pound",  "curren", "yen",    "brvbar", "sect",  "uml",
                                       "copy",   "ordf", "laquo",  "not",    "shy",    "reg",    "macr",  "deg",
                                       "plusmn", "sup2", "sup3",   "acute",  "micro",  "para",   "middot", "cedil",
                                       "sup1",   "ordm", "raquo",  "frac14", "frac12", "frac34", "iquest"};

const char *Entity(wxUniChar c)
{
    switch (c.GetValue()) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case ';': return "&#59;";
    case '\'': return "&#39;";
    case '\\': return "&#92;";
    case ':': return "&#58;";
    case '/': return "&#47;";
    case '*': return "&#42;";
    case '?': return "&#63;";
    case 0x2122: return "&trade;";
    case 0xD7: return "&times;";
    default: return nullptr;
    }
}

bool IsAsciiWordChar(wxUniChar c)
{
    const auto v = c.GetValue();
    return (v >= 'a' && v <= 'z') || (v >= 'A' && v <= 'Z') || (v >= '0' && v <= '9') || v == '_';
}

bool IsXmlChar(wxUniChar c)
{
    const auto v = c.GetValue();
    return (v >= 0x20 && v <= 0xD7FF) || (v >= 0xE000 && v <= 0xFFFD) || (v >= 0x10000 && v <= 0x10FFFF);
}

// Reflections, each mapping its range onto itself: printable ASCII, and the rest of the basic
// plane below the surrogates. Other characters stay as they are.
constexpr unsigned kAsciiLow = 0x20, kAsciiHigh = 0x7E;
constexpr unsigned kPlaneLow = 0xA0, kPlaneHigh = 0xD7FF;
}

wxString EscapeHtmlEntities(const wxString &text)
{
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text) {
        if (const char *entity = Entity(c))
            out += entity;
        else if (c.GetValue() >= 0xA1 && c.GetValue() <= 0xBF)
            out << "&" << kLatin1Entities[c.GetValue() - 0xA1] << ";";
        else
            out += c;
    }
    return out;
}

wxString MakeIdentifier(const wxString &text)
{
    wxString out;
    for (wxUniChar c : text) {
        if (c == ' ')
            out += '_';
        else if (IsAsciiWordChar(c))
            out += c;
    }
    return out;
}

wxString RemoveInvalidXmlChars(const wxString &text, bool keepLineFeeds)
{
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text)
        if (IsXmlChar(c) || (keepLineFeeds && c == '\n'))
            out += c;
    return out.Trim(true).Trim(false);
}

wxString KeepXmlTextChars(const wxString &text)
{
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text)
        if (IsXmlChar(c) || c == '\n' || c == '\t')
            out += c;
    return out;
}

wxString EscapeScriptString(int mode, const wxString &text)
{
    wxString out = text;
    if (mode == 0) {
        out.Replace("\\", "\\\\");
        out.Replace("'", "\\'");
    } else if (mode == 1) {
        out.Replace("\\", "\\\\");
        out.Replace("\"", "\\\"");
        out.Replace("\n", "\\n");
    }
    return out;
}

wxString EscapeAmpersands(const wxString &text)
{
    wxString out = text;
    out.Replace("&", "&&");
    return out;
}

long TextToLong(const wxString &text)
{
    const long long value = std::strtoll(text.utf8_str().data(), nullptr, 10);
    return long(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

// std::to_string: wxString::Format allocates a large scratch buffer on every call, which showed
// as most of the time of writing a large project file.
wxString LongToText(long value)
{
    return wxString::FromAscii(std::to_string(value).c_str());
}

wxString IntToText(int value)
{
    return wxString::FromAscii(std::to_string(value).c_str());
}

float TextToFloat(const wxString &text)
{
    return float(std::strtod(text.utf8_str().data(), nullptr));
}

bool TextToBool(const wxString &text)
{
    const wxString lower = text.Lower();
    return !(lower == "no" || lower == "0" || lower == "n" || lower == "false" || lower == "f");
}

bool TextToBoolNumeric(const wxString &text)
{
    return TextToLong(text) != 0;
}

wxString BoolToYesNo(bool flag)
{
    return flag ? "yes" : "no";
}

wxString BoolToOneZero(bool flag)
{
    return flag ? "1" : "0";
}

wxString ScrambleText(const wxString &text)
{
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text) {
        const unsigned v = c.GetValue();
        if (v >= kAsciiLow && v <= kAsciiHigh)
            out += wxUniChar(kAsciiLow + kAsciiHigh - v);
        else if (v >= kPlaneLow && v <= kPlaneHigh)
            out += wxUniChar(kPlaneLow + kPlaneHigh - v);
        else
            out += c;
    }
    return out;
}
