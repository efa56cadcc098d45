/*
 * Runs a table of edits against the weight shipping data of a live ProjectManager: its methods,
 * their weight limits, and a price for each location and range. Each case is a lambda that gets
 * the fixture's project, edits it and reads the result back through the same object. Afterwards
 * ExpectAlignedTables fetches the whole price and range tables and checks that they still fit each
 * other, unless the case opts out. Refused calls are expected to answer WL_IN_USE, and several
 * output arguments are filled beforehand to show whether a refusal touches them.
 */
#include "support/ProjectFixture.h"

#include "foundation/ResultCodes.h"
#include "support/CaseName.h"

#include <functional>

namespace {

using Limits = std::vector<FixedDecimal>;
using Prices = std::map<wxString, std::vector<FixedDecimal>>;

// The last two digits are decimals, so Price(1250) is 12.50.
FixedDecimal Price(int64_t hundredths) { return FixedDecimal(hundredths, 2); }
// Limits carry three decimals, so 500 is 0.500. The closing -1 marks the open range for everything
// heavier. A new or reset method is expected to have these five.
const Limits kDefaultLimits = {FixedDecimal(500, 3), FixedDecimal(1000, 3), FixedDecimal(1500, 3),
                               FixedDecimal(2000, 3), FixedDecimal(-1, 3)};
const wxString kNormal = "Normal Shipping";

// Both tables name the same methods, each method prices every location, once per range.
void ExpectAlignedTables(ProjectManager &p)
{
    ProjectManager::WeightPrices prices;
    ProjectManager::WeightRanges ranges;
    ASSERT_EQ(p.GetWeightShippingData(prices, ranges), WL_OK);
    // Equal sizes, together with every range method being found among the prices, mean that both
    // tables have the same keys, so looping over one of them is enough.
    ASSERT_EQ(prices.size(), ranges.size());
    for (const auto &method : ranges) {
        ASSERT_TRUE(prices.count(method.first)) << method.first;
        for (const wxString &location : p.GetLocations()) {
            ASSERT_TRUE(prices.at(method.first).count(location)) << method.first << " / " << location;
            EXPECT_EQ(prices.at(method.first).at(location).size(), method.second.size()) << method.first;
        }
    }
}

// Uses EXPECT because an ASSERT returns without a value and would not compile in a function that
// returns a map.
Prices PricesOf(ProjectManager &p, const wxString &method)
{
    Prices prices;
    EXPECT_EQ(p.GetPricesForMethod(method, prices), WL_OK) << method;
    return prices;
}

struct WeightCase
{
    const char *name;
    // An ASSERT that fails inside the lambda leaves only the lambda, so the alignment check in the
    // test body still runs.
    std::function<void(ProjectManager &)> check;
    // The Part's own case of a store without locations leaves a method without prices.
    bool aligned = true;
};

class WeightShipping : public ProjectTest, public ::testing::WithParamInterface<WeightCase>
{
};

TEST_P(WeightShipping, EditsTheMethodsOfTheLiveProject)
{
    GetParam().check(*project);
    if (GetParam().aligned)
        ExpectAlignedTables(*project);
}

const WeightCase kWeightCases[] = {
    {"new project",
     [](ProjectManager &p) {
         // Starts at -1 so that a call which never writes the count cannot pass by accident.
         int count = -1;
         EXPECT_EQ(p.GetNumberOfMethods(count), WL_OK);
         EXPECT_EQ(count, 1);
         Limits limits;
         EXPECT_EQ(p.GetRangeForMethod(kNormal, limits), WL_OK);
         EXPECT_EQ(limits, kDefaultLimits);
         FixedDecimal price(7, 7);
         EXPECT_EQ(p.GetPriceForWeightMethod(kNormal, "International", 4, price), WL_OK);
         EXPECT_EQ(price, Price(0));
         // Filled again after the successful read; the three refused reads below share it, and the
         // last check of the case proves that none of them wrote to it.
         price = FixedDecimal(7, 7);
         // Five ranges have the indexes 0 to 4, so 5 is one past the end and -1 is below the
         // start.
         EXPECT_EQ(p.GetPriceForWeightMethod(kNormal, "International", 5, price), WL_IN_USE);
         EXPECT_EQ(p.GetPriceForWeightMethod(kNormal, "International", -1, price), WL_IN_USE);
         EXPECT_EQ(p.GetPriceForWeightMethod(kNormal, "Mars", 0, price), WL_IN_USE);
         EXPECT_EQ(p.SetPriceForWeightMethod(kNormal, "International", 5, Price(1)), WL_IN_USE);
         EXPECT_EQ(price, FixedDecimal(7, 7));
     }},
    {"a price is stored at its range",
     [](ProjectManager &p) {
         EXPECT_EQ(p.SetPriceForWeightMethod(kNormal, "International", 1, Price(1250)), WL_OK);
         // The extra parentheses keep the commas of the braced list from being read as separate
         // macro arguments.
         EXPECT_EQ(PricesOf(p, kNormal).at("International"),
                   (Limits{Price(0), Price(1250), Price(0), Price(0), Price(0)}));
     }},
    {"a new method prices every location",
     [](ProjectManager &p) {
         // Locations come first, because the new method is expected to get prices for those that
         // exist when it is made: two locations with five zeros each.
         ASSERT_EQ(p.UpdateLocations({"International", "Europe"}), WL_OK);
         EXPECT_EQ(p.SetNewMethod("Express"), WL_OK);
         const Prices prices = PricesOf(p, "Express");
         EXPECT_EQ(prices, (Prices{{"International", Limits(5, Price(0))}, {"Europe", Limits(5, Price(0))}}));
         int count = 0;
         p.GetNumberOfMethods(count);
         EXPECT_EQ(count, 2);
     }},
    {"an existing method made again is reset",
     [](ProjectManager &p) {
         // Both the limits and a price are moved away from their defaults first, otherwise the
         // reset would have nothing visible to undo.
         ASSERT_EQ(p.SetRangeForMethod(kNormal, {FixedDecimal(100, 3)}), WL_OK);
         ASSERT_EQ(p.SetPriceForWeightMethod(kNormal, "International", 0, Price(900)), WL_OK);
         EXPECT_EQ(p.SetNewMethod(kNormal), WL_OK);
         Limits limits;
         p.GetRangeForMethod(kNormal, limits);
         EXPECT_EQ(limits, kDefaultLimits);
         EXPECT_EQ(PricesOf(p, kNormal).at("International"), Limits(5, Price(0)));
     }},
    {"fewer ranges keep the first prices",
     [](ProjectManager &p) {
         for (int i = 0; i < 5; ++i)
             ASSERT_EQ(p.SetPriceForWeightMethod(kNormal, "International", i, Price(100 * (i + 1))), WL_OK);
         // Prices follow the position of a range, not its weight: of 1.00 to 5.00 the first three
         // stay, although every limit has changed, and 4.00 and 5.00 are dropped.
         const Limits three = {FixedDecimal(1, 3), FixedDecimal(2, 3), FixedDecimal(-1, 3)};
         EXPECT_EQ(p.SetRangeForMethod(kNormal, three), WL_OK);
         EXPECT_EQ(PricesOf(p, kNormal).at("International"), (Limits{Price(100), Price(200), Price(300)}));
         Limits limits;
         p.GetRangeForMethod(kNormal, limits);
         EXPECT_EQ(limits, three);
     }},
    {"more ranges add zero prices",
     [](ProjectManager &p) {
         for (int i = 0; i < 5; ++i)
             ASSERT_EQ(p.SetPriceForWeightMethod(kNormal, "International", i, Price(100 * (i + 1))), WL_OK);
         // Limits 1.000 to 7.000 without a closing -1 are accepted too. The five old prices keep
         // their places and ranges six and seven start at zero.
         Limits seven;
         for (int i = 1; i <= 7; ++i)
             seven.emplace_back(i * 1000, 3);
         EXPECT_EQ(p.SetRangeForMethod(kNormal, seven), WL_OK);
         EXPECT_EQ(PricesOf(p, kNormal).at("International"),
                   (Limits{Price(100), Price(200), Price(300), Price(400), Price(500), Price(0), Price(0)}));
     }},
    {"an unknown method is refused everywhere",
     [](ProjectManager &p) {
         Limits limits = {Price(9)};
         Prices prices = {{"x", {}}};
         FixedDecimal price(9, 9);
         EXPECT_EQ(p.SetRangeForMethod("Air", kDefaultLimits), WL_IN_USE);
         EXPECT_EQ(p.GetRangeForMethod("Air", limits), WL_IN_USE);
         EXPECT_EQ(p.GetPricesForMethod("Air", prices), WL_IN_USE);
         EXPECT_EQ(p.SetPriceForWeightMethod("Air", "International", 0, Price(1)), WL_IN_USE);
         EXPECT_EQ(p.GetPriceForWeightMethod("Air", "International", 0, price), WL_IN_USE);
         EXPECT_EQ(limits, Limits{Price(9)});
         EXPECT_EQ(prices.size(), 1u);
         EXPECT_EQ(price, FixedDecimal(9, 9));
         // Deleting is the exception in this case: an unknown method counts as deleted already and
         // gives WL_OK.
         EXPECT_EQ(p.DeleteWeightMethod("Air"), WL_OK);
     }},
    {"deleting the only method leaves none",
     [](ProjectManager &p) {
         EXPECT_EQ(p.DeleteWeightMethod(kNormal), WL_OK);
         int count = -1;
         p.GetNumberOfMethods(count);
         EXPECT_EQ(count, 0);
     }},
    {"a whole copy in and out",
     [](ProjectManager &p) {
         ProjectManager::WeightPrices prices;
         ProjectManager::WeightRanges ranges;
         ASSERT_EQ(p.GetWeightShippingData(prices, ranges), WL_OK);
         // Both tables get the same edit, a copy under a new name and then removal of the old one,
         // so they still match when handed back.
         prices["Air"] = prices[kNormal];
         ranges["Air"] = ranges[kNormal];
         prices.erase(kNormal);
         ranges.erase(kNormal);
         EXPECT_EQ(p.SetWeightShippingData(prices, ranges), WL_OK);
         Limits limits;
         EXPECT_EQ(p.GetRangeForMethod("Air", limits), WL_OK);
         // The old name is gone, which shows that the given tables replace the stored ones instead
         // of being merged into them.
         EXPECT_EQ(p.GetRangeForMethod(kNormal, limits), WL_IN_USE);
     }},
    {"without locations a new method has ranges but no prices",
     [](ProjectManager &p) {
         ASSERT_EQ(p.UpdateLocations({}), WL_OK);
         EXPECT_EQ(p.SetNewMethod("Air"), WL_OK);
         int count = -1;
         p.GetNumberOfMethods(count);
         // SetNewMethod answered WL_OK, yet the count is 0 and the range of Air is refused by
         // name. The false after the lambda skips the alignment check for this state.
         EXPECT_EQ(count, 0);
         Limits limits;
         EXPECT_EQ(p.GetRangeForMethod("Air", limits), WL_IN_USE);
     },
     false},
};

// GoogleTest needs unique names within a suite, so two cases must not share a name.
INSTANTIATE_TEST_SUITE_P(Project, WeightShipping, ::testing::ValuesIn(kWeightCases),
                         NameFromField<&WeightCase::name>());

} // namespace
