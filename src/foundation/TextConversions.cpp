/*
 * Converts texts character by character for HTML, XML, scripts, labels and numbers. The functions
 * keep no state and return new strings, apart from SkipBlanksAndSign, which moves the caller's
 * iterator, and AppendUtf8Char, which extends the caller's string. The file-local helpers classify
 * single characters, and the public functions loop over the text and decide what to keep, replace
 * or drop. Number parsing goes through TextToLong, which clamps where others would overflow.
 */
#include "foundation/TextConversions.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

namespace {
// Indexed by code minus 0xA1, so the order is fixed: 0xA9 is entry 8, "copy". The 31 names reach
// exactly to 0xBF.
const char *const kLatin1Entities[] = {"iexcl",  "cent", "pound",  "curren", "yen",    "brvbar", "sect",  "uml",
                                       "copy",   "ordf", "laquo",  "not",    "shy",    "reg",    "macr",  "deg",
                                       "plusmn", "sup2", "sup3",   "acute",  "micro",  "para",   "middot", "cedil",
                                       "sup1",   "ordm", "raquo",  "frac14", "frac12", "frac34", "iquest"};

// Returns nullptr for a character without an entry here; the caller then tries the Latin-1 table.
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

// Leaves out tab, line feed and carriage return, although XML allows them; the callers add those
// they want to keep.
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
        // One pass over the source, so the entities added here are not escaped themselves. An
        // entity already in the text is taken apart: "&amp;" becomes "&amp;amp&#59;".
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
        // Only the plain space becomes "_"; a tab or an accented letter is dropped. Different
        // texts can therefore give the same identifier, and a text without usable characters gives
        // an empty one.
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
    // Trimming comes last and takes line feeds as blanks, so even kept ones vanish at both ends.
    return out.Trim(true).Trim(false);
}

bool IsKeptXmlTextChar(wxUniChar c)
{
    return IsXmlChar(c) || c == '\n' || c == '\t';
}

wxString KeepXmlTextChars(const wxString &text)
{
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text)
        if (IsKeptXmlTextChar(c))
            out += c;
    return out;
}

wxString EscapeScriptString(int mode, const wxString &text)
{
    wxString out = text;
    if (mode == 0) {
        // Backslashes go first. In the other order the one put before an apostrophe would be
        // doubled as well, and the apostrophe would end the literal.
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

bool SkipBlanksAndSign(wxString::const_iterator &c, const wxString::const_iterator &end)
{
    // The range from tab to carriage return holds the codes 9 to 13.
    while (c != end && ((*c >= '\t' && *c <= '\r') || *c == ' '))
        ++c;
    if (c == end || (*c != '-' && *c != '+'))
        return false;
    // Steps past the sign whichever it is; without a sign the iterator stays on the first
    // character after the blanks.
    return *c++ == '-';
}

void AppendUtf8Char(std::string &out, wxUint32 c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // For example 0x20AC gives the bytes E2 82 AC: the top 4 bits, then 6 and 6.
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

long TextToLong(const wxString &text)
{
    // As strtoll reads it (blanks, one sign, digits up to the first other character), without a
    // converted copy of the text: imports read numbers from every line.
    wxString::const_iterator c = text.begin();
    const wxString::const_iterator end = text.end();
    const bool negative = SkipBlanksAndSign(c, end);
    long long value = 0;
    // The cap at each digit keeps value * 10 from overflowing, however long the text. It lies one
    // above INT_MAX so that "-2147483648" still reaches INT_MIN exactly, while a positive
    // 2147483648 is clamped to INT_MAX below.
    for (; c != end && *c >= '0' && *c <= '9'; ++c)
        value = std::min(value * 10 + int((*c).GetValue() - '0'), static_cast<long long>(INT_MAX) + 1);
    value = negative ? -value : value;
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
    // The converted buffer is a temporary that lives until the end of this statement, long enough
    // for strtod.
    return float(std::strtod(text.utf8_str().data(), nullptr));
}

bool EqualsAscii(const wxString &text, const char *ascii, bool anyCase)
{
    size_t i = 0;
    for (const wxUniChar c : text) {
        wxUint32 code = c.GetValue();
        if (anyCase && code >= 'A' && code <= 'Z')
            code += 'a' - 'A';
        // The test for the word's end comes first, so a longer text stops here and never reads
        // past the terminator.
        if (ascii[i] == '\0' || code != static_cast<unsigned char>(ascii[i]))
            return false;
        ++i;
    }
    // A text that is only the beginning of the word fails here.
    return ascii[i] == '\0';
}

bool TextToBool(const wxString &text)
{
    // Whatever is not one of these words counts as true, the empty text and " no" included.
    for (const char *word : {"no", "0", "n", "false", "f"})
        if (EqualsAscii(text, word, true))
            return false;
    return true;
}

bool TextToBoolNumeric(const wxString &text)
{
    // Goes by the leading number, unlike TextToBool: "yes" reads as 0 and is false, "2" is true.
    return TextToLong(text) != 0;
}

wxString BoolToYesNo(bool flag)
{
    return flag ? wxS("yes") : wxS("no");
}

wxString BoolToOneZero(bool flag)
{
    return flag ? wxS("1") : wxS("0");
}

wxString ScrambleText(const wxString &text)
{
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text) {
        const unsigned v = c.GetValue();
        // Low plus high minus the code undoes itself: "A" is 0x41 and 0x9E - 0x41 = 0x5D, "]",
        // which maps back to 0x41.
        if (v >= kAsciiLow && v <= kAsciiHigh)
            out += wxUniChar(kAsciiLow + kAsciiHigh - v);
        else if (v >= kPlaneLow && v <= kPlaneHigh)
            out += wxUniChar(kPlaneLow + kPlaneHigh - v);
        else
            out += c;
    }
    return out;
}
