// Projects saved by older versions, written here as those versions wrote them and loaded through
// the project's ordinary load.
#include "support/ProjectFixture.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/ResultCodes.h"
#include "foundation/TextConversions.h"
#include "settings/TransferProtocol.h"
#include "support/CaseName.h"
#include "support/NoImageSkin.h"

#include <wx/filename.h>

#include <functional>
#include <set>

namespace {

using Names = std::vector<wxString>;
// Zero with four digits, the scale in which the tax tables below write their rates: 7.25 is 72500.
const FixedDecimal kZero(0, 4);
// The euro sign as its three UTF-8 bytes, converted explicitly so that the result does not hang on
// the locale of the test run.
const wxString kEuro = wxString::FromUTF8("\xE2\x82\xAC");

// A project of an older version: the catalogue the managers hold when it is written, and a
// project file whose "application" names the version (none for nullptr) and whose "shop" holds
// the elements given.
class OlderProjectTest : public ProjectTest
{
protected:
    // Writes the catalogue with the project's own writers and the project file by hand, then
    // returns what LoadProject gives. The checks inside are EXPECT and not ASSERT because ASSERT
    // can be used only in functions that return void. What the managers hold at the moment of the
    // call is what goes into the files, so categories and products must be added before it.
    int LoadOlder(const char *version, const std::string &shop)
    {
        const wxString file = dir.File("Shop.wlm");
        wxString folder, images;
        // Fills in the folder that belongs to the project file; the categories and products must
        // be written there for the load to find them.
        EXPECT_EQ(project->GeneratePaths(file, folder, images), WL_OK);
        EXPECT_EQ(project->SaveCategories(wxFileName(folder, "categories.xml").GetFullPath(), false), WL_OK);
        EXPECT_EQ(project->SaveProducts(folder, false), WL_OK);
        std::string application = "<name>Vantorell Wareloom Pro</name>";
        if (version)
            application += std::string("<version>") + version + "</version>";
        // The shop text goes in unescaped, so callers must hand over well-formed elements, with
        // any ampersand or angle bracket in a value already written as an entity.
        dir.Write("Shop.wlm", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><application>" + application +
                                  "</application><shop>" + shop + "</shop></root>");
        // Drops the calls recorded while the test was set up, so that window.Calls() afterwards
        // reports the load alone. This also lets a test load several times and compare the full
        // list after each load.
        window.calls.clear();
        return project->LoadProject(file);
    }

    // The hosting-service profile as versions before the scrambled form stored it: plain.
    void StorePlainHostingProfile()
    {
        ServerRecord profile;
        profile.SetData(-1, "shopkeeper", wxString(), "shopkeeper", "secret", TP_NIMBREL, true, wxString(),
                        wxString(), -1, "[]\n");
        // SaveServer alone is not the end of it: the servers are written out as well, before any
        // load looks for the profile. A failing ASSERT leaves only this helper, not the test that
        // called it.
        config->SaveServer(profile);
        ASSERT_TRUE(config->WriteServers());
    }
    // The password field exactly as the profile holds it, plain or scrambled, so tests can compare
    // it with ScrambleText("secret").
    wxString StoredHostingPassword() { return config->GetServerByName("shopkeeper").ServerPass; }

    // The three pointers lead to the shared instances that the project also works on. That is why
    // a category added through them is written by SaveCategories, and why they show the converted
    // catalogue after a load.
    ConfigWLM *config = ConfigWLM::GetInstance();
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    CProductManager *products = CProductManager::GetInstance();
};

// Every step leaves a mark on this project when it runs.
const std::string kProbeShop =
    "<footer>1</footer><shoppagelistitems>0</shoppagelistitems><categorypageoption>0</categorypageoption>"
    "<showcategoryproductlist>0</showcategoryproductlist><stockshint>hint</stockshint>"
    "<stylebasefolder>Standard Page Width (1024px)</stylebasefolder><is_nimbrel>1</is_nimbrel>"
    "<nimbrel_user>shopkeeper</nimbrel_user><nimbrel_id>11</nimbrel_id><currency>EUR</currency>"
    "<currencysymbol>X</currencysymbol><showcurrencycode>1</showcurrencycode>"
    "<locations><location name=\"International\"><category name=\"Merchandise\"><value>0</value><digits>4</digits>"
    "</category><shippingtax><value>0</value><digits>4</digits></shippingtax><weightmethod name=\"Normal Shipping\">"
    "<price range=\"100\" rangedigits=\"3\"><value>500</value><digits>2</digits></price></weightmethod></location>"
    "</locations>";

// One saved version and the numbers of the conversion steps expected to run for it. The numbers
// are those of the marks in the test below, counted from 1.
struct VersionCase
{
    const char *name;
    // A null pointer leaves the version element out of the file altogether, which is a case of its
    // own and differs from an empty version.
    const char *version;
    std::set<int> steps;
};

class OlderProjectSteps : public OlderProjectTest, public ::testing::WithParamInterface<VersionCase>
{
};

// Loads the same probe project under each version and works out from the changed values which
// steps ran. Comparing whole sets catches a step that was skipped as well as one that ran when it
// should not have.
TEST_P(OlderProjectSteps, RunForTheVersionThatSavedTheProject)
{
    NoImageSkin skin;
    ASSERT_EQ(categories->AddCategory(0, "Cups", -1), WL_OK);
    // The description is the probe for step 4, which empties it; without this text the mark would
    // be set for every version.
    ASSERT_EQ(categories->SetFullDescription(0, "Cups of every kind"), WL_OK);
    // The plain profile must exist before the load, as step 10 converts a stored profile and makes
    // none itself.
    StorePlainHostingProfile();
    ASSERT_EQ(LoadOlder(GetParam().version, kProbeShop), WL_OK);

    const ShopSettingsRecord s = Settings();
    CategoryRecord cups;
    categories->GetCategory(0, cups);
    std::set<int> ran;
    // The order is fixed: the first entry belongs to step 1 and the last to step 10. An entry is
    // true once a probe value has changed from what was written, for example when the single
    // weight range has grown to five. A further step needs a probe value that it alone changes, an
    // entry at the end of this list and a higher bound in the loop below.
    const bool marks[] = {s.footer != "1",
                          s.shoppagelistitems == 1,
                          s.weightranges.at("Normal Shipping").size() == 5,
                          cups.content.empty(),
                          s.showcategoryproductlist == 1,
                          s.stockshint != "hint",
                          s.stylebasefolder == "Basic Themes - 1024px",
                          !s.is_nimbrel,
                          s.currencysymbol != "X",
                          StoredHostingPassword() == ScrambleText("secret")};
    // Steps count from 1 and the array from 0, hence the subtraction. For 3.9.4268 only marks[9]
    // is true, which gives the set {10}.
    for (int step = 1; step <= 10; ++step)
        if (marks[step - 1])
            ran.insert(step);
    // A copy, because the parameter is constant and step 10 may have to come out. The row for
    // 3.8.3829 lists 7, 8, 9 and 10 and is compared as 7, 8 and 9, while the row for 3.9.4024 has
    // no step 8 and keeps its 10.
    std::set<int> expected = GetParam().steps;
    // Step 8 forgets the hosting account, so step 10 then finds none to convert.
    if (expected.count(8))
        expected.erase(10);
    EXPECT_EQ(ran, expected);
    // Converting on load does not count as an edit by the user, whichever steps ran.
    EXPECT_FALSE(project->IsProjectModified());
}

// A row lists the steps still ahead of a project of that version: 3.8.3312 starts at step 4,
// 3.8.3637 at step 6, and 3.9.4268 has step 10 alone. Steps 1 and 2 do not add up in the same way:
// the rows up to 3.1.0 have step 1 without step 2, and 3.5.2304 has step 2 without step 1. Step 10
// is listed even where step 8 keeps it from leaving a mark; the test allows for that.
const VersionCase kVersionCases[] = {
    {"no version", nullptr, {1, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"3.0", "3.0", {1, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"3.1.0", "3.1.0", {1, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"3.5.2304", "3.5.2304", {2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"3.7.2751", "3.7.2751", {3, 4, 5, 6, 7, 8, 9, 10}},
    {"3.8.3312", "3.8.3312", {4, 5, 6, 7, 8, 9, 10}},
    {"3.8.3637", "3.8.3637", {6, 7, 8, 9, 10}},
    {"3.8.3800", "3.8.3800", {7, 8, 9, 10}},
    {"3.8.3829", "3.8.3829", {7, 8, 9, 10}},
    {"3.9.4024", "3.9.4024", {9, 10}},
    {"3.9.4268", "3.9.4268", {10}},
    {"our own version", "3.9.4296", {}},
};

// The name field of each row becomes part of the test's name, so names within a table must differ;
// googletest refuses duplicates.
INSTANTIATE_TEST_SUITE_P(Project, OlderProjectSteps, ::testing::ValuesIn(kVersionCases),
                         NameFromField<&VersionCase::name>());

// Saves a project, loads it and saves it again. The settings are values that the conversion steps
// would change, such as a footer of "1" and a currency symbol of "X", so a step that ran by
// mistake on a project of the current version would show as a difference between the two files.
TEST_F(OlderProjectTest, OwnProjectSavedAgainIsByteIdentical)
{
    ShopSettingsRecord s = Settings();
    s.footer = "1";
    s.stockshint = "hint";
    s.stylebasefolder = "Standard Page Width (1024px)";
    s.currencysymbol = "X";
    s.showcurrencycode = true;
    ASSERT_EQ(project->SetProject(s), WL_OK);
    ASSERT_EQ(categories->AddCategory(0, "Cups", -1), WL_OK);
    ASSERT_EQ(categories->SetFullDescription(0, "Cups of every kind"), WL_OK);
    ProductRecord cup;
    cup.title = "Tea cup";
    // An uploaded product is part of the probe too: the conversion of the first releases turns
    // this mark round.
    cup.flags = ProductRecord::kUploaded;
    cup.status = 1;
    cup.sku = "CUP";
    ASSERT_EQ(products->AddProduct(0, 0, cup), WL_OK);
    // The second save goes to a file of its own, so the first one stays untouched for the
    // comparison.
    const wxString first = dir.File("Shop.wlm"), second = dir.File("Again.wlm");
    wxString folder, images;
    ASSERT_EQ(project->GeneratePaths(first, folder, images), WL_OK);
    // The project file, the categories and the products are all written before the load, which
    // needs the three together. The images folder made for the first file is also handed to the
    // second save, so it cannot be a source of differences.
    ASSERT_EQ(project->SaveProjectFile(first, images, false), WL_OK);
    ASSERT_EQ(project->SaveCategories(wxFileName(folder, "categories.xml").GetFullPath(), false), WL_OK);
    ASSERT_EQ(project->SaveProducts(folder, false), WL_OK);

    ASSERT_EQ(project->LoadProject(first), WL_OK);
    ASSERT_EQ(project->SaveProjectFile(second, images, false), WL_OK);
    // Compares the raw bytes, so a change in the order of elements, in white space or in the
    // number of digits fails as well.
    EXPECT_EQ(TempDir::Read(second), TempDir::Read(first));
}

// The tax list of a first release and the three forms it must take after the load: category names,
// distinct rates and the table of the location International.
struct FirstTaxCase
{
    const char *name;
    // The elements inside "taxes", without the enclosing element, which the test adds.
    std::string taxes;
    Names categories;
    // This list does not run parallel to the categories: in the second case two categories share
    // the one rate zero, so it has a single entry.
    std::vector<FixedDecimal> rates;
    std::map<wxString, FixedDecimal> international;
};

class FirstReleaseTaxes : public OlderProjectTest, public ::testing::WithParamInterface<FirstTaxCase>
{
};

// The old layout has one flat list of taxes and no locations. After the load there must be exactly
// one location, and its table must hold a value for each category, the ones without tax included.
TEST_P(FirstReleaseTaxes, BecomeTheTableOfInternational)
{
    ASSERT_EQ(LoadOlder("3.1.0", "<taxes>" + GetParam().taxes + "</taxes>"), WL_OK);
    EXPECT_EQ(project->GetTaxCategories(), GetParam().categories);
    EXPECT_EQ(project->GetTaxRates(), GetParam().rates);
    EXPECT_EQ(project->GetLocations(), Names{"International"});
    EXPECT_EQ(project->GetTaxValues().at("International"), GetParam().international);
    // The tax grid can set the tax on shipping of the converted store at once.
    EXPECT_EQ(project->SetShippingTaxValue("International", FixedDecimal(10000, 4)), WL_OK);
}

// An amount of 7.25 becomes 72500 with four digits. As one amount is not zero, the first case
// keeps its own names, Food and None. In the second case both amounts are zero, "0.00" counting
// the same as "0", and Food and Books give way to Merchandise and None.
const FirstTaxCase kFirstTaxCases[] = {
    {"a rate and none",
     "<tax><amount>7.25</amount><description>Food</description></tax>"
     "<tax><amount>0</amount><description>None</description></tax>",
     {"Food", "None"},
     {FixedDecimal(72500, 4), kZero},
     {{"Food", FixedDecimal(72500, 4)}, {"None", kZero}}},
    {"only zero amounts",
     "<tax><amount>0</amount><description>Food</description></tax>"
     "<tax><amount>0.00</amount><description>Books</description></tax>",
     {"Merchandise", "None"},
     {kZero},
     {{"Merchandise", kZero}, {"None", kZero}}},
};

INSTANTIATE_TEST_SUITE_P(Project, FirstReleaseTaxes, ::testing::ValuesIn(kFirstTaxCases),
                         NameFromField<&FirstTaxCase::name>());

// In the first release the footer element could hold a flag instead of text. A flag, set or not,
// gives the default footer, and text is kept as it is.
TEST_F(OlderProjectTest, FirstReleaseGetsTheBuiltInPagesAndTheDefaultFooterForAFlag)
{
    // The flag may be set, unset with blanks around it, or empty; the three lead to the same
    // footer.
    for (const char *flag : {"1", " 0 ", ""}) {
        ASSERT_EQ(LoadOlder("3.0", std::string("<footer>") + flag + "</footer>"), WL_OK);
        EXPECT_EQ(Settings().footer,
                  "<a href=\"https://www.example.com/wareloom/\" rel=\"external\">Wareloom Software</a> by "
                  "Vantorell Software")
            << flag;
        // The full list is compared after each round, so a load that added the built-in pages
        // twice would fail. It holds three calls each time because LoadOlder empties the record
        // first.
        EXPECT_EQ(window.Calls("AddStaticPage"),
                  (Names{"AddStaticPage 1 Shop Home 0", "AddStaticPage 2 Categories 1", "AddStaticPage 3 View Cart 2"}));
    }
    // Text that is no flag must come through unchanged, or shops would lose the footer they wrote.
    ASSERT_EQ(LoadOlder("3.0", "<footer>Made by us</footer>"), WL_OK);
    EXPECT_EQ(Settings().footer, "Made by us");
}

// Two products that differ in their upload mark, meta texts and shipping go through the same load,
// so each rule is seen both applying and not applying. The category shows that its meta texts
// follow another rule than those of products.
TEST_F(OlderProjectTest, FirstReleaseCatalogueIsPublishedTheOtherWayRoundWithMetaTextsAndDefaultShipping)
{
    ASSERT_EQ(categories->AddCategory(0, "Cups", -1), WL_OK);
    // Set on purpose to be overwritten: a category's keywords are replaced by its name even when
    // there were some, whereas a product keeps its own.
    ASSERT_EQ(categories->SetMetaKeywords(0, "old words"), WL_OK);
    ProductRecord hidden; // the older mark: "do not publish"
    hidden.title = "Tea cup";
    hidden.shortdescription = "Thin porcelain";
    hidden.mainheaderisset = hidden.secondaryheaderisset = true;
    hidden.flags = ProductRecord::kUploaded;
    hidden.defaultshipping = true;
    // The amount 1 differs from the shop's defaults of 250 and 75, so it is clear afterwards
    // whether a default was put in or the product's own amount was left.
    hidden.shipping = hidden.handling = 1;
    hidden.status = hidden.prevstatus = 1;
    hidden.sku = "CUP";
    // Starts as a copy of the hidden product, title and short description included; the lines
    // below change just what the rules look at, and the SKU.
    ProductRecord shown = hidden;
    shown.flags = 0;
    shown.metadescription = "Own description";
    shown.metakeywords = "Own words";
    // Without this mark the shop's defaults do not apply, and the shipping of 1 has to survive.
    shown.defaultshipping = false;
    shown.sku = "MUG";
    ASSERT_EQ(products->AddProduct(0, 1, hidden), WL_OK);
    ASSERT_EQ(products->AddProduct(0, 2, shown), WL_OK);

    // The default amounts are whole numbers and reach the product as they stand: 250 for shipping
    // and 75 for handling.
    ASSERT_EQ(LoadOlder("3.1.0", "<extrashippings><defaultshipprod>250</defaultshipprod>"
                                 "<defaulthandprod>75</defaulthandprod></extrashippings>"),
              WL_OK);
    ProductRecord first, second;
    ASSERT_EQ(products->GetProduct(0, 1, first), WL_OK);
    ASSERT_EQ(products->GetProduct(0, 2, second), WL_OK);
    // The bit has swapped its meaning: set before the load meant not published, so the hidden
    // product now has it clear and the shown one has it set.
    EXPECT_EQ(first.flags & ProductRecord::kUploaded, 0);
    EXPECT_NE(second.flags & ProductRecord::kUploaded, 0);
    // The window is told of both products. The last figure is the mark after the turn, 0 for the
    // hidden product and 1 for the shown one.
    EXPECT_EQ(window.Calls("SetUploadProduct"), (Names{"SetUploadProduct 0 1  0", "SetUploadProduct 0 2  1"}));
    // Empty meta texts are filled from the product itself, the description from the title and the
    // keywords from the short description. The second product had both and keeps them.
    EXPECT_EQ(first.metadescription, "Tea cup");
    EXPECT_EQ(first.metakeywords, "Thin porcelain");
    EXPECT_EQ(second.metadescription, "Own description");
    EXPECT_EQ(second.metakeywords, "Own words");
    EXPECT_EQ(first.shipping, 250);
    EXPECT_EQ(first.handling, 75);
    EXPECT_TRUE(first.defaultshipping);
    EXPECT_EQ(second.shipping, 1);
    CategoryRecord cups;
    categories->GetCategory(0, cups);
    EXPECT_EQ(cups.metakeywords, "Cups");
    EXPECT_EQ(cups.metadescription, "Cups");
    EXPECT_FALSE(project->IsProjectModified());
}

// Settings that one step changes, each with the versions before and after its threshold.
struct SettingsCase
{
    const char *name;
    // Chosen at the edge of a step where possible: 3.7.2751 is converted and 3.7.2752 is not, and
    // likewise 3.8.3636 and 3.8.3637.
    const char *version;
    std::string shop;
    // Looks at the fields of one step only, since the later steps also run on the same load and
    // change other settings.
    std::function<void(const ShopSettingsRecord &)> check;
};

class SettingsSteps : public OlderProjectTest, public ::testing::WithParamInterface<SettingsCase>
{
};

TEST_P(SettingsSteps, ConvertTheirValues)
{
    ASSERT_EQ(LoadOlder(GetParam().version, GetParam().shop), WL_OK);
    GetParam().check(Settings());
}

// One location element with a Merchandise tax of zero; the weight methods are put in as given, so
// the argument must be complete elements.
std::string Location(const char *name, const std::string &methods)
{
    return std::string("<location name=\"") + name + "\"><category name=\"Merchandise\"><value>0</value>"
           "<digits>4</digits></category>" + methods + "</location>";
}

// A range of 100 with three digits, which is 0.100, at a price of 5.00. One range is enough to
// tell it from the default set. The string has to stand above the table, because the variables of
// a file are initialised from top to bottom and the table copies it.
const std::string kOneRange = "<price range=\"100\" rangedigits=\"3\"><value>500</value><digits>2</digits></price>";

const SettingsCase kSettingsCases[] = {
    {"list items 0 becomes 1", "3.5.2304", "<shoppagelistitems>0</shoppagelistitems>",
     [](const ShopSettingsRecord &s) { EXPECT_EQ(s.shoppagelistitems, 1); }},
    {"list items 1 becomes 0", "3.2.0", "<shoppagelistitems>1</shoppagelistitems>",
     [](const ShopSettingsRecord &s) { EXPECT_EQ(s.shoppagelistitems, 0); }},
    {"list items 2 stays", "3.5.2304", "<shoppagelistitems>2</shoppagelistitems>",
     [](const ShopSettingsRecord &s) { EXPECT_EQ(s.shoppagelistitems, 2); }},
    {"normal shipping gets the default ranges in every location", "3.7.2751",
     "<locations>" + Location("International", "<weightmethod name=\"Normal Shipping\">" + kOneRange + "</weightmethod>") +
         Location("Europe", "<weightmethod name=\"Air\">" + kOneRange + "</weightmethod>") + "</locations>",
     [](const ShopSettingsRecord &s) {
         // The expected values come from the functions that supply the defaults, so the case
         // follows them if they change.
         std::vector<FixedDecimal> ranges, prices;
         FillDefaultWeightRanges(ranges);
         FillDefaultLocationRates(prices);
         EXPECT_EQ(s.weightranges.at("Normal Shipping"), ranges);
         // Europe had no prices for Normal Shipping, only for Air, and still receives the default
         // ones: the new ranges apply to the whole shop, and each location needs a price for each
         // range.
         EXPECT_EQ(s.weightprices.at("Normal Shipping"),
                   (std::map<wxString, std::vector<FixedDecimal>>{{"International", prices}, {"Europe", prices}}));
         // A method of any other name keeps its ranges.
         EXPECT_EQ(s.weightranges.at("Air").size(), 1u);
     }},
    {"normal shipping of a later version stays", "3.7.2752",
     "<locations>" + Location("International", "<weightmethod name=\"Normal Shipping\">" + kOneRange + "</weightmethod>") +
         "</locations>",
     [](const ShopSettingsRecord &s) { EXPECT_EQ(s.weightranges.at("Normal Shipping").size(), 1u); }},
    {"home lists items", "3.8.3636", "<shoppageoption>0</shoppageoption><shoppagelistitems>1</shoppagelistitems>",
     [](const ShopSettingsRecord &s) { EXPECT_EQ(s.shophomeonlyprodnumberlist, 20); }},
    {"home category list 0", "3.8.3636",
     "<shoppageoption>1</shoppageoption><shoppagelistcategories>0</shoppagelistcategories>"
     "<showhomeproductlist>0</showhomeproductlist><showhomenumberproductlist>9</showhomenumberproductlist>",
     [](const ShopSettingsRecord &s) {
         // The 0 written in the file turns into 1, and the number 9 is replaced by 5.
         EXPECT_EQ(s.showhomeproductlist, 1);
         EXPECT_EQ(s.showhomenumberproductlist, 5);
     }},
    {"home category list 1", "3.8.3636",
     "<shoppageoption>1</shoppageoption><shoppagelistcategories>1</shoppagelistcategories>"
     "<showhomeproductlist>1</showhomeproductlist>",
     [](const ShopSettingsRecord &s) { EXPECT_EQ(s.showhomeproductlist, 0); }},
    {"home category list 2", "3.8.3636",
     "<shoppageoption>1</shoppageoption><shoppagelistcategories>2</shoppagelistcategories>"
     "<showhomecategorydetails>0</showhomecategorydetails>",
     [](const ShopSettingsRecord &s) {
         // Option 2 switches the category details on and the other two displays off, whatever the
         // file says: here it held 0 for the details.
         EXPECT_TRUE(s.showhomecategorydetails);
         EXPECT_FALSE(s.showhomesubcategory);
         EXPECT_FALSE(s.showhomeproducts);
     }},
    {"category page 1", "3.8.3636", "<categorypageoption>1</categorypageoption><showcategoryproductlist>1</showcategoryproductlist>",
     [](const ShopSettingsRecord &s) {
         // Both values leave 1 for 0. In the probe project above, a page option of 0 with a list
         // of 0 gives a list of 1 instead.
         EXPECT_EQ(s.categorypageoption, 0);
         EXPECT_EQ(s.showcategoryproductlist, 0);
     }},
    {"category page 2", "3.8.3636", "<categorypageoption>2</categorypageoption>",
     [](const ShopSettingsRecord &s) {
         // The old option is folded into three separate switches, and the option itself goes back
         // to 0.
         EXPECT_EQ(s.categorypageoption, 0);
         EXPECT_TRUE(s.showcategorycategorydetails);
         EXPECT_FALSE(s.showcategorysubcategory);
         EXPECT_FALSE(s.showcategoryproducts);
     }},
    {"category page 3 stays", "3.8.3636", "<categorypageoption>3</categorypageoption>",
     [](const ShopSettingsRecord &s) {
         EXPECT_EQ(s.categorypageoption, 3);
         EXPECT_TRUE(s.showcategoryproducts);
     }},
    {"display options of 3.8.3637 stay", "3.8.3637", "<categorypageoption>2</categorypageoption>",
     [](const ShopSettingsRecord &s) { EXPECT_EQ(s.categorypageoption, 2); }},
    {"narrow themes", "3.8.3829", "<stylebasefolder>Narrow Page Width (800px)</stylebasefolder>",
     [](const ShopSettingsRecord &s) { EXPECT_EQ(s.stylebasefolder, "Basic Themes - 800px"); }},
    {"standard themes", "3.8.3800", "<stylebasefolder>Standard Page Width (1024px)</stylebasefolder>",
     [](const ShopSettingsRecord &s) { EXPECT_EQ(s.stylebasefolder, "Basic Themes - 1024px"); }},
    {"pro themes", "3.8.3800", "<stylebasefolder>Wareloom Pro - Standard Page Width (1024px)</stylebasefolder>",
     [](const ShopSettingsRecord &s) { EXPECT_EQ(s.stylebasefolder, "Pro Themes - 1024px"); }},
    {"another base folder stays", "3.8.3800", "<stylebasefolder>My Themes</stylebasefolder>",
     [](const ShopSettingsRecord &s) { EXPECT_EQ(s.stylebasefolder, "My Themes"); }},
    {"the stock key is random", "3.8.3726", "<name>Corner Shop</name><stockshint>Corner Shop</stockshint>",
     [](const ShopSettingsRecord &s) {
         // The value is random, so only its form can be checked: 32 lower-case hexadecimal digits.
         // The "Corner Shop" of the file would fail on both counts.
         EXPECT_EQ(s.stockshint.length(), 32u);
         EXPECT_TRUE(s.stockshint.find_first_not_of("0123456789abcdef") == wxString::npos) << s.stockshint;
     }},
    {"hosting is switched off and the credentials stay", "3.8.3904",
     "<is_nimbrel>1</is_nimbrel><nimbrel_user>shopkeeper</nimbrel_user>"
     "<paypal><paypalpassword>pay pass</paypalpassword></paypal><worldpay><passwordworldpay>world</passwordworldpay>"
     "</worldpay>",
     [](const ShopSettingsRecord &s) {
         // Only the hosting settings are cleared; the payment passwords in the same file must come
         // through as written.
         EXPECT_FALSE(s.is_nimbrel);
         EXPECT_EQ(s.nimbrel_user, "");
         EXPECT_EQ(s.paypalpassword, "pay pass");
         EXPECT_EQ(s.passwordworldpay, "world");
     }},
    {"the currency's own symbol", "3.9.4024",
     "<currency>EUR</currency><currencysymbol>EUR</currencysymbol><showcurrencycode>1</showcurrencycode>",
     [](const ShopSettingsRecord &s) {
         // The code EUR that stood in for a symbol becomes the sign itself, and the code is no
         // longer shown beside it.
         EXPECT_EQ(s.currencysymbol, kEuro);
         EXPECT_FALSE(s.showcurrencycode);
     }},
};

INSTANTIATE_TEST_SUITE_P(Project, SettingsSteps, ::testing::ValuesIn(kSettingsCases),
                         NameFromField<&SettingsCase::name>());

TEST_F(OlderProjectTest, CategoryPicturesGiveWayToTheSkinsPictureAndTheirDescriptionsGo)
{
    NoImageSkin skin;
    ASSERT_EQ(categories->AddCategory(0, "Cups", -1), WL_OK);
    // A category below the first one, so that the conversion is seen to reach nested categories
    // too.
    ASSERT_EQ(categories->AddCategory(1, "Mugs", 0), WL_OK);
    ASSERT_EQ(categories->SetFullDescription(1, "Mugs of every kind"), WL_OK);
    ASSERT_EQ(LoadOlder("3.8.3312", ""), WL_OK);
    for (int id : {0, 1}) {
        CategoryRecord record;
        ASSERT_EQ(categories->GetCategory(id, record), WL_OK);
        EXPECT_EQ(record.content, "") << id;
        // The size of 3 by 2 pixels identifies the skin's picture. It is there to be shown, but
        // isset stays false, so it does not pass for a picture the shop chose.
        EXPECT_EQ(record.catimage.image.GetSize(), wxSize(3, 2)) << id;
        EXPECT_FALSE(record.catimage.isset) << id;
    }
}

// Scrambling a password that is already scrambled would spoil it, so the conversion has to happen
// once per account, however many older projects name that account.
TEST_F(OlderProjectTest, HostingPasswordOfAnOlderProfileIsScrambledOnce)
{
    StorePlainHostingProfile();
    const std::string shop = "<is_nimbrel>1</is_nimbrel><nimbrel_user>shopkeeper</nimbrel_user>";
    ASSERT_EQ(LoadOlder("3.9.4268", shop), WL_OK);
    EXPECT_EQ(StoredHostingPassword(), ScrambleText("secret"));
    // The state is asked of the configuration by account name and not of the project, which is why
    // it also holds for another project on the same account.
    EXPECT_TRUE(config->IsNimbrelPasswordScrambled("shopkeeper"));

    // The same project opened again, or another older one on the account, leaves it.
    ASSERT_EQ(LoadOlder("3.9.4268", shop), WL_OK);
    EXPECT_EQ(StoredHostingPassword(), ScrambleText("secret"));
    NimbrelAccountRecord account;
    // Reading the account turns the stored form back into the plain password; after two rounds of
    // scrambling this would not be "secret".
    config->GetNimbrelAccount("shopkeeper", account, -1, true);
    EXPECT_EQ(account.password, "secret");

    // An account that has no profile gets none.
    ASSERT_EQ(LoadOlder("3.9.4268", "<nimbrel_user>stranger</nimbrel_user>"), WL_OK);
    // The conversion must not create a profile as a side effect of looking for one.
    EXPECT_EQ(config->CountServersByName("stranger"), 0);
}

} // namespace
