// Each page of the shop settings at the dialog's default size: every label, box and button shows
// its whole text (or wraps it) inside the room it is given. A screenshot of each page is kept.
#include "ShopSettingsFixture.h"
#include "editors/TaxesGrid.h"
#include "editors/WeightShipGrid.h"
#include "shopsettings/ShippingPage.h"
#include "shopsettings/TaxesPage.h"
#include "support/CaseName.h"
#include "support/CutLabels.h"
#include "support/ScreenShot.h"

#include <wx/notebook.h>

namespace {
struct PageCase
{
    const char *name;
    CShopSettings::Page page;
    int tab; // the Your Shop page's tab, -1 elsewhere
    bool byWeight = false; // shipping calculated by weight
};

const PageCase kPages[] = {
    {"YourShopGeneral", CShopSettings::PageShop, 0},
    {"YourShopPages", CShopSettings::PageShop, 1},
    {"YourShopCustomMarkup", CShopSettings::PageShop, 2},
    {"YourShopInventory", CShopSettings::PageShop, 3},
    {"Themes", CShopSettings::PageThemes, -1},
    {"Payment", CShopSettings::PagePayment, -1},
    {"Shipping", CShopSettings::PageShipping, -1},
    {"ShippingByWeight", CShopSettings::PageShipping, -1, true},
    {"Taxes", CShopSettings::PageTaxes, -1},
    {"Server", CShopSettings::PageServer, -1},
};

class PageLayout : public ShopSettingsTest, public ::testing::WithParamInterface<PageCase>
{
};

// A grid's edit labels, which it draws itself 3 pixels into their cells: the row's under the
// row labels, the column's in the last column.
void ExpectEditLabelsWhole(const wxGrid &grid, const wxString &column)
{
    const wxFont font = grid.GetLabelFont();
    const auto width = [&](const wxString &text) {
        int w = 0;
        grid.GetTextExtent(text, &w, nullptr, nullptr, nullptr, &font);
        return w + 3;
    };
    EXPECT_LT(width(" + Edit Location"), grid.GetRowLabelSize());
    EXPECT_LT(width(column), grid.GetColSize(grid.GetNumberCols() - 1));
}
}

TEST_P(PageLayout, ShowsEveryTextWhole)
{
    const PageCase &c = GetParam();
    if (c.byWeight) {
        ShopSettingsRecord shop = Settings();
        shop.weightmanual = 1;
        ASSERT_EQ(project->SetProject(shop), 0);
    }
    ASSERT_TRUE(dialog->FillData());
    dialog->SelectPage(c.page);
    if (c.tab >= 0)
        Shop()->Book()->ChangeSelection(size_t(c.tab));
    dialog->Show();
    dialog->Layout();
    const wxImage shot = GrabScreen(dialog);
    const std::vector<wxString> cut = CutLabels(dialog);
    const wxString saved = KeepScreenshot(shot, wxString("settings-") + c.name + ".png", !cut.empty());
    EXPECT_TRUE(cut.empty()) << JoinLines(cut) << saved;
    if (c.byWeight)
        ExpectEditLabelsWhole(*dialog->GetShippingPage()->grid, " + Edit Range");
    if (c.page == CShopSettings::PageTaxes)
        ExpectEditLabelsWhole(*dialog->GetTaxesPage()->Grid(), " + Edit Category");
    dialog->Hide();
}

INSTANTIATE_TEST_SUITE_P(Pages, PageLayout, ::testing::ValuesIn(kPages), NameFromField<&PageCase::name>());
