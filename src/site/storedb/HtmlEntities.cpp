/*
 * Decodes HTML character references to UTF-8 inside the buffer that holds them. DecodeHtmlEntities
 * scans the text with a reading and a writing pointer and hands each "&" that has a ";" after it
 * to DecodeReference. That function takes the numeric path (NumericCodePoint, then EncodeUtf8)
 * after a "#", and otherwise looks the name up by bisection in a sorted table. Throughout, 0 or a
 * null pointer means "does not decode", and the "&" is then copied as ordinary text. The in-place
 * work depends on the writing pointer never passing the reading one.
 */
#include "site/storedb/HtmlEntities.h"

#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

// Both strings end in NUL: FindNamed needs it to tell a whole name from a prefix, and
// DecodeReference measures the bytes with strlen. Names are held without "&" and ";".
struct NamedReference
{
    const char *name;
    const char *utf8;
};

// Sorted by the names' bytes, for bisection. "lang" and "rang" are the CJK angle brackets, which
// browsers showed for them before the mathematical ones existed.
const NamedReference kNamed[] = {
    {"AElig", "\xC3\x86"},
    {"Aacute", "\xC3\x81"},
    {"Acirc", "\xC3\x82"},
    {"Agrave", "\xC3\x80"},
    {"Alpha", "\xCE\x91"},
    {"Aring", "\xC3\x85"},
    {"Atilde", "\xC3\x83"},
    {"Auml", "\xC3\x84"},
    {"Beta", "\xCE\x92"},
    {"Ccedil", "\xC3\x87"},
    {"Chi", "\xCE\xA7"},
    {"Dagger", "\xE2\x80\xA1"},
    {"Delta", "\xCE\x94"},
    {"ETH", "\xC3\x90"},
    {"Eacute", "\xC3\x89"},
    {"Ecirc", "\xC3\x8A"},
    {"Egrave", "\xC3\x88"},
    {"Epsilon", "\xCE\x95"},
    {"Eta", "\xCE\x97"},
    {"Euml", "\xC3\x8B"},
    {"Gamma", "\xCE\x93"},
    {"Iacute", "\xC3\x8D"},
    {"Icirc", "\xC3\x8E"},
    {"Igrave", "\xC3\x8C"},
    {"Iota", "\xCE\x99"},
    {"Iuml", "\xC3\x8F"},
    {"Kappa", "\xCE\x9A"},
    {"Lambda", "\xCE\x9B"},
    {"Mu", "\xCE\x9C"},
    {"Ntilde", "\xC3\x91"},
    {"Nu", "\xCE\x9D"},
    {"OElig", "\xC5\x92"},
    {"Oacute", "\xC3\x93"},
    {"Ocirc", "\xC3\x94"},
    {"Ograve", "\xC3\x92"},
    {"Omega", "\xCE\xA9"},
    {"Omicron", "\xCE\x9F"},
    {"Oslash", "\xC3\x98"},
    {"Otilde", "\xC3\x95"},
    {"Ouml", "\xC3\x96"},
    {"Phi", "\xCE\xA6"},
    {"Pi", "\xCE\xA0"},
    {"Prime", "\xE2\x80\xB3"},
    {"Psi", "\xCE\xA8"},
    {"Rho", "\xCE\xA1"},
    {"Scaron", "\xC5\xA0"},
    {"Sigma", "\xCE\xA3"},
    {"THORN", "\xC3\x9E"},
    {"Tau", "\xCE\xA4"},
    {"Theta", "\xCE\x98"},
    {"Uacute", "\xC3\x9A"},
    {"Ucirc", "\xC3\x9B"},
    {"Ugrave", "\xC3\x99"},
    {"Upsilon", "\xCE\xA5"},
    {"Uuml", "\xC3\x9C"},
    {"Xi", "\xCE\x9E"},
    {"Yacute", "\xC3\x9D"},
    {"Yuml", "\xC5\xB8"},
    {"Zeta", "\xCE\x96"},
    {"aacute", "\xC3\xA1"},
    {"acirc", "\xC3\xA2"},
    {"acute", "\xC2\xB4"},
    {"aelig", "\xC3\xA6"},
    {"agrave", "\xC3\xA0"},
    {"alefsym", "\xE2\x84\xB5"},
    {"alpha", "\xCE\xB1"},
    {"amp", "\x26"},
    {"and", "\xE2\x88\xA7"},
    {"ang", "\xE2\x88\xA0"},
    {"apos", "\x27"},
    {"aring", "\xC3\xA5"},
    {"asymp", "\xE2\x89\x88"},
    {"atilde", "\xC3\xA3"},
    {"auml", "\xC3\xA4"},
    {"bdquo", "\xE2\x80\x9E"},
    {"beta", "\xCE\xB2"},
    {"brvbar", "\xC2\xA6"},
    {"bull", "\xE2\x80\xA2"},
    {"cap", "\xE2\x88\xA9"},
    {"ccedil", "\xC3\xA7"},
    {"cedil", "\xC2\xB8"},
    {"cent", "\xC2\xA2"},
    {"chi", "\xCF\x87"},
    {"circ", "\xCB\x86"},
    {"clubs", "\xE2\x99\xA3"},
    {"cong", "\xE2\x89\x85"},
    {"copy", "\xC2\xA9"},
    {"crarr", "\xE2\x86\xB5"},
    {"cup", "\xE2\x88\xAA"},
    {"curren", "\xC2\xA4"},
    {"dArr", "\xE2\x87\x93"},
    {"dagger", "\xE2\x80\xA0"},
    {"darr", "\xE2\x86\x93"},
    {"deg", "\xC2\xB0"},
    {"delta", "\xCE\xB4"},
    {"diams", "\xE2\x99\xA6"},
    {"divide", "\xC3\xB7"},
    {"eacute", "\xC3\xA9"},
    {"ecirc", "\xC3\xAA"},
    {"egrave", "\xC3\xA8"},
    {"empty", "\xE2\x88\x85"},
    {"emsp", "\xE2\x80\x83"},
    {"ensp", "\xE2\x80\x82"},
    {"epsilon", "\xCE\xB5"},
    {"equiv", "\xE2\x89\xA1"},
    {"eta", "\xCE\xB7"},
    {"eth", "\xC3\xB0"},
    {"euml", "\xC3\xAB"},
    {"euro", "\xE2\x82\xAC"},
    {"exist", "\xE2\x88\x83"},
    {"fnof", "\xC6\x92"},
    {"forall", "\xE2\x88\x80"},
    {"frac12", "\xC2\xBD"},
    {"frac14", "\xC2\xBC"},
    {"frac34", "\xC2\xBE"},
    {"frasl", "\xE2\x81\x84"},
    {"gamma", "\xCE\xB3"},
    {"ge", "\xE2\x89\xA5"},
    {"gt", "\x3E"},
    {"hArr", "\xE2\x87\x94"},
    {"harr", "\xE2\x86\x94"},
    {"hearts", "\xE2\x99\xA5"},
    {"hellip", "\xE2\x80\xA6"},
    {"iacute", "\xC3\xAD"},
    {"icirc", "\xC3\xAE"},
    {"iexcl", "\xC2\xA1"},
    {"igrave", "\xC3\xAC"},
    {"image", "\xE2\x84\x91"},
    {"infin", "\xE2\x88\x9E"},
    {"int", "\xE2\x88\xAB"},
    {"iota", "\xCE\xB9"},
    {"iquest", "\xC2\xBF"},
    {"isin", "\xE2\x88\x88"},
    {"iuml", "\xC3\xAF"},
    {"kappa", "\xCE\xBA"},
    {"lArr", "\xE2\x87\x90"},
    {"lambda", "\xCE\xBB"},
    {"lang", "\xE3\x80\x88"},
    {"laquo", "\xC2\xAB"},
    {"larr", "\xE2\x86\x90"},
    {"lceil", "\xE2\x8C\x88"},
    {"ldquo", "\xE2\x80\x9C"},
    {"le", "\xE2\x89\xA4"},
    {"lfloor", "\xE2\x8C\x8A"},
    {"lowast", "\xE2\x88\x97"},
    {"loz", "\xE2\x97\x8A"},
    {"lrm", "\xE2\x80\x8E"},
    {"lsaquo", "\xE2\x80\xB9"},
    {"lsquo", "\xE2\x80\x98"},
    {"lt", "\x3C"},
    {"macr", "\xC2\xAF"},
    {"mdash", "\xE2\x80\x94"},
    {"micro", "\xC2\xB5"},
    {"middot", "\xC2\xB7"},
    {"minus", "\xE2\x88\x92"},
    {"mu", "\xCE\xBC"},
    {"nabla", "\xE2\x88\x87"},
    {"nbsp", "\xC2\xA0"},
    {"ndash", "\xE2\x80\x93"},
    {"ne", "\xE2\x89\xA0"},
    {"ni", "\xE2\x88\x8B"},
    {"not", "\xC2\xAC"},
    {"notin", "\xE2\x88\x89"},
    {"nsub", "\xE2\x8A\x84"},
    {"ntilde", "\xC3\xB1"},
    {"nu", "\xCE\xBD"},
    {"oacute", "\xC3\xB3"},
    {"ocirc", "\xC3\xB4"},
    {"oelig", "\xC5\x93"},
    {"ograve", "\xC3\xB2"},
    {"oline", "\xE2\x80\xBE"},
    {"omega", "\xCF\x89"},
    {"omicron", "\xCE\xBF"},
    {"oplus", "\xE2\x8A\x95"},
    {"or", "\xE2\x88\xA8"},
    {"ordf", "\xC2\xAA"},
    {"ordm", "\xC2\xBA"},
    {"oslash", "\xC3\xB8"},
    {"otilde", "\xC3\xB5"},
    {"otimes", "\xE2\x8A\x97"},
    {"ouml", "\xC3\xB6"},
    {"para", "\xC2\xB6"},
    {"part", "\xE2\x88\x82"},
    {"permil", "\xE2\x80\xB0"},
    {"perp", "\xE2\x8A\xA5"},
    {"phi", "\xCF\x86"},
    {"pi", "\xCF\x80"},
    {"piv", "\xCF\x96"},
    {"plusmn", "\xC2\xB1"},
    {"pound", "\xC2\xA3"},
    {"prime", "\xE2\x80\xB2"},
    {"prod", "\xE2\x88\x8F"},
    {"prop", "\xE2\x88\x9D"},
    {"psi", "\xCF\x88"},
    {"quot", "\x22"},
    {"rArr", "\xE2\x87\x92"},
    {"radic", "\xE2\x88\x9A"},
    {"rang", "\xE3\x80\x89"},
    {"raquo", "\xC2\xBB"},
    {"rarr", "\xE2\x86\x92"},
    {"rceil", "\xE2\x8C\x89"},
    {"rdquo", "\xE2\x80\x9D"},
    {"real", "\xE2\x84\x9C"},
    {"reg", "\xC2\xAE"},
    {"rfloor", "\xE2\x8C\x8B"},
    {"rho", "\xCF\x81"},
    {"rlm", "\xE2\x80\x8F"},
    {"rsaquo", "\xE2\x80\xBA"},
    {"rsquo", "\xE2\x80\x99"},
    {"sbquo", "\xE2\x80\x9A"},
    {"scaron", "\xC5\xA1"},
    {"sdot", "\xE2\x8B\x85"},
    {"sect", "\xC2\xA7"},
    {"shy", "\xC2\xAD"},
    {"sigma", "\xCF\x83"},
    {"sigmaf", "\xCF\x82"},
    {"sim", "\xE2\x88\xBC"},
    {"spades", "\xE2\x99\xA0"},
    {"sub", "\xE2\x8A\x82"},
    {"sube", "\xE2\x8A\x86"},
    {"sum", "\xE2\x88\x91"},
    {"sup", "\xE2\x8A\x83"},
    {"sup1", "\xC2\xB9"},
    {"sup2", "\xC2\xB2"},
    {"sup3", "\xC2\xB3"},
    {"supe", "\xE2\x8A\x87"},
    {"szlig", "\xC3\x9F"},
    {"tau", "\xCF\x84"},
    {"there4", "\xE2\x88\xB4"},
    {"theta", "\xCE\xB8"},
    {"thetasym", "\xCF\x91"},
    {"thinsp", "\xE2\x80\x89"},
    {"thorn", "\xC3\xBE"},
    {"tilde", "\xCB\x9C"},
    {"times", "\xC3\x97"},
    {"trade", "\xE2\x84\xA2"},
    {"uArr", "\xE2\x87\x91"},
    {"uacute", "\xC3\xBA"},
    {"uarr", "\xE2\x86\x91"},
    {"ucirc", "\xC3\xBB"},
    {"ugrave", "\xC3\xB9"},
    {"uml", "\xC2\xA8"},
    {"upsih", "\xCF\x92"},
    {"upsilon", "\xCF\x85"},
    {"uuml", "\xC3\xBC"},
    {"weierp", "\xE2\x84\x98"},
    {"xi", "\xCE\xBE"},
    {"yacute", "\xC3\xBD"},
    {"yen", "\xC2\xA5"},
    {"yuml", "\xC3\xBF"},
    {"zeta", "\xCE\xB6"},
    {"zwj", "\xE2\x80\x8D"},
    {"zwnj", "\xE2\x80\x8C"},
};

// Bisects the half-open range [low, high) of the table. The name is not terminated, it ends after
// `length` bytes, and case counts: "Dagger" and "dagger" are different characters. A new entry
// must go in at its byte order, capitals before small letters, or the search may miss it and its
// neighbours.
const char *FindNamed(const char *name, size_t length)
{
    size_t low = 0;
    size_t high = std::size(kNamed);
    while (low < high) {
        const size_t middle = (low + high) / 2;
        const char *candidate = kNamed[middle].name;
        // A candidate shorter than the name already differs here, because its NUL is compared with
        // a byte of the name.
        int order = std::strncmp(candidate, name, length);
        // Equal so far only means that the name is a prefix of the candidate. Looking for "sup"
        // and meeting "sup1", the next byte is "1", so the candidate counts as greater and the
        // search goes on to the left. An empty name, from "&;", is a prefix of every entry and so
        // ends without a match.
        if (order == 0 && candidate[length] != '\0')
            order = 1;
        if (order == 0)
            return kNamed[middle].utf8;
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return nullptr;
}

// The value of one digit, or -1 when it is none in the given base; the letters a-f count only in
// hexadecimal, in either case.
int DigitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The code point of the digits in [begin, end), or 0 when they are not all digits, overflow the
// code space, or name no character that UTF-8 can carry (NUL and surrogates included).
uint32_t NumericCodePoint(const char *begin, const char *end, bool hex)
{
    // "&#;" and "&#x;" have no digits at all; without this test they would merely fall through as
    // the value 0.
    if (begin == end)
        return 0;
    uint32_t value = 0;
    for (const char *p = begin; p != end; ++p) {
        const int digit = DigitValue(*p, hex);
        if (digit < 0)
            return 0;
        // Cannot wrap: the value is at most 0x10FFFF before this step, so the largest result is
        // 0x10FFFF * 16 + 15 = 0x10FFFFF, well within 32 bits.
        value = value * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
        // Tested after each digit and not once at the end, so that a long run of digits cannot
        // wrap round to a valid code point.
        if (value > 0x10FFFF)
            return 0;
    }
    if (value >= 0xD800 && value <= 0xDFFF)
        return 0;
    return value;
}

// Writes one to four bytes without a terminator and returns how many. It does not check the code
// point; NumericCodePoint has already ruled out surrogates and values above 0x10FFFF.
size_t EncodeUtf8(uint32_t cp, char *out)
{
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    // Two bytes carry 5 + 6 bits: "&#233;" is 0xE9, giving 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9,
    // the same bytes the table holds for "eacute".
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    // Three bytes carry 4 + 6 + 6 bits: "&#8364;" is 0x20AC and becomes E2 82 AC, as "euro" does
    // in the table.
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    // Four bytes carry 3 + 6 + 6 + 6 bits: 0x1F600 becomes F0 9F 98 80.
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

// Writes the decoding of the reference "&" .. ";" at `out` and answers its length, or 0 when it
// does not decode. The reference is at least as long as what it decodes to, so `out` may trail
// the reading position.
size_t DecodeReference(const char *amp, const char *semicolon, char *out)
{
    // Nothing is written at `out` until the reference is known to decode. The caller relies on
    // this: when `out` still equals `amp`, a failed attempt must leave the "&" there to be copied.
    const char *body = amp + 1;
    if (*body == '#') {
        // Reading body[1] stays inside the text, since the ";" lies after the "#" at the latest
        // there.
        const bool hex = body[1] == 'x' || body[1] == 'X';
        const uint32_t cp = NumericCodePoint(body + (hex ? 2 : 1), semicolon, hex);
        return cp ? EncodeUtf8(cp, out) : 0;
    }
    // Everything between "&" and ";" is taken as the name, blanks included, so a stray "&" in
    // running text simply finds no entry.
    const char *utf8 = FindNamed(body, static_cast<size_t>(semicolon - body));
    if (!utf8)
        return 0;
    const size_t length = std::strlen(utf8);
    // Only the character's bytes are copied, not their NUL, which would cut the text off. The
    // tightest fit is a two-letter name such as "&ge;": four bytes read, three written.
    std::memmove(out, utf8, length);
    return length;
}

} // namespace

// One pass over a writable, NUL-terminated buffer, which must not be null. In "a & b &amp; c" the
// first "&" is paired with the only ";", but " b &amp" is no name, so the "&" is copied; the
// second "&" uses the same ";" and decodes, giving "a & b & c".
size_t DecodeHtmlEntities(char *text)
{
    const char *in = text;
    char *out = text;
    // The next ";" is looked up again only once the scan has passed it, so that many "&" without
    // one cost a single search.
    const char *semicolon = in;
    while (*in) {
        if (*in == '&') {
            // The starting value equals the start of the text, so the first "&" always triggers a
            // search. Once strchr finds nothing, the pointer stays null and each later "&" is
            // copied without searching again.
            if (semicolon && semicolon <= in)
                semicolon = std::strchr(in + 1, ';');
            const size_t written = semicolon ? DecodeReference(in, semicolon, out) : 0;
            if (written) {
                // Reading resumes behind the ";", so what was just decoded is not read again:
                // "&amp;lt;" becomes "&lt;" and not "<".
                out += written;
                in = semicolon + 1;
                continue;
            }
        }
        *out++ = *in++;
    }
    *out = '\0';
    // Counts the bytes without the terminator, ready for a string's resize.
    return static_cast<size_t>(out - text);
}
