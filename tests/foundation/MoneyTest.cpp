/*
 * Checks the conversions between text and 64-bit integers that hold decimals as whole units, such
 * as 1250 for 12.50. Money, fixed decimals and product options use the decimal character held by
 * the language manager, so the MoneyTest cases run once with a point and once with a comma. Their
 * tables are written with points, and D() puts in the character of the run. The plain tests
 * further down cover project file integers, readers that accept either character, and the
 * rescaling of FixedDecimal.
 */
#include "foundation/FixedDecimal.h"
#include "foundation/LanguageManager.h"
#include "foundation/Money.h"
#include "foundation/ProductOption.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace {
// Runs with the interface language's decimal character set to the parameter.
class MoneyTest : public ::testing::TestWithParam<char>
{
protected:
    // Setting the character is enough to make the manager answer for it; no Init and no catalogue
    // folder are needed.
    void SetUp() override { CLanguageManager::GetInstance()->SetDecimalCharacter(GetParam()); }
    void TearDown() override { CLanguageManager::DeleteInstance(); }

    // A text written with "." as decimal character, in this test's character.
    wxString D(wxString text) const
    {
        // All points are replaced, so "1.2.3" becomes "1,2,3" and still holds a second decimal
        // character to stop at.
        text.Replace(".", wxString(GetParam()));
        return text;
    }
};
}

// Test names may hold only letters, digits and underscores, so the characters need names in words.
INSTANTIATE_TEST_SUITE_P(DecimalCharacter, MoneyTest, ::testing::Values('.', ','),
                         [](const auto &info) { return info.param == '.' ? "Point" : "Comma"; });

// Amounts out of range stop at the nearest limit: 92233720368547758.07 is exactly INT64_MAX
// hundredths, and one more gives the same. Leading zeros do not count towards overflow. Blanks may
// stand before the sign but not after it, so "- 5" reads as 0.
TEST_P(MoneyTest, ParseCutsTheFractionToTwoDigits)
{
    // The number ends at the first character that is neither a digit nor the decimal character,
    // so what follows it never shifts the decimal point.
    const std::pair<const char *, int64_t> cases[] = {
        {"12.5", 1250}, {"12.999", 1299}, {"-0.5", -50}, {"7", 700},     {"", 0},         {"  +3.1", 310},
        {"abc", 0},     {".5", 50},       {"1.5x", 150}, {"3.x", 300},   {"-.01", -1},    {"12 ", 1200},
        {"12EUR", 1200}, {"12.5 ", 1250}, {" 7 ", 700},  {"1.2.3", 120}, {"- 5", 0},
        {"\t\n 4.25", 425}, {"0092233720368547758.07", INT64_MAX}, {"92233720368547758.08", INT64_MAX},
        {"-92233720368547758.08", INT64_MIN}, {"-92233720368547758.09", INT64_MIN},
        {"123456789012345678901234567890", INT64_MAX}, {"-123456789012345678901234567890", INT64_MIN},
    };
    for (auto [text, amount] : cases)
        EXPECT_EQ(ParseMoneyText(D(text)), amount) << D(text);
}

// For -5 the whole part is 0 and cannot carry the sign, which has to be written separately. The
// lowest value has no positive counterpart in 64 bits, so simply negating it would overflow.
TEST_P(MoneyTest, FormatAlwaysHasTwoDecimals)
{
    const std::pair<int64_t, const char *> cases[] = {
        {0, "0.00"}, {5, "0.05"}, {50, "0.50"}, {100, "1.00"}, {12345, "123.45"}, {-5, "-0.05"}, {-120, "-1.20"},
        {-123456, "-1234.56"}, {2147483648LL, "21474836.48"},
        {std::numeric_limits<int64_t>::max(), "92233720368547758.07"},
        {std::numeric_limits<int64_t>::min(), "-92233720368547758.08"},
    };
    for (auto [amount, text] : cases)
        EXPECT_EQ(FormatMoney(amount), D(text)) << amount;
}

TEST_P(MoneyTest, ParseGivesBackWhatFormatWrote)
{
    // The fixed seed gives the same amounts on every run, so a failure can be repeated.
    std::mt19937_64 random(12345);
    std::vector<int64_t> amounts = {0, 1, -1, 99, -99, 100, std::numeric_limits<int64_t>::max(),
                                    std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min() + 1};
    for (int i = 0; i < 20000; ++i) {
        // Every magnitude from 1 to 63 bits, both signs.
        const int bits = 1 + i % 63;
        // The shift lies between 1 and 63, so the result fits a signed 64-bit integer and the
        // shift is always defined. As 63 is odd, i and i + 63 have the same bit count but opposite
        // signs, which gives each size both.
        const int64_t magnitude = int64_t(random() >> (64 - bits));
        amounts.push_back(i % 2 ? magnitude : -magnitude);
    }
    for (int64_t amount : amounts)
        ASSERT_EQ(ParseMoneyText(FormatMoney(amount)), amount) << FormatMoney(amount);
}

// Leading zeros go and the fraction is filled up to two digits, but longer fractions stay whole:
// "3.14159" is not cut as ParseMoneyText would cut it.
TEST_P(MoneyTest, NormalizeGivesTheCanonicalText)
{
    const std::pair<const char *, const char *> cases[] = {
        {"007.5", "7.50"}, {"", "0.00"}, {".5", "0.50"}, {"3.14159", "3.14159"}, {"000", "0.00"}, {"10", "10.00"},
    };
    for (auto [text, normal] : cases)
        EXPECT_EQ(NormalizeMoneyText(D(text)), D(normal)) << text;
}

// The value is divided by ten to the power of the digits, so 5 with 3 digits is "0.005". With no
// digits the decimal character is still written, as in "5.".
TEST_P(MoneyTest, FixedDecimalText)
{
    const std::tuple<int64_t, int, const char *> cases[] = {
        {1500, 3, "1.500"}, {5, 3, "0.005"}, {-5, 2, "-0.05"}, {5, 0, "5."}, {0, 4, "0.0000"},
        {std::numeric_limits<int64_t>::min(), 18, "-9.223372036854775808"},
    };
    for (auto [value, digits, text] : cases)
        EXPECT_EQ(FixedDecimal(value, digits).ToText(), D(text)) << value << "/" << digits;
}

TEST_P(MoneyTest, OptionTextRoundTrip)
{
    const std::vector<OptionValue> values = {{"Small", 0}, {"Large", 250}, {"Huge", -1999}};
    const wxString text = FormatProductOption("Size", values);
    EXPECT_EQ(text, D("Size:Small[0.00]|Large[2.50]|Huge[-19.99]"));
    wxString name;
    std::vector<OptionValue> read;
    ASSERT_TRUE(ParseProductOption(text, name, read));
    EXPECT_EQ(name, "Size");
    EXPECT_EQ(read, values);
    EXPECT_EQ(FormatProductOption("Empty", {}), "Empty:");
}

TEST_P(MoneyTest, OptionTextPieces)
{
    struct Case
    {
        const char *text;
        bool ok;
        const char *name;
        std::vector<OptionValue> values;
    };
    // The last bracket holds the price, so "a [b][1.00]" is named "a [b]" and costs 100. A piece
    // without brackets is both name and price text: "Red" gives 0, "10" gives 1000. Empty pieces
    // are skipped. A text without a colon, or with nothing before it, is refused and leaves name
    // and list as they were.
    const Case cases[] = {
        {"Size:a [b][1.00]|", true, "Size", {{"a [b]", 100}}},
        {"Color:Red|10", true, "Color", {{"Red", 0}, {"10", 1000}}},
        {"Color:||Blue[0.5]  ", true, "Color", {{"Blue", 50}}},
        {"Size", false, "old", {{"kept", 1}}},
        {":a[1]", false, "old", {{"kept", 1}}},
        {"", true, "", {}},
    };
    for (const Case &c : cases) {
        wxString name = "old";
        std::vector<OptionValue> values = {{"kept", 1}};
        // The empty text is left out here on purpose: its expected empty list shows that the
        // parser itself drops the kept entry in that case.
        if (c.ok && *c.text)
            values.clear(); // parsing appends; start from an empty list
        EXPECT_EQ(ParseProductOption(D(c.text), name, values), c.ok) << c.text;
        EXPECT_EQ(name, c.name) << c.text;
        EXPECT_EQ(values, c.values) << c.text;
    }
    wxString name;
    EXPECT_TRUE(GetOptionName("Size:x", name));
    EXPECT_EQ(name, "Size");
    EXPECT_FALSE(GetOptionName(":x", name));
    EXPECT_FALSE(GetOptionName("x", name));
}

TEST(Money, OtherDecimalCharacterStopsReading)
{
    CLanguageManager::GetInstance()->SetDecimalCharacter(',');
    EXPECT_EQ(ParseMoneyText("1.5"), 100);
    EXPECT_EQ(ParseMoneyText("1,5"), 150);
    CLanguageManager::GetInstance()->SetDecimalCharacter('.');
    // The comma ends the number when the point is the decimal character, so only the 1 is read.
    // Thousands separators are not skipped.
    EXPECT_EQ(ParseMoneyText("1,234.50"), 100);
    CLanguageManager::DeleteInstance();
}

// Padding fills positive values up to three digits but leaves 0 and -5 alone. Reading drops points
// and commas wherever they stand, so "21,474,836.48" gives 2147483648, one more than 32 signed
// bits hold. "050" must read as 50, not as the octal 40.
TEST(Money, ProjectFileIntegersKeepSixtyFourBits)
{
    const std::pair<int64_t, const char *> padded[] = {
        {0, "0"}, {5, "005"}, {50, "050"}, {99, "099"}, {150, "150"}, {-5, "-5"}, {4000000000LL, "4000000000"},
        {std::numeric_limits<int64_t>::max(), "9223372036854775807"},
    };
    for (auto [value, text] : padded) {
        EXPECT_EQ(ZeroPad3(value), text) << value;
        EXPECT_EQ(TextToLongNoSeparators(text), value) << text;
    }
    const std::pair<const char *, int64_t> read[] = {
        {"1.50", 150}, {"150", 150}, {"21,474,836.48", 2147483648LL}, {"-1.000.000,00", -100000000}, {"x1", 0},
    };
    for (auto [text, value] : read)
        EXPECT_EQ(TextToLongNoSeparators(text), value) << text;
    EXPECT_EQ(Int64ToText(-2147483649LL), "-2147483649");
}

// The result is the whole part followed by two fraction digits, without the decimal character:
// "12.5" gives "12" and "50". In "1,5.25" the point is the decimal character and the comma stays
// in the whole part.
TEST(Money, NormalizeDecimalTextAcceptsPointOrComma)
{
    const std::pair<const char *, const char *> cases[] = {
        {"12.5", "1250"}, {"12", "1200"}, {"3,14159", "314"}, {"1,5.25", "1,525"}, {"", "00"}, {"-0.5", "-050"},
    };
    for (auto [text, normal] : cases)
        EXPECT_EQ(NormalizeDecimalText(text), normal) << text;
}

// No decimal character is set here; the reader does not depend on the language. Surplus digits are
// cut, not rounded: "1.999" with two digits gives 199.
TEST(Money, ReadDecimalTextReadsEitherDecimalCharacterInTheDigitsGiven)
{
    const struct
    {
        const char *text;
        int digits;
        int64_t value;
    } cases[] = {
        {"1.5", 2, 150}, {"1,5", 2, 150}, {"12", 2, 1200}, {" 3,5 ", 2, 350}, {"1.999", 2, 199},
        {"1.5", 3, 1500}, {"2,25", 0, 2}, {"-0.5", 2, -50}, {"", 2, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadDecimalText(c.text, c.digits), c.value) << c.text << " " << c.digits;
}

TEST(FixedDecimal, SetDecimalsRescalesTruncatingAndRefusesOverflow)
{
    FixedDecimal weight(1999, 3);
    EXPECT_TRUE(weight.SetDecimals(2));
    EXPECT_EQ(weight, FixedDecimal(199, 2));
    EXPECT_TRUE(weight.SetDecimals(3));
    EXPECT_EQ(weight, FixedDecimal(1990, 3));
    // False also means that there was nothing to change, not only that the new count was refused.
    EXPECT_FALSE(weight.SetDecimals(3));
    EXPECT_EQ(weight, FixedDecimal(1990, 3));

    // Cutting goes towards zero: -1505 becomes -150, not -151.
    FixedDecimal negative(-1505, 3);
    EXPECT_TRUE(negative.SetDecimals(2));
    EXPECT_EQ(negative, FixedDecimal(-150, 2));

    struct Refused
    {
        FixedDecimal start;
        int digits;
    };
    // Counts outside 0 to 18 are refused, and so are results beyond 64 bits: 10 times 10^18 is too
    // large, and 92233720368547759 times 100 passes INT64_MAX by 93. A refused value must stay
    // unchanged.
    for (const Refused &r : {Refused{{1, 0}, 19}, Refused{{1, 4}, -1}, Refused{{1, 4}, 40},
                             Refused{{10, 0}, 18}, Refused{{-10, 0}, 18}, Refused{{92233720368547759, 0}, 2}}) {
        FixedDecimal value = r.start;
        EXPECT_FALSE(value.SetDecimals(r.digits)) << r.start.GetValue() << " to " << r.digits;
        EXPECT_EQ(value, r.start);
    }
    FixedDecimal largest(1, 0);
    EXPECT_TRUE(largest.SetDecimals(18));
    EXPECT_EQ(largest.GetValue(), 1000000000000000000LL);
    EXPECT_TRUE(largest.SetDecimals(0));
    EXPECT_EQ(largest.GetValue(), 1);
}

TEST(FixedDecimal, SetDecimalsFromAHeldCountOutOfRange)
{
    // Counts that no int difference can span: fewer digits leave nothing, more fit only zero.
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    struct Case
    {
        FixedDecimal start;
        int digits;
        bool changed;
        FixedDecimal result;
    };
    // The constructor takes any count, but SetDecimals must not overflow when it subtracts one
    // from the other. From 20 digits to 1, nineteen digits go, and 10^19 itself does not fit in 64
    // bits, so the result is plainly 0. From -1 to 0 the value is multiplied by ten: -7 becomes
    // -70.
    const Case cases[] = {
        {{5, lowest}, 2, false, {5, lowest}},          {{0, lowest}, 2, true, {0, 2}},
        {{5, lowest + 1}, 18, false, {5, lowest + 1}}, {{-7, -1}, 0, true, {-70, 0}},
        {{5, highest}, 0, true, {0, 0}},               {{123, 20}, 1, true, {0, 1}},
        {{1234, 19}, 18, true, {123, 18}},
    };
    for (const Case &c : cases) {
        FixedDecimal value = c.start;
        EXPECT_EQ(value.SetDecimals(c.digits), c.changed) << c.start.GetDecimals() << " to " << c.digits;
        EXPECT_EQ(value, c.result) << c.start.GetDecimals() << " to " << c.digits;
    }
}
