// Each page of the shop settings at the dialog's default size: every label, box and button shows
// its whole text (or wraps it) inside the room it is given. A screenshot of each page is kept.
#include "ShopSettingsFixture.h"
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
};

const PageCase kPages[] = {
    {"YourShopGeneral", CShopSettings::PageShop, 0},
    {"YourShopCustomMarkup", CShopSettings::PageShop, 2},
    {"YourShopInventory", CShopSettings::PageShop, 3},
    {"Themes", CShopSettings::PageThemes, -1},
    {"Payment", CShopSettings::PagePayment, -1},
    {"Server", CShopSettings::PageServer, -1},
};

class PageLayout : public ShopSettingsTest, public ::testing::WithParamInterface<PageCase>
{
};
}

TEST_P(PageLayout, ShowsEveryTextWhole)
{
    const PageCase &c = GetParam();
    ASSERT_TRUE(dialog->FillData());
    dialog->SelectPage(c.page);
    if (c.tab >= 0)
        Shop()->Book()->ChangeSelection(size_t(c.tab));
    dialog->Show();
    dialog->Layout();
    const wxImage shot = GrabScreen(dialog);
    const std::vector<wxString> cut = CutLabels(dialog);
    EXPECT_TRUE(cut.empty()) << JoinLines(cut)
                             << KeepScreenshot(shot, wxString("settings-") + c.name + ".png", !cut.empty());
    dialog->Hide();
}

INSTANTIATE_TEST_SUITE_P(Pages, PageLayout, ::testing::ValuesIn(kPages), NameFromField<&PageCase::name>());
