// Renaming locations keeps their taxes, tax on shipping and weight-shipping prices.
#include "core/LocationRenames.h"
#include "support/ProjectFixture.h"

namespace {
using Strings = std::vector<wxString>;

// Gives locations A and B amounts that differ from one another and from kind to kind, so a value
// that ends up under the wrong name or in the wrong table shows in the three numbers Values()
// returns. SetUp fills the project before each test; the tests then rename and compare.
class LocationRenamesTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        ASSERT_EQ(project->UpdateLocations({"A", "B"}), WL_OK);
        ASSERT_EQ(project->SetNewMethod("Post"), WL_OK);
        // For A, 10000 with four digits is a tax of 1.0000, 10001 the tax on shipping and 10000 /
        // 100 = 100 with two digits a price of 1.00. B gets 20000, 20001 and 200.
        for (const auto &[location, rate] : {std::pair<wxString, int64_t>{"A", 10000}, {"B", 20000}}) {
            ASSERT_EQ(project->SetTaxValue(location, "Merchandise", FixedDecimal(rate, 4)), WL_OK);
            ASSERT_EQ(project->SetShippingTaxValue(location, FixedDecimal(rate + 1, 4)), WL_OK);
            ASSERT_EQ(project->SetPriceForWeightMethod("Post", location, 0, FixedDecimal(rate / 100, 2)), WL_OK);
        }
    }
    // Tax, shipping tax and first price of a location.
    std::vector<int64_t> Values(const wxString &location)
    {
        FixedDecimal tax, shipping, price;
        EXPECT_EQ(project->GetTaxValue(location, "Merchandise", tax), WL_OK);
        EXPECT_EQ(project->GetShippingTaxValue(location, shipping), WL_OK);
        EXPECT_EQ(project->GetPriceForWeightMethod("Post", location, 0, price), WL_OK);
        return {tax.GetValue(), shipping.GetValue(), price.GetValue()};
    }
};

TEST_F(LocationRenamesTest, ARenamedLocationKeepsItsTaxesAndPrices)
{
    // A pair holds the new name first and the old one second, so A becomes Ohio and B stays.
    ASSERT_EQ(UpdateRenamedLocations(*project, {{"Ohio", "A"}, {"B", "B"}}), WL_OK);
    EXPECT_EQ(project->GetLocations(), (Strings{"Ohio", "B"}));
    EXPECT_EQ(Values("Ohio"), (std::vector<int64_t>{10000, 10001, 100}));
    EXPECT_EQ(Values("B"), (std::vector<int64_t>{20000, 20001, 200}));
    EXPECT_NE(project->GetTaxValues().count("A"), 1u);
}

TEST_F(LocationRenamesTest, TwoLocationsSwapNamesAndNewOnesStartAtZero)
{
    // An empty old name stands for a new location. The swap works only if old values are looked up
    // before new names overwrite them; renaming A and B in turn would lose one set.
    ASSERT_EQ(UpdateRenamedLocations(*project, {{"B", "A"}, {"C", ""}, {"A", "B"}}), WL_OK);
    EXPECT_EQ(project->GetLocations(), (Strings{"B", "C", "A"}));
    EXPECT_EQ(Values("B"), (std::vector<int64_t>{10000, 10001, 100}));
    EXPECT_EQ(Values("A"), (std::vector<int64_t>{20000, 20001, 200}));
    EXPECT_EQ(Values("C"), (std::vector<int64_t>{0, 0, 0}));
}

TEST_F(LocationRenamesTest, ALocationLeftOutGoesWithItsValues)
{
    // A is no pair's old name, which is how a location is removed.
    ASSERT_EQ(UpdateRenamedLocations(*project, {{"B", "B"}}), WL_OK);
    EXPECT_EQ(project->GetLocations(), Strings{"B"});
    EXPECT_EQ(project->GetTaxValues().count("A"), 0u);
    EXPECT_EQ(project->GetShippingTaxValues().count("A"), 0u);
}
}
