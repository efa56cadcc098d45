// The Taxes page: the toggle that hides unused locations, the tax rates dialog and Cancel.
#include "ShopSettingsFixture.h"

#include "editors/TaxRatesDlg.h"
#include "editors/TaxesGrid.h"
#include "foundation/LanguageManager.h"
#include "shopsettings/TaxesPage.h"

#include <wx/button.h>
#include <wx/testing.h>

namespace {
// Adds a rate in the tax rates dialog and answers OK, or leaves it.
class AddRate : public wxExpectModalBase<TaxRatesDlg, AddRate>
{
public:
    AddRate(const FixedDecimal &rate, int answer) : m_rate(rate), m_answer(answer) {}

protected:
    // Runs in place of the modal loop, and its return value is what ShowModal answers. No OK
    // button is pressed, so validation has to be called here; a cancelled dialog is left with its
    // new row unvalidated.
    int OnInvoked(TaxRatesDlg *dlg) const override
    {
        dlg->AddRateRow(m_rate);
        if (m_answer == wxID_OK) {
            EXPECT_TRUE(dlg->Validate());
        }
        return m_answer;
    }

private:
    FixedDecimal m_rate;
    int m_answer;
};

class TaxesTest : public ShopSettingsTest
{
protected:
    TaxesPage *Page() const { return dialog->GetTaxesPage(); }
    // The label names what the next press will do, so "Show All" means that rows are hidden now.
    wxString Toggle() const { return Page()->hideUnused->GetLabel(); }
};

TEST_F(TaxesTest, TheToggleReadsAsTheGridShowsAcrossOpeningsAndLanguages)
{
    // Added before filling, so that the grid has an unused row for the toggle to hide.
    ASSERT_EQ(project->AddLocation("Mars"), 0);
    ASSERT_TRUE(dialog->FillData());
    EXPECT_EQ(Toggle(), "Hide Unused Taxes");
    const int all = Page()->Grid()->GetNumberRows();
    Page()->OnHideUnusedTaxes();
    EXPECT_EQ(Toggle(), "Show All");
    EXPECT_LT(Page()->Grid()->GetNumberRows(), all);
    EXPECT_EQ(Settings().taxlocations.size(), 2u); // hidden, not removed
    // Filling again stands for another opening of the dialog; the choice to hide must survive it.
    ASSERT_TRUE(dialog->FillData());
    EXPECT_EQ(Toggle(), "Show All");
    EXPECT_FALSE(Page()->Grid()->ShowsAll());

    CLanguageManager *languages = CLanguageManager::GetInstance();
    ASSERT_EQ(languages->Init(GetProgramFolder() + "Languages", "German", {}), 0);
    ASSERT_TRUE(dialog->ChangeLanguage());
    // The expected text is looked up after Init, so it is the German one if the catalogue has it.
    EXPECT_EQ(Toggle(), _("Show All"));
    Page()->OnHideUnusedTaxes();
    EXPECT_EQ(Toggle(), _("Hide Unused Taxes"));
    EXPECT_TRUE(Page()->Grid()->ShowsAll());
    // Drops the German singleton so that later tests do not inherit it.
    CLanguageManager::DeleteInstance();
}

TEST_F(TaxesTest, EditTaxRatesChangesTheLiveRatesUntilCancel)
{
    ASSERT_TRUE(dialog->FillData());
    // The snapshot that the end of the test compares with, taken before the first edit.
    const ShopSettingsRecord before = Settings();
    wxTEST_DIALOG(Page()->OnEditTaxRates(), AddRate(FixedDecimal(750, 2), wxID_CANCEL));
    EXPECT_EQ(Settings().taxrates, before.taxrates);
    wxTEST_DIALOG(Page()->OnEditTaxRates(), AddRate(FixedDecimal(750, 2), wxID_OK));
    const std::vector<FixedDecimal> rates = Settings().taxrates;
    // Searches the list, because the position of the new rate is not part of what is checked.
    EXPECT_NE(std::find(rates.begin(), rates.end(), FixedDecimal(750, 2)), rates.end());
    // These two changes go straight to the project, past the page, and Cancel must take them back
    // as well as the rate.
    ASSERT_EQ(project->UpdateTaxCategory({"Books"}), 0);
    ASSERT_EQ(project->AddLocation("Mars"), 0);
    PressCancel();
    const ShopSettingsRecord after = Settings();
    EXPECT_EQ(after.taxrates, before.taxrates);
    EXPECT_EQ(after.taxvalues, before.taxvalues);
    EXPECT_EQ(after.taxcategories, before.taxcategories);
    EXPECT_EQ(after.taxlocations, before.taxlocations);
}

TEST_F(TaxesTest, ASwitchToThePageRebuildsTheGridOnlyWhenTheTaxesChanged)
{
    ASSERT_TRUE(dialog->FillData());
    TaxesGrid *grid = Page()->Grid();
    const int rows = grid->GetNumberRows();
    // The selection serves as a marker: rebuilding the grid would lose it, so finding it after the
    // switch shows that the grid was left alone.
    grid->SelectBlock(0, 0, 0, 0);
    PageChanged(CShopSettings::PageTaxes);
    EXPECT_TRUE(grid->IsSelection());
    ASSERT_EQ(project->AddLocation("Mars"), 0);
    PageChanged(CShopSettings::PageTaxes);
    // The one new location must add one row, which shows that this second switch did rebuild.
    EXPECT_EQ(grid->GetNumberRows(), rows + 1);
}
}
