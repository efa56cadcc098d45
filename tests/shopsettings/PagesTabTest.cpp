// The Your Shop page's Pages tab: what a record shows, what the choices save, the Shop Home
// category list and the optional home page.
#include "ShopSettingsFixture.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/PagesManager.h"
#include "shopsettings/GeneralTab.h"
#include "shopsettings/PagesTab.h"
#include "support/ScriptedPrompt.h"
#include "widgets/CCustomTextCtrlThreeClick.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
// After the native text, which it builds on.
#include <wx/generic/stattextg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>

namespace {
// Drives the Pages tab without user input for the most part: a record goes in through Fill,
// controls are set and their handlers called by hand, and Save writes the result into a record
// that is then checked. Two tables hold the one-step cases, one for what Fill shows and one for
// what Save stores, while longer sequences have tests of their own. The category and page managers
// are shared instances, so categories are emptied before each test. Only a save through the whole
// dialog adds or removes the home page; the tab's own Save just changes the record.
class PagesTabTest : public ShopSettingsTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first. The categories are then emptied because the tests count on
        // exact list positions, which a leftover category would shift.
        ShopSettingsTest::SetUp();
        ASSERT_EQ(categories->Clear(), WL_OK);
    }
    PagesTab &Tab() const { return *Shop()->GetPages(); }
    void AddCategory(int id, const wxString &label, int parent)
    {
        ASSERT_EQ(categories->AddCategory(id, label, parent), WL_OK);
    }
    // The record is taken by value, so the caller's copy stays as it was. Called without one, Save
    // starts from a fresh record, and stored choices in the result come from the tab and not from
    // an earlier record.
    ShopSettingsRecord Saved(ShopSettingsRecord record = ShopSettingsRecord())
    {
        EXPECT_TRUE(Tab().Save(record));
        return record;
    }
    void ChooseInShopList(int position)
    {
        // SetSelection on a wxChoice sends no event, so the handler a user's choice would reach is
        // called by hand.
        Tab().shopList->SetSelection(position);
        Tab().OnShopHomeListSelected();
    }
    bool HasHomePage()
    {
        PageRecord page;
        // The home page is the page stored under id 0; any result other than WL_OK counts as no
        // home page.
        return pages->GetPageById(0, page) == WL_OK;
    }

    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    CPagesManager *pages = CPagesManager::GetInstance();
};

// A stored record and what the tab then shows.
struct FillCase
{
    const char *name;
    // Changes a default record, so a case names only the keys it is about.
    std::function<void(ShopSettingsRecord &)> set;
    std::function<void(const PagesTab &)> check;
};

// Inherits the fixture and the parameter, so each case gets a newly set-up tab.
class FillTable : public PagesTabTest, public ::testing::WithParamInterface<FillCase>
{
};

TEST_P(FillTable, ShowsTheRecord)
{
    ShopSettingsRecord record;
    GetParam().set(record);
    // Fill is called on the tab directly, so no other page takes part and nothing is stored in the
    // project.
    ASSERT_TRUE(Tab().Fill(record));
    GetParam().check(Tab());
}

const FillCase kFillCases[] = {
    {"NewStore",
     [](ShopSettingsRecord &) {},
     [](const PagesTab &t) {
         // An untouched record means option 0 on the Shop Home, list entry 0 and the Categories
         // page showing categories.
         EXPECT_TRUE(t.shopOnlyProducts->GetValue());
         EXPECT_FALSE(t.shopCategories->GetValue() || t.shopNothing->GetValue());
         EXPECT_TRUE(t.shopList->IsEnabled());
         EXPECT_EQ(t.shopList->GetSelection(), 0);
         // The count belongs to list entry 1 only, so with entry 0 it is hidden and not merely
         // disabled.
         EXPECT_FALSE(t.shopCount->IsShown());
         EXPECT_FALSE(t.shopDetails->IsEnabled() || t.shopProductList->IsEnabled());
         EXPECT_TRUE(t.catCategories->GetValue() && !t.catNothing->GetValue());
         EXPECT_TRUE(t.catDetails->IsEnabled() && t.catProductList->IsEnabled());
         EXPECT_TRUE(t.homeChoices[0]->GetValue());
         // The link and the secondary navigation have no use while the home page follows the shop
         // settings.
         EXPECT_FALSE(t.linkBox->IsEnabled() || t.secondaryNav->IsEnabled() || t.secondaryNavLabel->IsEnabled());
         EXPECT_EQ(t.linkBox->GetValue(), "http://");
     }},
    {"FirstProductsShowTheCount",
     [](ShopSettingsRecord &r) {
         // Entry 1 of the list is the one that needs a number, so the 7 must appear in a visible
         // count box.
         r.shoppagelistitems = 1;
         r.shophomeonlyprodnumberlist = 7;
     },
     [](const PagesTab &t) {
         EXPECT_EQ(t.shopList->GetSelection(), 1);
         EXPECT_TRUE(t.shopCount->IsShown() && t.shopCountLabel->IsShown());
         EXPECT_EQ(t.shopCount->GetValue(), "7");
     }},
    {"CategoryListWithProducts",
     [](ShopSettingsRecord &r) {
         // Option 1 moves control from the product list to the category details: the first group
         // is disabled and the second enabled.
         r.shoppageoption = 1;
         r.showhomeproductlist = 1;
         r.showhomenumberproductlist = 9;
         r.showhomesubcategory = false;
     },
     [](const PagesTab &t) {
         EXPECT_TRUE(t.shopCategories->GetValue() && !t.shopOnlyProducts->GetValue());
         EXPECT_FALSE(t.shopList->IsEnabled() || t.shopCount->IsEnabled());
         EXPECT_TRUE(t.shopDetails->IsEnabled() && t.shopProductList->IsEnabled() && t.shopProductCount->IsEnabled());
         EXPECT_FALSE(t.shopSubcategories->GetValue());
         // The details have a product list of their own. Its entry 1 also brings up a count, here
         // 9, separate from the count of the Shop Home list.
         EXPECT_EQ(t.shopProductList->GetSelection(), 1);
         EXPECT_TRUE(t.shopProductCount->IsShown());
         EXPECT_EQ(t.shopProductCount->GetValue(), "9");
     }},
    {"CategoryListWithoutProducts",
     [](ShopSettingsRecord &r) {
         r.shoppageoption = 1;
         r.showhomeproducts = false;
     },
     [](const PagesTab &t) {
         // The products box itself stays enabled, or the user could not switch products on again;
         // only what depends on it is disabled.
         EXPECT_TRUE(t.shopProducts->IsEnabled());
         EXPECT_FALSE(t.shopProductList->IsEnabled() || t.shopProductCount->IsEnabled());
     }},
    {"ShopHomeNothing",
     [](ShopSettingsRecord &r) {
         // Option 2 disables both groups, yet the stored product list entry must still be filled
         // in so that it is there when the user changes the option.
         r.shoppageoption = 2;
         r.showhomeproductlist = 2;
     },
     [](const PagesTab &t) {
         EXPECT_TRUE(t.shopNothing->GetValue());
         EXPECT_FALSE(t.shopList->IsEnabled() || t.shopDetails->IsEnabled() || t.shopProductList->IsEnabled());
         // Shown whatever the Shop Home shows.
         EXPECT_EQ(t.shopProductList->GetSelection(), 2);
     }},
    {"CategoriesPageNothing",
     [](ShopSettingsRecord &r) {
         // The Categories page has its own numbering: 1 here means nothing, whereas 1 on the Shop
         // Home means the category list.
         r.categorypageoption = 1;
         r.showcategoryproductlist = 1;
         r.showcategorynumberproductlist = 3;
     },
     [](const PagesTab &t) {
         EXPECT_TRUE(t.catNothing->GetValue() && !t.catCategories->GetValue());
         EXPECT_FALSE(t.catDetails->IsEnabled() || t.catProducts->IsEnabled() || t.catProductList->IsEnabled());
         // Whether the count is shown follows the list entry, and whether it can be used follows
         // the option, so it is visible here under a disabled list.
         EXPECT_TRUE(t.catCount->IsShown());
         EXPECT_EQ(t.catCount->GetValue(), "3");
     }},
    {"HomepageFromPagesTool",
     [](ShopSettingsRecord &r) {
         // Home page option 1 enables the secondary navigation but not the link, which needs
         // option 2.
         r.homepageoption = 1;
         r.staticpageshome = true;
     },
     [](const PagesTab &t) {
         EXPECT_TRUE(t.homeChoices[1]->GetValue() && !t.homeChoices[0]->GetValue());
         EXPECT_FALSE(t.linkBox->IsEnabled());
         EXPECT_TRUE(t.secondaryNav->IsEnabled() && t.secondaryNavLabel->IsEnabled());
         EXPECT_TRUE(t.secondaryNav->GetValue());
     }},
    {"HomepageLink",
     [](ShopSettingsRecord &r) {
         r.homepageoption = 2;
         r.website = "http://example.com";
     },
     [](const PagesTab &t) {
         EXPECT_TRUE(t.homeChoices[2]->GetValue());
         EXPECT_TRUE(t.linkBox->IsEnabled() && t.secondaryNav->IsEnabled());
         EXPECT_EQ(t.linkBox->GetValue(), "http://example.com");
     }},
};

// The case name becomes part of the test name, so it has to be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Records, FillTable, ::testing::ValuesIn(kFillCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Choices made on the filled tab and the keys they save.
struct SaveCase
{
    const char *name;
    std::function<void(PagesTab &)> choose;
    std::function<void(const ShopSettingsRecord &)> check;
};

class SaveTable : public PagesTabTest, public ::testing::WithParamInterface<SaveCase>
{
};

// Fill, choose and Save run in that order on one record, so a key the tab leaves alone keeps its
// starting value and a stale one shows up in the check.
TEST_P(SaveTable, SavesTheChoices)
{
    ShopSettingsRecord record;
    // A category choice whose category is gone.
    record.shoppagelistitems = 3;
    // No category exists after SetUp, so id 5 can't be found and Fill falls back to the first
    // entry.
    record.idcategoryitemlist = 5;
    ASSERT_TRUE(Tab().Fill(record));
    GetParam().choose(Tab());
    GetParam().check(Saved(record));
}

const SaveCase kSaveCases[] = {
    {"Unchanged",
     [](PagesTab &) {},
     [](const ShopSettingsRecord &r) {
         // Saving without a change still replaces the stale pair 3 and 5 with 0 and -1, because
         // the list now shows its first entry.
         EXPECT_EQ(r.shoppageoption, 0);
         EXPECT_EQ(r.shoppagelistitems, 0);
         EXPECT_EQ(r.idcategoryitemlist, -1);
         EXPECT_EQ(r.homepageoption, 0);
         EXPECT_EQ(r.website, "http://");
     }},
    {"CountsReadAsNumbers",
     [](PagesTab &t) {
         // The leading number is taken and the rest dropped: "12abc" gives 12, "abc" gives 0, and
         // "  -3" gives -3, as blanks are skipped and negative values pass.
         t.shopCount->SetValue("12abc");
         t.shopProductCount->SetValue("abc");
         t.catCount->SetValue("  -3");
     },
     [](const ShopSettingsRecord &r) {
         EXPECT_EQ(r.shophomeonlyprodnumberlist, 12);
         EXPECT_EQ(r.showhomenumberproductlist, 0);
         EXPECT_EQ(r.showcategorynumberproductlist, -3);
     }},
    {"CategoryListKeepsTheProductList",
     [](PagesTab &t) {
         // SetValue and SetSelection are enough for plain values, but the option goes through its
         // handler because other controls depend on it.
         t.OnShopHomeOption(t.shopCategories);
         t.shopProducts->SetValue(false);
         t.shopProductList->SetSelection(1);
     },
     [](const ShopSettingsRecord &r) {
         EXPECT_EQ(r.shoppageoption, 1);
         // The 3 is the starting record's value, although the list shows entry 0; the missing
         // category's id 5 is still replaced with -1.
         EXPECT_EQ(r.shoppagelistitems, 3);
         EXPECT_EQ(r.idcategoryitemlist, -1);
         EXPECT_FALSE(r.showhomeproducts);
         EXPECT_EQ(r.showhomeproductlist, 1);
     }},
    {"NothingAnywhere",
     [](PagesTab &t) {
         t.OnShopHomeOption(t.shopNothing);
         t.OnCategoriesPageOption(t.catNothing);
         // Cleared while the details are disabled, and still saved: Save reads the box whether or
         // not it is enabled.
         t.catSubcategories->SetValue(false);
     },
     [](const ShopSettingsRecord &r) {
         EXPECT_EQ(r.shoppageoption, 2);
         EXPECT_EQ(r.categorypageoption, 1);
         EXPECT_FALSE(r.showcategorysubcategory);
     }},
    {"EmptiedLink",
     [](PagesTab &t) {
         t.OnHomepageOption(PagesTab::HomeLink);
         // An empty link is stored as the bare prefix, the same value a fresh record saves.
         t.linkBox->SetValue(wxString());
         t.secondaryNav->SetValue(true);
     },
     [](const ShopSettingsRecord &r) {
         EXPECT_EQ(r.homepageoption, 2);
         EXPECT_EQ(r.website, "http://");
         EXPECT_TRUE(r.staticpageshome);
     }},
    {"ShopHomeSettingsClearSecondaryNavigation",
     [](PagesTab &t) {
         t.OnHomepageOption(PagesTab::HomePagesTool);
         t.secondaryNav->SetValue(true);
         // The box was ticked under another option, but going back to the shop settings must not
         // leave the flag set in the record.
         t.OnHomepageOption(PagesTab::HomeShopSettings);
     },
     [](const ShopSettingsRecord &r) {
         EXPECT_EQ(r.homepageoption, 0);
         EXPECT_FALSE(r.staticpageshome);
     }},
};

INSTANTIATE_TEST_SUITE_P(Choices, SaveTable, ::testing::ValuesIn(kSaveCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PagesTabTest, ShopHomeListNamesEveryCategoryByLevelAndKeepsItById)
{
    // The two categories named Cups have different ids and the second comes last, so a lookup by
    // label would find the wrong one.
    AddCategory(1, "Cups", -1);
    AddCategory(2, "Mugs", 1);
    AddCategory(3, "Cups", -1);
    ShopSettingsRecord record;
    record.shoppagelistitems = 3;
    record.idcategoryitemlist = 3;
    ASSERT_TRUE(Tab().Fill(record));
    wxChoice *list = Tab().shopList;
    // Three fixed entries, the separator at position 3 and three categories at 4 to 6 make seven.
    ASSERT_EQ(list->GetCount(), 7u);
    EXPECT_EQ(list->GetString(3), "--- Categories ---");
    EXPECT_EQ(list->GetString(4), wxString::FromUTF8("   \xE2\x80\xA2  Cups"));
    // Mugs is a child of category 1, so it follows its parent with a deeper indent and a dash in
    // place of the bullet.
    EXPECT_EQ(list->GetString(5), "       -  Mugs");
    // Of two categories with one label, the stored second stays the second.
    EXPECT_EQ(list->GetSelection(), 6);
    // Saved into a fresh record, so both values of 3 must come from the tab's selection.
    ShopSettingsRecord saved = Saved();
    EXPECT_EQ(saved.shoppagelistitems, 3);
    EXPECT_EQ(saved.idcategoryitemlist, 3);

    // A category gone since: shown as the first entry; one deleted while the dialog is open is
    // saved as featured products.
    record.idcategoryitemlist = 42;
    ASSERT_TRUE(Tab().Fill(record));
    EXPECT_EQ(list->GetSelection(), 0);
    // Position 5 is Mugs, id 2. It is deleted after being chosen, so the list still offers it and
    // Save has to notice that it is gone.
    ChooseInShopList(5);
    ASSERT_EQ(categories->DelCategory(2, false), WL_OK);
    saved = Saved(record);
    EXPECT_EQ(saved.shoppagelistitems, 0);
    EXPECT_EQ(saved.idcategoryitemlist, -1);

    // The language change rebuilds the entries and keeps the category chosen.
    ChooseInShopList(6);
    ASSERT_TRUE(Tab().Relabel());
    // Four fixed positions and the two remaining categories. The second Cups moves from position 6
    // to 5, so keeping the position would lose it, while keeping id 3 does not.
    EXPECT_EQ(Tab().shopList->GetCount(), 6u);
    EXPECT_EQ(Saved().idcategoryitemlist, 3);
}

TEST_F(PagesTabTest, TheSeparatorIsNoChoice)
{
    ASSERT_TRUE(Tab().Fill(ShopSettingsRecord()));
    // Without categories: the fixed entries only, and the separator goes back to the first.
    EXPECT_EQ(Tab().shopList->GetCount(), 4u);
    // With no category after it, the separator has nothing to lead to and the choice becomes entry
    // 0.
    ChooseInShopList(PagesTab::Separator);
    EXPECT_EQ(Tab().shopList->GetSelection(), 0);
    EXPECT_EQ(Saved().shoppagelistitems, 0);

    AddCategory(1, "Cups", -1);
    ASSERT_TRUE(Tab().Fill(ShopSettingsRecord()));
    // Starts from an entry that shows the count, so the later check proves that leaving it through
    // the separator hides the count again.
    ChooseInShopList(PagesTab::FirstProducts);
    EXPECT_TRUE(Tab().shopCount->IsShown());
    ChooseInShopList(PagesTab::Separator);
    // Once a category exists the separator passes the choice on to the one below it, which saves
    // as id 1.
    EXPECT_EQ(Tab().shopList->GetSelection(), PagesTab::FirstCategory);
    EXPECT_FALSE(Tab().shopCount->IsShown());
    EXPECT_EQ(Saved().idcategoryitemlist, 1);
}

TEST_F(PagesTabTest, TheHomePageFollowsTheChoiceOnlyOnceEverythingSaved)
{
    ASSERT_TRUE(dialog->FillData());
    ASSERT_FALSE(HasHomePage());
    Tab().OnHomepageOption(PagesTab::HomePagesTool);
    // Writes the new option into a record only; the page must not appear until the dialog as a
    // whole is saved.
    Saved();
    EXPECT_FALSE(HasHomePage());

    // A save that fails leaves the pages as they were.
    Shop()->GetGeneral()->logoBox->SetValue(dir.Write("gone.png", "not a picture"));
    {
        // Answers the message about the unreadable logo. The block ends its life before the next
        // save, which should ask nothing.
        ScriptedPrompt prompt({UserPrompt::Ok});
        EXPECT_FALSE(dialog->SaveData());
    }
    EXPECT_FALSE(HasHomePage());
    // Without the bad logo the same pending home page choice can now be saved.
    Shop()->GetGeneral()->logoBox->SetValue(wxString());

    // Emptied so that the counts below start with this save.
    window.calls.clear();
    ASSERT_TRUE(dialog->SaveData());
    EXPECT_TRUE(HasHomePage());
    EXPECT_EQ(window.Calls("AddStaticPage 0 ").size(), 1u);
    EXPECT_EQ(Settings().homepageoption, 1);
    // Saving again with the home page there adds nothing.
    ASSERT_TRUE(dialog->FillData());
    ASSERT_TRUE(dialog->SaveData());
    // The calls were not cleared in between, so one call in total means the second save added
    // none.
    EXPECT_EQ(window.Calls("AddStaticPage 0 ").size(), 1u);

    ASSERT_TRUE(dialog->FillData());
    // Leaving the Pages tool option removes the home page again, once the dialog is saved.
    Tab().OnHomepageOption(PagesTab::HomeLink);
    ASSERT_TRUE(dialog->SaveData());
    EXPECT_FALSE(HasHomePage());
    EXPECT_EQ(Settings().homepageoption, 2);
}

TEST_F(PagesTabTest, ClickingALabelTogglesItsChoice)
{
    ASSERT_TRUE(Tab().Fill(ShopSettingsRecord()));
    dialog->SelectShopPage();
    // The clicks go to screen positions, so the tab has to be selected and the dialog shown before
    // any label can be hit.
    Shop()->Book()->SetSelection(YourShopPage::Pages);
    dialog->Show();
    wxYield();
    auto click = [](wxWindow *target) {
        wxUIActionSimulator sim;
        // Five pixels in from the corner lies inside the label. Yielding after the move and after
        // the click lets the events arrive before the next check.
        sim.MouseMove(target->GetScreenRect().GetPosition() + wxPoint(5, 5));
        wxYield();
        sim.MouseClick();
        wxYield();
    };
    // Disabled under the Shop Home settings: a click changes nothing.
    click(Tab().secondaryNavLabel);
    EXPECT_FALSE(Tab().secondaryNav->GetValue());
    // Clicking the label must act like choosing the button itself, including enabling the link and
    // the secondary navigation.
    click(Tab().homeLabels[PagesTab::HomeLink]);
    EXPECT_TRUE(Tab().homeChoices[PagesTab::HomeLink]->GetValue());
    EXPECT_TRUE(Tab().linkBox->IsEnabled());
    click(Tab().secondaryNavLabel);
    EXPECT_TRUE(Tab().secondaryNav->GetValue());
    // A second click has to clear the box again, so the label toggles it and does not just tick
    // it.
    click(Tab().secondaryNavLabel);
    EXPECT_FALSE(Tab().secondaryNav->GetValue());
    dialog->Hide();
}
}
