// Rates, categories and locations edited as the dialogs edit them come back the same from a saved
// project. The file keeps the rates that cells use, in the order met, and no default category.
#include "editors/TaxCategoryRows.h"
#include "editors/TaxLocationList.h"
#include "editors/TaxRateRows.h"
#include "support/ProjectFixture.h"
#include "TaxRate.h"

namespace {
TEST_F(ProjectTest, EditedTaxTablesComeBackFromTheSavedProject)
{
    TaxLocationList locations;
    locations.Fill(project->GetLocations());
    locations.Rename(0, "World");
    // The bar separates names, so this one call adds two locations, Ohio and Texas, and npos puts
    // them at the end of the list.
    locations.Add("Ohio|Texas", wxString::npos);
    ASSERT_EQ(locations.Apply(project), WL_OK);

    TaxCategoryRows categories;
    categories.Fill(project->GetTaxCategories(), project->GetDefaultCategoryName());
    categories.Add("Food");
    categories.SetDefaultRow(1);
    ASSERT_EQ(categories.Apply(project), WL_OK);

    TaxRateRows rates;
    rates.Fill(project->GetTaxRates());
    rates.Add(Rate(72500));
    rates.Add(Rate(50000));
    ASSERT_EQ(rates.Apply(project), WL_OK);
    // The cell values come after all three Apply calls, since they name a location, a category and
    // rates that those calls bring into the project.
    ASSERT_EQ(project->SetTaxValue("Ohio", "Food", Rate(72500)), WL_OK);
    ASSERT_EQ(project->SetTaxValue("Texas", "Merchandise", Rate(72500)), WL_OK);
    ASSERT_EQ(project->SetShippingTaxValue("Texas", Rate(50000)), WL_OK);

    const ShopSettingsRecord before = Settings();
    WriteEmptyCatalogue("Shop");
    ASSERT_EQ(project->SaveProject(dir.File("Shop.wlm")), WL_OK) << project->GetLastError();
    // Starting a new project replaces the edited tables in memory, so the values compared below
    // must come from the saved file.
    ASSERT_EQ(project->NewProject(true), WL_OK);
    ASSERT_EQ(project->LoadProject(dir.File("Shop.wlm")), WL_OK) << project->GetLastError();
    const ShopSettingsRecord after = Settings();
    EXPECT_EQ(after.taxlocations, (std::vector<wxString>{"World", "Ohio", "Texas"}));
    EXPECT_EQ(after.taxlocations, before.taxlocations);
    EXPECT_EQ(after.taxcategories, before.taxcategories);
    // The 5 % rate was set only on a shipping cell and is missing from the reloaded list, though
    // the shipping value itself returns. Two cells share 7.25 %, which is listed once.
    EXPECT_EQ(after.taxrates, (std::vector<FixedDecimal>{Rate(72500), Rate(0)}));
    EXPECT_EQ(after.taxvalues, before.taxvalues);
    EXPECT_EQ(after.shippingtax, before.shippingtax);
}
}
