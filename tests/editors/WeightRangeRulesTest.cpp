// The rules of weight ranges: column labels, starts, checks and the stored form.
#include "editors/WeightRangeRules.h"

#include <gtest/gtest.h>

namespace {
// Each value counts the smallest step of the weight, so 5000 with 3 digits stands for 5.000 and 4
// for 0.004.
std::vector<FixedDecimal> Bounds(std::initializer_list<int64_t> values, int digits = 3)
{
    std::vector<FixedDecimal> bounds;
    for (int64_t v : values)
        bounds.emplace_back(v, digits);
    return bounds;
}

// Passes the whole list for every column, because a label needs the bound before its own for the
// start: column 1 of 5000, 10000 reads "5.001 - 10.000 kg".
std::vector<wxString> Labels(const std::vector<FixedDecimal> &bounds)
{
    std::vector<wxString> labels;
    for (size_t k = 0; k < bounds.size(); ++k)
        labels.push_back(WeightRangeRules::ColumnLabel(bounds, k, 3, "kg"));
    return labels;
}
}

TEST(WeightRangeLabels, BoundedAndOpenRanges)
{
    // A bound of -1 means open upwards. Its label has no end and names its start, 10000 + 1 =
    // 10001, shown as 10.001.
    EXPECT_EQ(Labels(Bounds({5000, 10000, -1})),
              (std::vector<wxString>{"0.000 - 5.000 kg", "5.001 - 10.000 kg", " > 10.001 kg"}));
    // With no bound before it, an open range starts at zero.
    EXPECT_EQ(Labels(Bounds({-1})), std::vector<wxString>{" > 0.000 kg"});
    EXPECT_EQ(Labels(Bounds({5000, 10000})), (std::vector<wxString>{"0.000 - 5.000 kg", "5.001 - 10.000 kg"}));
}

TEST(WeightRangeStarts, FollowTheBoundAbove)
{
    // The closing 0 is how an empty last field arrives. Its own value plays no part in its start,
    // which is the bound above plus one thousandth: 10000 + 1 gives 10.001.
    const std::vector<FixedDecimal> starts = WeightRangeRules::Starts(Bounds({5000, 10000, 0}), 3);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].ToText(), "0.000");
    EXPECT_EQ(starts[1].ToText(), "5.001");
    EXPECT_EQ(starts[2].ToText(), "10.001");
    // Without the middle row the last one starts after the first.
    EXPECT_EQ(WeightRangeRules::Starts(Bounds({5000, 0}), 3)[1].ToText(), "5.001");
}

struct RangeCheck
{
    const char *name;
    std::vector<int64_t> typed; // 0: an empty field
    bool valid;
    // Stays empty for refused rows, because the test returns before comparing it.
    std::vector<int64_t> stored;
};

class WeightRangeChecks : public ::testing::TestWithParam<RangeCheck>
{
};

TEST_P(WeightRangeChecks, RefuseOrStore)
{
    std::vector<FixedDecimal> typed;
    for (int64_t v : GetParam().typed)
        typed.emplace_back(v, 3);
    // The verdict comes first and stops the test when it is wrong, so ToRanges is compared only
    // for bounds that AreValid accepts.
    ASSERT_EQ(WeightRangeRules::AreValid(typed), GetParam().valid);
    if (!GetParam().valid)
        return;
    std::vector<FixedDecimal> expected;
    for (int64_t v : GetParam().stored)
        expected.emplace_back(v, 3);
    EXPECT_EQ(WeightRangeRules::ToRanges(typed, 3), expected);
}

// A zero passes only in the last place, where it is stored as -1. At the start or in the middle of
// several rows it is refused, as are equal bounds, falling bounds and an empty list. 4 and 5 pass
// because one thousandth is growth enough.
INSTANTIATE_TEST_SUITE_P(
    Table, WeightRangeChecks,
    ::testing::Values(RangeCheck{"Descending", {10000, 30000, 20000}, false, {}},
                      RangeCheck{"Equal", {10000, 10000}, false, {}},
                      RangeCheck{"ExactThousandths", {4, 5}, true, {4, 5}},
                      RangeCheck{"EmptyMiddle", {5000, 0, 10000}, false, {}},
                      RangeCheck{"EmptyLastIsOpen", {5000, 10000, 0}, true, {5000, 10000, -1}},
                      RangeCheck{"SingleZeroIsOpen", {0}, true, {-1}},
                      RangeCheck{"ZeroFirstOfMany", {0, 5000, 10000}, false, {}},
                      RangeCheck{"NoRow", {}, false, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WeightRangeShownBound, KeepsTheAmountWhenTheDigitsChange)
{
    // Going from 3 digits to 2 divides the count by ten, so 5.000 kept as 5000 becomes 5.00 kept
    // as 500.
    EXPECT_EQ(WeightRangeRules::ShownBound(FixedDecimal(5000, 3), 2), FixedDecimal(500, 2));
    EXPECT_EQ(WeightRangeRules::ShownBound(FixedDecimal(500, 2), 3), FixedDecimal(5000, 3));
    // The open mark is not an amount to rescale: it turns into 0, the value that stands for an
    // empty field.
    EXPECT_EQ(WeightRangeRules::ShownBound(FixedDecimal(-1, 3), 2), FixedDecimal(0, 2));
    EXPECT_EQ(WeightRangeRules::ShownBound(FixedDecimal(1500, 3), 3), FixedDecimal(1500, 3));
}
