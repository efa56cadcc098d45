// "products.xml": which products are written and how their values read, one table per rule.
#include "SiteFixture.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/CategoryRecord.h"
#include "foundation/LanguageManager.h"
#include "site/PhpDataFile.h"
#include "support/CaseName.h"
#include "support/FixtureStore.h"

namespace {

using Mode = WebManager::GenerationMode;
using namespace FixtureStore;

// Builds the sample store for each test. Tests change products or settings, call Write to generate
// and parse products.xml, and look at single elements or at the list of ids that Ids collects.
class ProductsFileTest : public SiteTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, since Build and Refresh work with what it sets up; Refresh
        // comes after Build so that the generator sees the new store.
        SiteTest::SetUp();
        Build(dir.File("pictures"));
        Refresh();
    }
    // The two -1 defaults ask for the whole store; a category and a product id ask for that one
    // product. The mode is set without another Refresh, so a change made to a product since SetUp
    // has to reach the file by itself.
    StoreFile Write(Mode mode = WebManager::ServerStore, int categoryId = -1, int productId = -1)
    {
        web->SetMode(mode);
        Paths();
        EXPECT_EQ(web->SaveProducts(categoryId, productId), 0);
        EXPECT_TRUE(XmllintReads(web->GetPaths().xml + "/products.xml"));
        return Xml("products.xml");
    }
    // The ids of the products written, in order, and of those carrying an element.
    static wxString Ids(const StoreFile &file, const wxString &carrying = wxEmptyString)
    {
        wxString ids;
        for (int i = 0; i < file.Count("product"); ++i) {
            const wxString product = wxString::Format("product[%d]", i);
            // The element is looked for under "information" only; with no name given, all products
            // count.
            if (carrying.empty() || file.Has(product + "/information/" + carrying))
                ids += file.Text(product + "/internal/id") + " ";
        }
        return ids;
    }
    // Reads a copy, changes it and stores it again. A failing ASSERT leaves this helper but not
    // the test that called it.
    void ChangeProduct(int categoryId, int productId, const std::function<void(ProductRecord &)> &change)
    {
        ProductRecord record;
        ASSERT_EQ(products->GetProduct(categoryId, productId, record), 0);
        change(record);
        ASSERT_EQ(products->SetProduct(categoryId, productId, record), 0);
    }

    CProductManager *products = CProductManager::GetInstance();
};

TEST_F(ProductsFileTest, PublishesCompleteMarkedProductsOfPublishedCategories)
{
    // A subcategory's products follow those of its parent, so the mug from "Mugs" comes after both
    // cups.
    EXPECT_EQ(Ids(Write()), wxString::Format("%d %d %d ", kTeaCup, kEspresso, kBigMug));
}

struct StateCase
{
    const char *name;
    int status;
    // Matters for an active product, whose status alone does not tell whether it was complete
    // before.
    int prevstatus;
    bool upload;
    bool all;  // written in a run of the whole store
    bool one;  // written in a one-product run
};

class ProductStateTest : public ProductsFileTest, public ::testing::WithParamInterface<StateCase>
{
};

TEST_P(ProductStateTest, StatesPreviousStatesAndUploadFlag)
{
    const StateCase &c = GetParam();
    ChangeProduct(kCups, kEspresso, [&c](ProductRecord &p) {
        p.status = c.status;
        p.prevstatus = c.prevstatus;
        // Replaces all the flags, so the product also loses any other mark it had.
        p.flags = c.upload ? ProductRecord::kUploaded : 0;
    });
    // The space after the id is searched for as well, so that 11 is not found inside a longer id
    // such as 112.
    EXPECT_EQ(Ids(Write()).Contains(wxString::Format("%d ", kEspresso)), c.all);
    // Compared whole: a run for one product must write that product and nothing else, or no
    // product at all.
    EXPECT_EQ(Ids(Write(WebManager::ServerStore, kCups, kEspresso)), c.one ? wxString::Format("%d ", kEspresso) : "");
}

// An active product (0) goes by its previous status: after populated (1) it is written in both
// runs, after active only when asked for alone, after semipopulated (2) or empty (3) in neither.
// The last status, 4, is likewise written only when asked for alone.
const StateCase kStates[] = {
    {"populated", 1, 3, true, true, true},
    {"populated not marked", 1, 1, false, false, false},
    {"active after populated", 0, 1, true, true, true},
    {"active after active", 0, 0, true, false, true},
    {"active after semipopulated", 0, 2, true, false, false},
    {"active after empty", 0, 3, true, false, false},
    {"semipopulated", 2, 1, true, false, false},
    {"empty", 3, 1, true, false, false},
    {"last status", 4, 1, true, false, true},
};
INSTANTIATE_TEST_SUITE_P(States, ProductStateTest, ::testing::ValuesIn(kStates), NameFromField<&StateCase::name>());

// Uses SiteTest directly, because the fixture above would fill the store with several products and
// the rule applies to a single one.
TEST_F(SiteTest, TheOnlyProductOfAStoreIsAlwaysPublished)
{
    ASSERT_EQ(CCategoriesManager::GetInstance()->AddCategory(kCups, "Cups", -1), 0);
    ProductRecord only;
    only.id = kBigMug;
    only.title = "Big mug";
    only.sku = "MUG";
    only.status = 2; // neither marked for publishing nor complete
    ASSERT_EQ(CProductManager::GetInstance()->AddProduct(kCups, kBigMug, only), 0);
    EXPECT_TRUE(web->IsProductToGenerate(only));
    CategoryRecord category;
    // The category is not marked either, and must still be generated, or its only product would
    // have no place to go.
    category.categoryupload = false;
    EXPECT_TRUE(web->IsCategoryToGenerate(kCups, category));
    Paths();
    ASSERT_EQ(web->SaveProducts(-1, -1), 0);
    EXPECT_EQ(Xml("products.xml").Text("product/internal/id"), wxString::Format("%d", kBigMug));
}

struct PriceCase
{
    const char *name;
    int64_t amount;
    const char *text;
};

class ProductPriceTest : public ProductsFileTest, public ::testing::WithParamInterface<PriceCase>
{
};

// The same amount goes into all five price fields and an option's price, so one row tests every
// place where an amount is written.
TEST_P(ProductPriceTest, AmountsAreHundredthsInSixtyFourBits)
{
    ChangeProduct(kCups, kEspresso, [](ProductRecord &p) {
        // GetParam is static, so the function needs no capture to reach it.
        p.yourprice = p.retailprice = p.discount = p.shipping = p.handling = GetParam().amount;
        p.options = {{"Size", {{"Big", GetParam().amount}}}};
        // The slot has to name the list given above, or the option would not be written. The other
        // slots are empty, so the path without an index finds this one option.
        p.optionslots = {"Size", "", "", "", ""};
    });
    const StoreFile file = Write();
    // product[1] is the espresso cup, second in the store's order.
    for (const char *path : {"pricing/yourprice", "pricing/retailprice", "pricing/discount", "charging/shipping",
                             "charging/handling", "extraoptions/option/items/item/price"})
        EXPECT_EQ(file.Text(wxString("product[1]/") + path), GetParam().text) << path;
}

// Amounts from 1 to 99 are filled up to three digits, so 5 is "005" and 42 is "042", but zero
// stays "0". 2147483700 is just above 2147483647, the largest signed 32-bit number, and would come
// out wrong if it passed through an int.
const PriceCase kPrices[] = {
    {"five", 5, "005"},         {"forty-two", 42, "042"},         {"zero", 0, "0"},
    {"large", 123456, "123456"}, {"beyond 32 bits", 2147483700LL, "2147483700"}, {"negative", -250, "-250"},
};
INSTANTIATE_TEST_SUITE_P(Prices, ProductPriceTest, ::testing::ValuesIn(kPrices), NameFromField<&PriceCase::name>());

struct WeightCase
{
    const char *name;
    Mode mode;
    wxUniChar decimal;
    const char *weight;
};

class ProductWeightTest : public ProductsFileTest, public ::testing::WithParamInterface<WeightCase>
{
};

TEST_P(ProductWeightTest, WeightIsRawOnServersAndInTheLanguagesFormInHtml)
{
    CLanguageManager::GetInstance()->SetDecimalCharacter(GetParam().decimal);
    const StoreFile file = Write(GetParam().mode);
    // Put back right after the run, since the language manager outlives this test. Write checks
    // with EXPECT, which does not return early, so this line is reached even when the run fails.
    CLanguageManager::GetInstance()->SetDecimalCharacter('.');
    EXPECT_EQ(file.Text("product[0]/information/weight"), GetParam().weight);
    // The number of decimals is written in all modes; a server needs it to read the raw 1250 as
    // 1.250.
    EXPECT_EQ(file.Text("product[0]/information/weightdecimals"), "3");
    EXPECT_EQ(file.Text("product[0]/information/weightunits"), "kg");
}

// The comma shows in the html row only; both server kinds get the bare digits whatever the
// language uses.
const WeightCase kWeights[] = {
    {"server point", WebManager::ServerStore, '.', "1250"},
    {"server comma", WebManager::ServerStore, ',', "1250"},
    {"hosted", WebManager::HostedStore, ',', "1250"},
    {"html point", WebManager::HtmlPages, '.', "1.250"},
    {"html comma", WebManager::HtmlPages, ',', "1,250"},
};
INSTANTIATE_TEST_SUITE_P(Weights, ProductWeightTest, ::testing::ValuesIn(kWeights), NameFromField<&WeightCase::name>());

struct PercentCase
{
    const char *name;
    Mode mode;
    bool flag;
    const char *written;
};

class ProductPercentTest : public ProductsFileTest, public ::testing::WithParamInterface<PercentCase>
{
};

// A server's file holds the flag as 1 or 0. In html a cleared flag is no element at all, so code
// that reads the file there must test for presence.
TEST_P(ProductPercentTest, ApplyPercent)
{
    ChangeProduct(kCups, kTeaCup, [](ProductRecord &p) { p.applypercent = GetParam().flag; });
    EXPECT_EQ(Write(GetParam().mode).Text("product[0]/pricing/applypercent"), GetParam().written);
}

const PercentCase kPercents[] = {
    {"server set", WebManager::ServerStore, true, "1"},  {"server clear", WebManager::ServerStore, false, "0"},
    {"hosted clear", WebManager::HostedStore, false, "0"}, {"html set", WebManager::HtmlPages, true, "1"},
    {"html clear", WebManager::HtmlPages, false, "<missing>"},
};
INSTANTIATE_TEST_SUITE_P(Flags, ProductPercentTest, ::testing::ValuesIn(kPercents), NameFromField<&PercentCase::name>());

// The fixture publishes the tea cup (featured) and the espresso cup in "Cups", then the big mug in
// its subcategory "Mugs": store positions 1, 2, 3; on the "Cups" page 1, 2, 3.
struct RuleCase
{
    const char *name;
    int shopPage;  // shoppageoption
    int homeList;  // shoppagelistitems (shop page 0) or showhomeproductlist (shop page 1)
    int count;     // the N of the "first N" settings
    int categoryList; // showcategoryproductlist
    // The ids expected to carry "isstarred", then those with "showincategory", each followed by a
    // space as Ids writes them.
    const char *starred;
    const char *inCategory;
};

class ProductRuleTest : public ProductsFileTest, public ::testing::WithParamInterface<RuleCase>
{
};

TEST_P(ProductRuleTest, FeaturedAndCategoryPageRules)
{
    const RuleCase &c = GetParam();
    ChangeSettings([&c](ShopSettingsRecord &s) {
        s.shoppageoption = c.shopPage;
        // Both list settings get the same number, as the shop page option decides which one
        // counts. The same holds for the three "first N" settings in the next line.
        s.shoppagelistitems = s.showhomeproductlist = c.homeList;
        s.shophomeonlyprodnumberlist = s.showhomenumberproductlist = s.showcategorynumberproductlist = c.count;
        // The same for all rows, but it matters only where a single category is chosen: "Mugs"
        // holds product 12 alone.
        s.idcategoryitemlist = kMugs;
        s.showcategoryproductlist = c.categoryList;
    });
    const StoreFile file = Write();
    EXPECT_EQ(Ids(file, "isstarred"), c.starred);
    EXPECT_EQ(Ids(file, "showincategory"), c.inCategory);
}

// For either list, 0 means featured products, 1 the first N and 2 all of them. "Shop page first
// two" has N = 2, so positions 1 and 2 are marked, which are products 10 and 11; with N = 0 none
// is. The two lists do not affect each other: "home unknown" stars nothing, yet 10 is still shown
// on its category page.
const RuleCase kRules[] = {
    {"shop page featured", 0, 0, 2, 0, "10 ", "10 "},
    {"shop page first two", 0, 1, 2, 1, "10 11 ", "10 11 "},
    {"shop page first none", 0, 1, 0, 1, "", ""},
    {"shop page all", 0, 2, 2, 2, "10 11 12 ", "10 11 12 "},
    {"shop page one category", 0, 3, 2, 3, "12 ", ""},
    {"shop page unknown", 0, 4, 2, -1, "", ""},
    {"home featured", 1, 0, 2, 0, "10 ", "10 "},
    {"home first two", 1, 1, 2, 1, "10 11 ", "10 11 "},
    {"home first three", 1, 1, 3, 1, "10 11 12 ", "10 11 12 "},
    {"home all", 1, 2, 2, 2, "10 11 12 ", "10 11 12 "},
    {"home unknown", 1, 3, 2, 0, "", "10 "},
    {"other shop page", 2, 2, 2, 0, "", "10 "},
};
INSTANTIATE_TEST_SUITE_P(Settings, ProductRuleTest, ::testing::ValuesIn(kRules), NameFromField<&RuleCase::name>());

struct TextCase
{
    const char *name;
    Mode mode;
    const char *description;
};

class ProductTextTest : public ProductsFileTest, public ::testing::WithParamInterface<TextCase>
{
};

TEST_P(ProductTextTest, LongDescriptionKeepsWordsApartAndLosesMarkers)
{
    // Holds a line feed between words, quotes, a marked word and a line end at the close, so one
    // text tests all the replacements.
    ChangeProduct(kMugs, kBigMug, [](ProductRecord &p) { p.longdescription = "one\ntwo 'x' [[[y]]]\r\n"; });
    // Once the markers are gone nothing is left, so the element must be missing and not empty.
    ChangeProduct(kCups, kEspresso, [](ProductRecord &p) { p.longdescription = "[[[]]]"; });
    const StoreFile file = Write(GetParam().mode);
    // product[2] is the big mug, product[1] the espresso cup.
    EXPECT_EQ(file.Text("product[2]/information/longdescription"), GetParam().description);
    EXPECT_EQ(file.Kind("product[2]/information/longdescription"), "C");
    EXPECT_FALSE(file.Has("product[1]/information/longdescription"));
}

// On a server and in html the inner line feed becomes a space and the one at the end disappears;
// only the server puts backslashes before the quotes. Hosted text keeps both line feeds as a
// written \n, and the carriage return before the last one becomes a space.
const TextCase kTexts[] = {
    {"server", WebManager::ServerStore, "one two \\'x\\' y"},
    {"hosted", WebManager::HostedStore, "one\\ntwo 'x' y \\n"},
    {"html", WebManager::HtmlPages, "one two 'x' y"},
};
INSTANTIATE_TEST_SUITE_P(Modes, ProductTextTest, ::testing::ValuesIn(kTexts), NameFromField<&TextCase::name>());

TEST_F(ProductsFileTest, SkuKeepsItsTabTitleIsOneLineAndForbiddenCharactersGo)
{
    const StoreFile file = Write();
    // The tab at the end of the fixture's sku must survive, although the title is reduced to one
    // line.
    EXPECT_EQ(file.Text("product[0]/information/sku"), "CUP-1\t");
    EXPECT_EQ(file.Text("product[0]/information/title"), "Tea cup &amp; saucer");
    EXPECT_EQ(file.Kind("product[0]/information/title"), "C");
}

TEST_F(ProductsFileTest, OptionsSectionsAndPlaceInTheTree)
{
    const StoreFile file = Write();
    EXPECT_EQ(file.Count("product[0]/extraoptions/option"), 2); // "Missing" names no list
    EXPECT_EQ(file.Text("product[0]/extraoptions/option[1]/label"), "Colour");
    EXPECT_EQ(file.Text("product[0]/extraoptions/option[1]/items/item[1]/label"), "Blue &lt;b&gt;");
    // Item ids count from 0 within their list, so the second value has id 1.
    EXPECT_EQ(file.Text("product[0]/extraoptions/option[1]/items/item[1]/id"), "1");
    EXPECT_TRUE(file.Has("product[0]/extraoptions/forceoptions"));
    // The parent written is that of the product's category. "Cups" is at the top, so its products
    // have none; the mug is in "Mugs" and gets the id of "Cups".
    EXPECT_FALSE(file.Has("product[0]/internal/parentid"));
    EXPECT_EQ(file.Text("product[2]/internal/parentid"), wxString::Format("%d", kCups));
    EXPECT_EQ(file.Text("product[0]/information/stocksunit"), "7");
}

// Enough products to be written on several threads, every third with pictures: the store's file
// holds each product as a run of that product alone writes it, and data.php, made from each
// product's place in the file, is what the file alone makes.
TEST_F(ProductsFileTest, ALargeStoreHoldsEachProductAsWrittenAlone)
{
    ProductRecord cup, espresso;
    ASSERT_EQ(products->GetProduct(kCups, kTeaCup, cup), 0);
    ASSERT_EQ(products->GetProduct(kCups, kEspresso, espresso), 0);
    // Remembers where each product lives, since the runs for one product below need its category
    // as well as its id.
    std::map<int, int> categories = {{kTeaCup, kCups}, {kEspresso, kCups}, {kBigMug, kMugs}};
    // Adds 130 products, ids 100 to 229, to the three of the fixture, so the file must hold 133.
    // Those divisible by three copy the tea cup, the others the espresso cup; odd ids go into
    // "Cups" and even ones into "Mugs".
    for (int id = 100; id < 230; ++id) {
        ProductRecord product = id % 3 == 0 ? cup : espresso;
        product.id = id;
        product.title = wxString::Format("Product %d", id);
        product.sku = wxString::Format("P-%d", id);
        categories[id] = id % 2 ? kCups : kMugs;
        ASSERT_EQ(products->AddProduct(categories[id], id, product), 0);
    }
    const StoreFile file = Write();
    ASSERT_EQ(file.Count("product"), int(categories.size()));
    const wxString xml = web->GetPaths().xml;
    // The bytes must be read now, because the loop further down overwrites products.xml with one
    // product after another.
    const std::string whole = TempDir::Read(xml + "/products.xml");
    ASSERT_EQ(web->SaveShopFile(), 0);
    ASSERT_EQ(web->SaveCategories(), 0);
    ASSERT_EQ(web->SavePages(), 0);
    // Has to run while products.xml is still the whole store's file and the generator still knows
    // each product's place in it. The other three files are written first so that both ways of
    // making data.php start from the same folder.
    ASSERT_EQ(web->GenerateServerDataFile(), 0) << web->GetServerMessage();
    wxString error;
    ASSERT_TRUE(PhpDataFile::Write(xml, dir.File("data.php"), error)) << error;
    EXPECT_EQ(TempDir::Read(web->GetPaths().data + "/data.php"), TempDir::Read(dir.File("data.php")));

    // A file of one product is the declaration, "<root>", the product and "\n</root>\n".
    const std::string end = "\n</root>\n";
    std::string alone;
    // Goes by the order of the whole store's file, so the joined pieces can match it only if the
    // order is right too.
    for (int i = 0; i < file.Count("product"); ++i) {
        const int id = wxAtoi(file.Text(wxString::Format("product[%d]/internal/id", i)));
        ASSERT_EQ(web->SaveProducts(categories[id], id), 0);
        const std::string one = TempDir::Read(xml + "/products.xml");
        // 6 is the length of "<root>", so this is the first byte after it.
        const size_t begin = one.find("<root>") + 6;
        // The declaration and "<root>" are taken once, from the first file, as the whole file has
        // them once.
        if (i == 0)
            alone = one.substr(0, begin);
        // Cuts the closing part off each file; it is added again once, after the last product.
        alone += one.substr(begin, one.size() - begin - end.size());
    }
    EXPECT_TRUE(whole == alone + end);
}

TEST_F(ProductsFileTest, EveryProductWrittenIsOneStepOfTheProgress)
{
    // Drops what was recorded before, so that only this run's steps are counted.
    window.calls.clear();
    ASSERT_EQ(web->SaveShop(web->GetShopWorkFolder(), -1, -1, false), 0);
    int steps = 0;
    for (const wxString &call : window.calls)
        if (call.StartsWith("StepGaugeBy ")) {
            // A recorded call reads as its name, the number of steps and the message, parted by
            // spaces. The numbers are added up, so a step of more than one would count in full.
            steps += wxAtoi(call.AfterFirst(' ').BeforeFirst(' '));
            EXPECT_TRUE(call.AfterFirst(' ').AfterFirst(' ').StartsWith("Generating Product: ")) << call;
        }
    // Three products are published, so the whole run moves the gauge by three, with no steps for
    // anything else.
    EXPECT_EQ(steps, 3);
}

} // namespace
