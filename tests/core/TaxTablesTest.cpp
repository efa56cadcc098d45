/*
 * Runs edits on a project's tax rates, categories and locations and checks the tables they leave.
 * Each entry of kTaxCases is a function that gets the fixture's project, edits it and checks the
 * outcome; the parameterised test then applies ExpectTaxInvariants to the same project. Value and
 * Shipping read single entries for the cases, and TwoLocationsTwoRates builds the start that
 * several of them share. Two separate tests cover the mark for unsaved work and the calls made
 * before initialisation.
 */
#include "support/ProjectFixture.h"

#include "foundation/ResultCodes.h"
#include "support/CaseName.h"

#include <algorithm>
#include <functional>

namespace {

using Rates = std::vector<FixedDecimal>;
using Names = std::vector<wxString>;

// Rates carry 4 decimals, so 50000 is 5 and 72500 is 7.25.
FixedDecimal Rate(int64_t value) { return FixedDecimal(value, 4); }
const FixedDecimal kZero = Rate(0);

// What every tax edit keeps: each location has its tax values and its tax on shipping, each
// location's values name every category, and the rate list ends with exactly one zero rate.
void ExpectTaxInvariants(ProjectManager &p)
{
    const auto values = p.GetTaxValues();
    const auto shipping = p.GetShippingTaxValues();
    for (const wxString &location : p.GetLocations()) {
        // This has to be an ASSERT because values.at(location) below throws for a missing
        // location. It leaves this function only; the calling test goes on.
        ASSERT_TRUE(values.count(location)) << location;
        EXPECT_TRUE(shipping.count(location)) << location;
        for (const wxString &category : p.GetTaxCategories())
            EXPECT_TRUE(values.at(location).count(category)) << location << " / " << category;
    }
    const Rates rates = p.GetTaxRates();
    ASSERT_FALSE(rates.empty());
    EXPECT_EQ(rates.back(), kZero);
    // Together with the check of the last entry this refuses a second zero further up: 7, 0 passes
    // and 0, 7, 0 does not.
    EXPECT_EQ(std::count(rates.begin(), rates.end(), kZero), 1);
}

FixedDecimal Value(ProjectManager &p, const wxString &location, const wxString &category)
{
    // An EXPECT does not stop the test, so a failed read hands this odd start value to the caller,
    // whose own comparison then fails as well.
    FixedDecimal value(-1, -1);
    EXPECT_EQ(p.GetTaxValue(location, category, value), WL_OK) << location << " / " << category;
    return value;
}

FixedDecimal Shipping(ProjectManager &p, const wxString &location)
{
    FixedDecimal value(-1, -1);
    EXPECT_EQ(p.GetShippingTaxValue(location, value), WL_OK) << location;
    return value;
}

// A second location "Europe" beside "International", and the categories Food and Books with
// the rates 5 and 8 listed: Food at 5 in both, Books at 8 in Europe; shipping at 5 and 8.
void TwoLocationsTwoRates(ProjectManager &p)
{
    // Locations and categories come first because setting a value for an unknown name fails.
    // UpdateTaxCategory adds None by itself. Books in International gets no value and stays at
    // zero, which the case of rates moving up relies on.
    ASSERT_EQ(p.UpdateLocations({"International", "Europe"}), WL_OK);
    ASSERT_EQ(p.UpdateTaxCategory({"Food", "Books"}), WL_OK);
    ASSERT_EQ(p.AddTaxRate(Rate(50000)), WL_OK);
    ASSERT_EQ(p.AddTaxRate(Rate(80000)), WL_OK);
    ASSERT_EQ(p.SetTaxValue("International", "Food", Rate(50000)), WL_OK);
    ASSERT_EQ(p.SetTaxValue("Europe", "Food", Rate(50000)), WL_OK);
    ASSERT_EQ(p.SetTaxValue("Europe", "Books", Rate(80000)), WL_OK);
    ASSERT_EQ(p.SetShippingTaxValue("International", Rate(50000)), WL_OK);
    ASSERT_EQ(p.SetShippingTaxValue("Europe", Rate(80000)), WL_OK);
}

struct TaxCase
{
    const char *name;
    std::function<void(ProjectManager &)> check;
};

class TaxTables : public ProjectTest, public ::testing::WithParamInterface<TaxCase>
{
};

TEST_P(TaxTables, EditAndKeepEveryLocationComplete)
{
    // An ASSERT that fails inside a case ends only that function, so the invariants are still
    // checked afterwards.
    GetParam().check(*project);
    ExpectTaxInvariants(*project);
}

const TaxCase kTaxCases[] = {
    {"new project",
     [](ProjectManager &p) {
         EXPECT_EQ(p.GetTaxRates(), Rates{kZero});
         EXPECT_EQ(Value(p, "International", "None"), kZero);
         // An odd value that no table holds: it has to survive the failed reads below, so a
         // refused read leaves its output alone.
         FixedDecimal untouched(3, 1);
         EXPECT_EQ(p.GetTaxValue("International", "Food", untouched), WL_FAILED);
         EXPECT_EQ(p.GetTaxValue("Mars", "None", untouched), WL_FAILED);
         EXPECT_EQ(p.SetTaxValue("International", "Food", Rate(1)), WL_FAILED);
         EXPECT_EQ(p.SetShippingTaxValue("Mars", Rate(1)), WL_FAILED);
         EXPECT_EQ(untouched, FixedDecimal(3, 1));
         // A refused edit must not leave an entry behind, as indexing a map with the unknown name
         // would.
         EXPECT_EQ(p.GetTaxValues().at("International").count("Food"), 0u);
         EXPECT_EQ(p.GetShippingTaxValues().count("Mars"), 0u);
     }},
    {"rates are added before the zero rate once each",
     [](ProjectManager &p) {
         EXPECT_EQ(p.AddTaxRate(Rate(70000)), WL_OK);
         EXPECT_EQ(p.GetTaxRates(), (Rates{Rate(70000), kZero}));
         EXPECT_EQ(p.AddTaxRate(Rate(50000)), WL_OK);
         EXPECT_EQ(p.AddTaxRate(Rate(70000)), ProjectManager::kRateListed);
         EXPECT_EQ(p.AddTaxRate(kZero), ProjectManager::kRateListed);
         // 700 with 2 decimals is 7.00, yet it is accepted beside the listed 7.0000: rates are the
         // same here only if their decimals match too.
         EXPECT_EQ(p.AddTaxRate(FixedDecimal(700, 2)), WL_OK);
         EXPECT_EQ(p.GetTaxRates(), (Rates{Rate(70000), Rate(50000), FixedDecimal(700, 2), kZero}));
     }},
    {"a rate added to an empty list",
     [](ProjectManager &p) {
         ShopSettingsRecord s;
         // The settings are read first and written back whole, so only the rate list differs.
         p.GetProject(s);
         s.taxrates.clear();
         p.SetProject(s);
         EXPECT_EQ(p.AddTaxRate(Rate(70000)), WL_OK);
         EXPECT_EQ(p.GetTaxRates(), (Rates{Rate(70000), kZero}));
     }},
    {"a rate added to a list without its closing zero",
     [](ProjectManager &p) {
         ShopSettingsRecord s;
         p.GetProject(s);
         // From 0, 5, 0, 8 the added 7 gives 5, 8, 7, 0: both old zeros go, the others keep their
         // order and one zero closes the list.
         s.taxrates = {kZero, Rate(50000), kZero, Rate(80000)};
         p.SetProject(s);
         EXPECT_EQ(p.AddTaxRate(Rate(70000)), WL_OK);
         EXPECT_EQ(p.GetTaxRates(), (Rates{Rate(50000), Rate(80000), Rate(70000), kZero}));
     }},
    {"renamed categories keep their values and new ones start at zero",
     [](ProjectManager &p) {
         ASSERT_EQ(p.UpdateLocations({"International", "Europe"}), WL_OK);
         ASSERT_EQ(p.SetTaxValue("International", "Merchandise", Rate(72500)), WL_OK);
         ASSERT_EQ(p.SetTaxValue("Europe", "Merchandise", Rate(190000)), WL_OK);
         // Categories are matched by position. A new project has Merchandise and None, so First
         // takes over the values of Merchandise, Second is new and None is put back at the end.
         EXPECT_EQ(p.UpdateTaxCategory({"First", "Second"}), WL_OK);
         EXPECT_EQ(p.GetTaxCategories(), (Names{"First", "Second", "None"}));
         EXPECT_EQ(Value(p, "International", "First"), Rate(72500));
         EXPECT_EQ(Value(p, "Europe", "First"), Rate(190000));
         EXPECT_EQ(Value(p, "Europe", "Second"), kZero);
         // Three entries means that the old name Merchandise is gone from the location's values.
         EXPECT_EQ(p.GetTaxValues().at("Europe").size(), 3u);
         EXPECT_EQ(p.GetDefaultCategoryName(), "None");
     }},
    {"two categories swapping names keep both values",
     [](ProjectManager &p) {
         TwoLocationsTwoRates(p);
         ASSERT_EQ(p.SetTaxValue("International", "Books", Rate(80000)), WL_OK);
         // Position 0 turns from Food into Books and carries its 5 along; position 1 turns from
         // Books into Food with its 8. Renaming one after the other in the same table would let
         // the first overwrite the second, so the new values must be built from the old ones.
         EXPECT_EQ(p.UpdateTaxCategory({"Books", "Food"}), WL_OK);
         EXPECT_EQ(p.GetTaxCategories(), (Names{"Books", "Food", "None"}));
         for (const wxString location : {"International", "Europe"}) {
             EXPECT_EQ(Value(p, location, "Books"), Rate(50000)) << location;
             EXPECT_EQ(Value(p, location, "Food"), Rate(80000)) << location;
         }
         EXPECT_EQ(p.SetTaxValue("Europe", "Food", Rate(1)), WL_OK);
     }},
    {"an empty category list leaves None at zero",
     [](ProjectManager &p) {
         ASSERT_EQ(p.SetTaxValue("International", "None", Rate(50000)), WL_OK);
         // None is always put back but does not keep the 5 set above: with no names given, each
         // location ends with None at zero as its single entry.
         EXPECT_EQ(p.UpdateTaxCategory({}), WL_OK);
         EXPECT_EQ(p.GetTaxCategories(), Names{"None"});
         EXPECT_EQ(p.GetTaxValues().at("International"), (std::map<wxString, FixedDecimal>{{"None", kZero}}));
     }},
    {"a new location beside a kept one",
     [](ProjectManager &p) {
         ASSERT_EQ(p.SetTaxValue("International", "Merchandise", Rate(72500)), WL_OK);
         ASSERT_EQ(p.SetShippingTaxValue("International", Rate(50000)), WL_OK);
         ASSERT_EQ(p.SetPriceForWeightMethod("Normal Shipping", "International", 2, FixedDecimal(450, 2)), WL_OK);
         // Unlike categories, locations are matched by name. International moves from first to
         // second place and still keeps its tax, its shipping tax and its price of 4.50 in the
         // third range.
         EXPECT_EQ(p.UpdateLocations({"Europe", "International"}), WL_OK);
         EXPECT_EQ(p.GetLocations(), (Names{"Europe", "International"}));
         EXPECT_EQ(Value(p, "International", "Merchandise"), Rate(72500));
         EXPECT_EQ(Shipping(p, "International"), Rate(50000));
         EXPECT_EQ(Value(p, "Europe", "Merchandise"), kZero);
         EXPECT_EQ(Value(p, "Europe", "None"), kZero);
         EXPECT_EQ(Shipping(p, "Europe"), kZero);
         std::map<wxString, Rates> prices;
         ASSERT_EQ(p.GetPricesForMethod("Normal Shipping", prices), WL_OK);
         // A new location gets one zero price, with 2 decimals, for each of the method's five
         // ranges.
         EXPECT_EQ(prices.at("Europe"), Rates(5, FixedDecimal(0, 2)));
         EXPECT_EQ(prices.at("International")[2], FixedDecimal(450, 2));
     }},
    {"a location left out loses its taxes and prices",
     [](ProjectManager &p) {
         TwoLocationsTwoRates(p);
         EXPECT_EQ(p.UpdateLocations({"Europe"}), WL_OK);
         EXPECT_EQ(p.GetTaxValues().count("International"), 0u);
         EXPECT_EQ(p.GetShippingTaxValues().count("International"), 0u);
         EXPECT_EQ(Value(p, "Europe", "Books"), Rate(80000));
     }},
    {"no locations empties the tables and the methods keep their ranges",
     [](ProjectManager &p) {
         // Without locations the prices go altogether, the method's own entry included, but its
         // five ranges stay. They are what the prices for Asia are built from below.
         EXPECT_EQ(p.UpdateLocations({}), WL_OK);
         EXPECT_TRUE(p.GetTaxValues().empty());
         EXPECT_TRUE(p.GetShippingTaxValues().empty());
         ProjectManager::WeightPrices prices;
         ProjectManager::WeightRanges ranges;
         p.GetWeightShippingData(prices, ranges);
         EXPECT_TRUE(prices.empty());
         EXPECT_EQ(ranges.at("Normal Shipping").size(), 5u);
         // A location added again gives the method zero prices for its ranges.
         EXPECT_EQ(p.UpdateLocations({"Asia"}), WL_OK);
         std::map<wxString, Rates> asia;
         ASSERT_EQ(p.GetPricesForMethod("Normal Shipping", asia), WL_OK);
         EXPECT_EQ(asia.at("Asia"), Rates(5, FixedDecimal(0, 2)));
     }},
    {"a new rate replaces the old one in every table",
     [](ProjectManager &p) {
         ASSERT_EQ(p.AddTaxRate(Rate(50000)), WL_OK);
         ASSERT_EQ(p.SetTaxValue("International", "Merchandise", Rate(50000)), WL_OK);
         ASSERT_EQ(p.SetShippingTaxValue("International", Rate(50000)), WL_OK);
         // Rates are matched by position: 5 stood first in the list, so 6 takes its place there
         // and in each value that used it. None was at zero and stays there.
         EXPECT_EQ(p.UpdateTaxRates({Rate(60000)}), WL_OK);
         EXPECT_EQ(p.GetTaxRates(), (Rates{Rate(60000), kZero}));
         EXPECT_EQ(Value(p, "International", "Merchandise"), Rate(60000));
         EXPECT_EQ(Shipping(p, "International"), Rate(60000));
         EXPECT_EQ(Value(p, "International", "None"), kZero);
     }},
    {"rates moving up by one map each value once",
     [](ProjectManager &p) {
         TwoLocationsTwoRates(p);
         // The list 5, 8, 0 becomes 8, 9, 0, so 5 turns into 8 and 8 into 9. Replacing one rate
         // after the other would carry Food from 5 to 8 and on to 9; each value must be looked up
         // once, by its old rate.
         EXPECT_EQ(p.UpdateTaxRates({Rate(80000), Rate(90000)}), WL_OK);
         EXPECT_EQ(p.GetTaxRates(), (Rates{Rate(80000), Rate(90000), kZero}));
         EXPECT_EQ(Value(p, "International", "Food"), Rate(80000));
         EXPECT_EQ(Value(p, "Europe", "Food"), Rate(80000));
         EXPECT_EQ(Value(p, "Europe", "Books"), Rate(90000));
         EXPECT_EQ(Shipping(p, "International"), Rate(80000));
         EXPECT_EQ(Shipping(p, "Europe"), Rate(90000));
         EXPECT_EQ(Value(p, "International", "Books"), kZero);
     }},
    {"a zero rate among the new rates is not listed twice",
     [](ProjectManager &p) {
         // The leading zero is taken out and the closing one added, so 0, 1 gives 1, 0.
         EXPECT_EQ(p.UpdateTaxRates({kZero, Rate(10000)}), WL_OK);
         EXPECT_EQ(p.GetTaxRates(), (Rates{Rate(10000), kZero}));
     }},
    {"a removed rate falls to zero everywhere",
     [](ProjectManager &p) {
         TwoLocationsTwoRates(p);
         EXPECT_EQ(p.RemoveTaxRate(Rate(80000)), WL_OK);
         EXPECT_EQ(p.GetTaxRates(), (Rates{Rate(50000), kZero}));
         EXPECT_EQ(Value(p, "Europe", "Books"), kZero);
         EXPECT_EQ(Shipping(p, "Europe"), kZero);
         EXPECT_EQ(Value(p, "Europe", "Food"), Rate(50000));
         // The rate is no longer listed, and WL_IN_USE is the answer for that as well as for the
         // zero rate.
         EXPECT_EQ(p.RemoveTaxRate(Rate(80000)), WL_IN_USE);
     }},
    {"the zero rate is never removed",
     [](ProjectManager &p) {
         ASSERT_EQ(p.AddTaxRate(Rate(50000)), WL_OK);
         EXPECT_EQ(p.RemoveTaxRate(kZero), WL_IN_USE);
         EXPECT_EQ(p.GetTaxRates(), (Rates{Rate(50000), kZero}));
     }},
    {"a removed category leaves every location",
     [](ProjectManager &p) {
         TwoLocationsTwoRates(p);
         ASSERT_EQ(p.SetDefaultCategoryName("Books"), WL_OK);
         EXPECT_EQ(p.RemoveTaxCategory("Books"), WL_OK);
         EXPECT_EQ(p.GetTaxCategories(), (Names{"Food", "None"}));
         EXPECT_EQ(p.GetTaxValues().at("Europe").count("Books"), 0u);
         // Removing a category does not touch the default category's name, which may so name one
         // that is gone.
         EXPECT_EQ(p.GetDefaultCategoryName(), "Books");
         EXPECT_EQ(p.RemoveTaxCategory("Books"), WL_IN_USE);
         // Starts as the opposite of the expected answer, so the call has to write it.
         bool exists = true;
         EXPECT_EQ(p.ExistTaxCategory("Books", exists), WL_OK);
         EXPECT_FALSE(exists);
         // The comparison minds case: food is not Food.
         EXPECT_EQ(p.ExistTaxCategory("food", exists), WL_OK);
         EXPECT_FALSE(exists);
         EXPECT_EQ(p.ExistTaxCategory("Food", exists), WL_OK);
         EXPECT_TRUE(exists);
     }},
    {"an added location starts at zero and an existing one stays",
     [](ProjectManager &p) {
         ASSERT_EQ(p.SetTaxValue("International", "Merchandise", Rate(50000)), WL_OK);
         EXPECT_EQ(p.AddLocation("Asia"), WL_OK);
         // Adding a location that exists succeeds without a second entry and without resetting its
         // 5.
         EXPECT_EQ(p.AddLocation("International"), WL_OK);
         EXPECT_EQ(p.GetLocations(), (Names{"International", "Asia"}));
         EXPECT_EQ(Value(p, "Asia", "Merchandise"), kZero);
         EXPECT_EQ(Shipping(p, "Asia"), kZero);
         EXPECT_EQ(Value(p, "International", "Merchandise"), Rate(50000));
     }},
};

INSTANTIATE_TEST_SUITE_P(Project, TaxTables, ::testing::ValuesIn(kTaxCases), NameFromField<&TaxCase::name>());

TEST_F(ProjectTest, TableEditsCountAsUnsavedWorkOnlyWhenTheyChangeSomething)
{
    // These three calls change nothing: the tax value and the price are zero already and the zero
    // rate is listed. Succeeding is not enough to mark the project as modified.
    ASSERT_EQ(project->SetTaxValue("International", "Merchandise", kZero), WL_OK);
    ASSERT_EQ(project->AddTaxRate(kZero), ProjectManager::kRateListed);
    ASSERT_EQ(project->SetPriceForWeightMethod("Normal Shipping", "International", 0, FixedDecimal(0, 2)), WL_OK);
    EXPECT_FALSE(project->IsProjectModified());
    ASSERT_EQ(project->AddTaxRate(Rate(50000)), WL_OK);
    EXPECT_TRUE(project->IsProjectModified());
}

// A plain TEST, without the fixture that sets a project up, so that the instance is still
// uninitialised when it is called.
TEST(ProjectTables, RefuseEveryEditBeforeInitialisation)
{
    ProjectManager *p = ProjectManager::GetInstance();
    FixedDecimal value;
    int count = 0;
    bool exists = false;
    std::vector<FixedDecimal> list;
    // The calls in a braced list run from left to right. Since each must be refused, none can
    // prepare the ground for a later one, as adding Asia would for its price.
    const int results[] = {p->SetTaxValue("International", "None", kZero), p->GetTaxValue("International", "None", value),
                           p->SetShippingTaxValue("International", kZero), p->AddLocation("Asia"),
                           p->AddTaxRate(Rate(1)), p->ExistTaxCategory("None", exists), p->UpdateLocations({}),
                           p->UpdateTaxCategory({}), p->SetDefaultCategoryName("x"), p->UpdateTaxRates({}),
                           p->RemoveTaxCategory("None"), p->RemoveTaxRate(kZero), p->SetNewMethod("Air"),
                           p->DeleteWeightMethod("Air"), p->GetNumberOfMethods(count),
                           p->SetRangeForMethod("Air", list), p->GetRangeForMethod("Air", list),
                           p->SetPriceForWeightMethod("Air", "Asia", 0, value), p->BackwardsProjectConsistency()};
    for (int result : results)
        EXPECT_EQ(result, WL_NOT_INITIALISED);
    // With no fixture to clean up, the test deletes the instance itself; p must not be used after
    // this.
    delete p;
}

} // namespace
