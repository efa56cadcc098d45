/*
 * Feeds fixed inputs to the text conversions and the version numbers and compares the results:
 * escaping for HTML and scripts, cleaning text for identifiers and XML, reading and writing
 * numbers and flags, scrambling, and ordering versions. Where there are many inputs, a table pairs
 * each with its result. Odd input, such as empty or half-numeric text, is expected to give a fixed
 * result rather than an error.
 */
#include "foundation/TextConversions.h"
#include "foundation/VersionNumber.h"

#include <gtest/gtest.h>

TEST(TextConversions, EscapeHtmlEntities)
{
    // The second row shows that each input character is escaped once: its ampersand and semicolon
    // are both replaced, while those inside the replacements are left alone. The last letter,
    // U+00C0, passes through unchanged.
    const std::pair<const wchar_t *, const char *> cases[] = {
        {L"plain text 123", "plain text 123"},
        {L"&amp;", "&amp;amp&#59;"},
        {L"<a href=\"x\">'b'</a>", "&lt;a href=&quot;x&quot;&gt;&#39;b&#39;&lt;&#47;a&gt;"},
        {L";\\:*?", "&#59;&#92;&#58;&#42;&#63;"},
        {L"\u2122\u00D7\u00A1\u00A9\u00BF\u00C0", "&trade;&times;&iexcl;&copy;&iquest;\xC3\x80"},
    };
    for (auto [text, escaped] : cases)
        EXPECT_EQ(EscapeHtmlEntities(text), wxString::FromUTF8(escaped)) << escaped;
}

TEST(TextConversions, IdentifiersXmlAndScriptTexts)
{
    EXPECT_EQ(MakeIdentifier("My Shop!"), "My_Shop");
    EXPECT_EQ(MakeIdentifier("!?;:"), "");
    EXPECT_EQ(MakeIdentifier(L"Caf\u00E9 2"), "Caf_2");

    // Form feed, U+FFFE, tab and carriage return go, while the emoji beyond 16 bits stays. With
    // true the inner line feed is kept and the blank ends are trimmed; with false line feeds go
    // too.
    EXPECT_EQ(RemoveInvalidXmlChars(L"a\fb\uFFFEc\td\re\U0001F600", false), L"abcde\U0001F600");
    EXPECT_EQ(RemoveInvalidXmlChars(" a\nb\n", true), "a\nb");
    EXPECT_EQ(RemoveInvalidXmlChars("a\nb", false), "ab");

    // Mode 0 escapes the single quote and the backslash, mode 1 the double quote, backslash and
    // line feed, and mode 2 changes nothing.
    EXPECT_EQ(EscapeScriptString(0, "it's a\\b\"\n"), "it\\'s a\\\\b\"\n");
    EXPECT_EQ(EscapeScriptString(1, "it's a\\b\"\n"), "it's a\\\\b\\\"\\n");
    EXPECT_EQ(EscapeScriptString(2, "it's\\"), "it's\\");
    EXPECT_EQ(EscapeAmpersands("R&D & Co"), "R&&D && Co");
}

TEST(TextConversions, NumberAndFlagTexts)
{
    // Reading stops at the first character that does not fit, so -17x gives -17. Values beyond 32
    // bits stop at the 32-bit limits, also where long is wider; the lowest is written as
    // -2147483647 - 1 because 2147483648 does not fit an int.
    const std::pair<const char *, long> longs[] = {
        {"42", 42}, {"  -17x", -17}, {"+5", 5}, {"abc", 0}, {"", 0}, {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
        {"\t\n 7", 7}, {"- 5", 0}, {"+-3", 0}, {"2147483648", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"00012", 12},
    };
    for (auto [text, value] : longs)
        EXPECT_EQ(TextToLong(text), value) << text;
    EXPECT_EQ(LongToText(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(IntToText(305), "305");
    EXPECT_FLOAT_EQ(TextToFloat("2.5kg"), 2.5f);
    EXPECT_FLOAT_EQ(TextToFloat("x"), 0.f);

    for (const char *no : {"no", "No", "0", "n", "N", "false", "FALSE", "f"})
        EXPECT_FALSE(TextToBool(no)) << no;
    // Text that is not a known word for no counts as true, even the empty text and off.
    for (const char *yes : {"", "off", "yes", "1", "nope"})
        EXPECT_TRUE(TextToBool(yes)) << yes;
    EXPECT_TRUE(TextToBoolNumeric("-3"));
    EXPECT_FALSE(TextToBoolNumeric("zero"));
    EXPECT_EQ(BoolToYesNo(true) + BoolToYesNo(false), "yesno");
    EXPECT_EQ(BoolToOneZero(true) + BoolToOneZero(false), "10");
}

TEST(TextConversions, ScrambleIsItsOwnInverseAndChangesCredentials)
{
    wxString every;
    // D800 to DFFF are surrogates, which are not characters by themselves.
    for (unsigned c = 1; c < 0x110000; ++c)
        if (c < 0xD800 || c > 0xDFFF)
            every += wxUniChar(c);
    EXPECT_EQ(ScrambleText(ScrambleText(every)), every);
    const wxString password = L"S3cret p\u00E4ss!";
    const wxString scrambled = ScrambleText(password);
    for (size_t i = 0; i < password.length(); ++i)
        EXPECT_NE(scrambled[i], password[i]) << i;
}

TEST(VersionNumber, KeepsTheNumbersOfOrdinaryVersionsAndOrdersAllByParts)
{
    // An ordinary version is major * 100000 + minor * 10000 + build: 3.9.4296 gives 300000 + 90000
    // + 4296 = 394296.
    const std::pair<const char *, long long> ordinary[] = {
        {"1.0.6", 100006}, {"2", 200000}, {"3.9.4296", 394296}, {"3.7", 370000}, {"", 0}, {"x.y", 0},
    };
    for (auto [text, number] : ordinary)
        EXPECT_EQ(VersionToNumber(text), VersionNumber(number)) << text;
    // By that sum 1.10.0 would be 100000 + 100000 = 200000, the same as 2, so the parts have to be
    // compared one by one.
    EXPECT_NE(VersionToNumber("1.10.0"), VersionToNumber("2"));
    const char *ascending[] = {"", "1.0.6", "1.9.9999", "1.10.0", "1.10.10000", "2", "3.7.0", "3.9.4296", "10.0"};
    for (size_t i = 1; i < std::size(ascending); ++i) {
        EXPECT_LT(VersionToNumber(ascending[i - 1]), VersionToNumber(ascending[i])) << ascending[i];
        EXPECT_GE(VersionToNumber(ascending[i]), VersionToNumber(ascending[i - 1])) << ascending[i];
    }
    EXPECT_TRUE(VersionToNumber(GetVersionText(true)) >= 370000);
    EXPECT_TRUE(VersionToNumber("3.6.9999") < 370000);
}

TEST(VersionNumber, VersionText)
{
    EXPECT_EQ(GetVersionText(true), "3.9.4296");
    EXPECT_EQ(GetVersionText(false), "Version 3.9, Build 4296");
}
