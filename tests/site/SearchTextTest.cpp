// Character references decoded for the search texts, and the texts reduced to their words.
#include "site/storedb/HtmlEntities.h"
#include "site/storedb/SearchText.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>
#include <wx/string.h>

#include <cstring>
#include <sstream>

namespace {

// The decoder works in place and the text only shrinks, as &lt; goes from four bytes to one. It
// returns the new length and has to end the text there, which the comparison with strlen checks.
// The string is taken by value so the caller's literal stays untouched; for an empty one, &text[0]
// points at its terminator.
std::string Decoded(std::string text)
{
    const size_t length = DecodeHtmlEntities(&text[0]);
    EXPECT_EQ(length, std::strlen(text.c_str()));
    text.resize(length);
    return text;
}

// This function returns no length, so the new end is found by its terminator. Without the resize
// the string would keep leftover bytes behind it and differ from the expected text.
std::string Normalized(std::string text)
{
    NormalizeSearchText(&text[0]);
    text.resize(std::strlen(text.c_str()));
    return text;
}

// Every name with its code point: the HTML 4.01 list plus "apos", with "lang" and "rang" the CJK
// angle brackets, as browsers showed them.
const char kNames[] =
    "AElig:C6 Aacute:C1 Acirc:C2 Agrave:C0 Alpha:391 Aring:C5 Atilde:C3 Auml:C4 Beta:392 Ccedil:C7 "
    "Chi:3A7 Dagger:2021 Delta:394 ETH:D0 Eacute:C9 Ecirc:CA Egrave:C8 Epsilon:395 Eta:397 Euml:CB "
    "Gamma:393 Iacute:CD Icirc:CE Igrave:CC Iota:399 Iuml:CF Kappa:39A Lambda:39B Mu:39C Ntilde:D1 "
    "Nu:39D OElig:152 Oacute:D3 Ocirc:D4 Ograve:D2 Omega:3A9 Omicron:39F Oslash:D8 Otilde:D5 Ouml:D6 "
    "Phi:3A6 Pi:3A0 Prime:2033 Psi:3A8 Rho:3A1 Scaron:160 Sigma:3A3 THORN:DE Tau:3A4 Theta:398 "
    "Uacute:DA Ucirc:DB Ugrave:D9 Upsilon:3A5 Uuml:DC Xi:39E Yacute:DD Yuml:178 Zeta:396 aacute:E1 "
    "acirc:E2 acute:B4 aelig:E6 agrave:E0 alefsym:2135 alpha:3B1 amp:26 and:2227 ang:2220 apos:27 "
    "aring:E5 asymp:2248 atilde:E3 auml:E4 bdquo:201E beta:3B2 brvbar:A6 bull:2022 cap:2229 ccedil:E7 "
    "cedil:B8 cent:A2 chi:3C7 circ:2C6 clubs:2663 cong:2245 copy:A9 crarr:21B5 cup:222A curren:A4 "
    "dArr:21D3 dagger:2020 darr:2193 deg:B0 delta:3B4 diams:2666 divide:F7 eacute:E9 ecirc:EA "
    "egrave:E8 empty:2205 emsp:2003 ensp:2002 epsilon:3B5 equiv:2261 eta:3B7 eth:F0 euml:EB euro:20AC "
    "exist:2203 fnof:192 forall:2200 frac12:BD frac14:BC frac34:BE frasl:2044 gamma:3B3 ge:2265 gt:3E "
    "hArr:21D4 harr:2194 hearts:2665 hellip:2026 iacute:ED icirc:EE iexcl:A1 igrave:EC image:2111 "
    "infin:221E int:222B iota:3B9 iquest:BF isin:2208 iuml:EF kappa:3BA lArr:21D0 lambda:3BB "
    "lang:3008 laquo:AB larr:2190 lceil:2308 ldquo:201C le:2264 lfloor:230A lowast:2217 loz:25CA "
    "lrm:200E lsaquo:2039 lsquo:2018 lt:3C macr:AF mdash:2014 micro:B5 middot:B7 minus:2212 mu:3BC "
    "nabla:2207 nbsp:A0 ndash:2013 ne:2260 ni:220B not:AC notin:2209 nsub:2284 ntilde:F1 nu:3BD "
    "oacute:F3 ocirc:F4 oelig:153 ograve:F2 oline:203E omega:3C9 omicron:3BF oplus:2295 or:2228 "
    "ordf:AA ordm:BA oslash:F8 otilde:F5 otimes:2297 ouml:F6 para:B6 part:2202 permil:2030 perp:22A5 "
    "phi:3C6 pi:3C0 piv:3D6 plusmn:B1 pound:A3 prime:2032 prod:220F prop:221D psi:3C8 quot:22 "
    "rArr:21D2 radic:221A rang:3009 raquo:BB rarr:2192 rceil:2309 rdquo:201D real:211C reg:AE "
    "rfloor:230B rho:3C1 rlm:200F rsaquo:203A rsquo:2019 sbquo:201A scaron:161 sdot:22C5 sect:A7 "
    "shy:AD sigma:3C3 sigmaf:3C2 sim:223C spades:2660 sub:2282 sube:2286 sum:2211 sup:2283 sup1:B9 "
    "sup2:B2 sup3:B3 supe:2287 szlig:DF tau:3C4 there4:2234 theta:3B8 thetasym:3D1 thinsp:2009 "
    "thorn:FE tilde:2DC times:D7 trade:2122 uArr:21D1 uacute:FA uarr:2191 ucirc:FB ugrave:F9 uml:A8 "
    "upsih:3D2 upsilon:3C5 uuml:FC weierp:2118 xi:3BE yacute:FD yen:A5 yuml:FF zeta:3B6 zwj:200D "
    "zwnj:200C "
    ;

// Each entry is split at its colon and the hexadecimal part turned into UTF-8: eacute:E9 makes
// "a&eacute;b", expected as a, C3 A9, b. The letters on both sides show that nothing next to the
// reference is eaten.
TEST(DecodeHtmlEntities, DecodesEveryNamedReference)
{
    std::istringstream pairs(kNames);
    std::string pair;
    int count = 0;
    while (pairs >> pair) {
        const std::string name = pair.substr(0, pair.find(':'));
        const unsigned long cp = std::stoul(pair.substr(pair.find(':') + 1), nullptr, 16);
        const std::string utf8(wxString(wxUniChar(cp)).utf8_str());
        EXPECT_EQ(Decoded("a&" + name + ";b"), "a" + utf8 + "b") << name;
        ++count;
    }
    // Guards the table itself: 252 names of HTML 4.01 plus apos. An entry lost in an edit would
    // otherwise go unnoticed.
    EXPECT_EQ(count, 253);
}

// Shared by both tables below. The description also names the test, so it must be unique within
// its table.
struct TextCase
{
    const char *what;
    const char *input;
    const char *output;
};

class DecodeCase : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(DecodeCase, Decodes)
{
    EXPECT_EQ(Decoded(GetParam().input), GetParam().output);
}

// A reference that cannot be decoded stays as written: zero, a surrogate, a number above 10FFFF or
// one too large to hold, an unknown name, digits followed by junk. Decoding runs once, so
// "&amp;lt;" becomes "&lt;" and not "<". In "&a &lt;" the first ampersand must not claim the later
// semicolon.
const TextCase kDecodes[] = {
    {"plain text", "no references", "no references"},
    {"empty", "", ""},
    {"hex lower", "&#xe9;", "\xC3\xA9"},
    {"hex upper X", "&#X20AC;", "\xE2\x82\xAC"},
    {"decimal one byte", "&#65;&#66;", "AB"},
    {"decimal four bytes", "&#128512;", "\xF0\x9F\x98\x80"},
    {"largest code point", "&#x10FFFF;", "\xF4\x8F\xBF\xBF"},
    {"beyond unicode", "&#x110000;", "&#x110000;"},
    {"overflowing number", "&#99999999999999999999;", "&#99999999999999999999;"},
    {"nul stays", "a&#0;b", "a&#0;b"},
    {"surrogate stays", "&#xD800;", "&#xD800;"},
    {"no digits", "&#;&#x;", "&#;&#x;"},
    {"digits then junk", "&#65a;&#x4G;", "&#65a;&#x4G;"},
    {"unterminated", "fish & chips", "fish & chips"},
    {"unterminated after a reference", "&lt;&amp", "<&amp"},
    {"unknown name", "&nosuch;&lt;", "&nosuch;<"},
    {"case matters", "&AMP;&Eacute;", "&AMP;\xC3\x89"},
    {"decoded once", "&amp;lt;", "&lt;"},
    {"semicolon of a later reference", "&a &lt;", "&a <"},
    {"many ampersands", "&&&&;", "&&&&;"},
};
INSTANTIATE_TEST_SUITE_P(Texts, DecodeCase, ::testing::ValuesIn(kDecodes), NameFromField<&TextCase::what>());

class NormalizeCase : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(NormalizeCase, Normalizes)
{
    EXPECT_EQ(Normalized(GetParam().input), GetParam().output);
}

// A tag turns into a blank, not into nothing: "<b>Tea</b>cup" becomes " tea cup" and, trimmed,
// "tea cup" rather than "teacup". An unclosed tag takes the rest of the text with it, and a lone
// ">" acts as a blank. Tabs and line breaks are kept, and only ASCII letters are lowered: the
// bytes C3 89 of a capital E with acute stay as they are.
const TextCase kNormalizes[] = {
    {"empty", "", ""},
    {"only blanks", "   ", ""},
    {"lower case", "Tea CUP", "tea cup"},
    {"blanks trimmed and collapsed", "  tea   cup  ", "tea cup"},
    {"tags blanked", "<b>Tea</b>cup", "tea cup"},
    {"tag at the end", "tea<br/>", "tea"},
    {"unclosed tag", "tea <a href='x' cup", "tea"},
    {"lone closing bracket", "a > b", "a b"},
    {"only blank counts", "a\tb\nc", "a\tb\nc"},
    {"utf8 kept", "\xC3\x89t\xC3\xA9 ABC", "\xC3\x89t\xC3\xA9 abc"},
};
INSTANTIATE_TEST_SUITE_P(Texts, NormalizeCase, ::testing::ValuesIn(kNormalizes), NameFromField<&TextCase::what>());

} // namespace
