// The catalogue's counters, scroll position and selections kept in the project file.
#include "support/ProjectFixture.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"

namespace {

// A saved catalogue whose highest category id is 4 and highest product id 7.
const std::string kCategories =
    "<root><category><name>A</name><labelisset>1</labelisset><id>0</id><parentid>-1</parentid></category>"
    "<category><name>B</name><labelisset>1</labelisset><id>4</id><parentid>-1</parentid></category></root>";
// The product id 7 differs from the category id 4, so the two counters cannot be mixed up unseen:
// the lowest free ids after loading this catalogue are 4 + 1 = 5 and 7 + 1 = 8.
const std::string kProducts = "<root><product><information><sku>S7</sku></information><internal><id>7</id>"
                              "<catid>4</catid><status>Populated</status></internal></product></root>";

// Pairs the text inside the project file's shop element with the state the managers must hold
// after the load.
struct CountersCase
{
    // Becomes the test's name, so it has to be unique and made of characters GoogleTest accepts
    // there: no spaces or dashes.
    const char *name;
    // False writes a bare root element into both catalogue files, which is how the empty catalogue
    // is made.
    bool catalogue;
    // Pasted into the file as it stands, so it must be well-formed XML.
    std::string shop;
    int categoryFreeId, productFreeId, skuNumber;
    // The whole text of the recorded window call, its argument included.
    const char *scroll;
    // Each selected category id maps to itself, as in {4, 4}.
    std::map<int, int> selected;
};

// GoogleTest prints a failing parameter through this operator; it has to share the type's
// namespace to be found.
std::ostream &operator<<(std::ostream &out, const CountersCase &c)
{
    return out << c.name;
}

// A saved counter counts only when it exceeds the loaded maximum. In the first case 2 and 1 are
// raised to 8 and 5, while in the second 20 and 10 stay. The SKU number follows the file alone: 9
// is kept, and a missing key gives 0.
const CountersCase kCases[] = {
    {"CountersBelowTheLoadedMaximumAreRaised", true,
     "<productfreeid>2</productfreeid><categoryfreeid>1</categoryfreeid><productfreesku>9</productfreesku>", 5, 8, 9,
     "ScrollListTo 0", {}},
    {"HigherCountersAreKept", true,
     "<productfreeid>20</productfreeid><categoryfreeid>10</categoryfreeid><scrollbarposition>120</scrollbarposition>",
     10, 20, 0, "ScrollListTo 120", {}},
    {"MissingKeysGiveTheLoadedMaximumPlusOne", true, "", 5, 8, 0, "ScrollListTo 0", {}},
    {"AnEmptyCatalogueStartsAtOne", false, "", 1, 1, 0, "ScrollListTo 0", {}},
    {"SelectedCategoriesComeBack", true,
     "<categoriesselections><category>4</category><category>0</category></categoriesselections>", 5, 8, 0,
     "ScrollListTo 0", {{0, 0}, {4, 4}}},
    {"ANonNumberSelectsCategoryZero", true, "<categoriesselections><category>x</category></categoriesselections>", 5,
     8, 0, "ScrollListTo 0", {{0, 0}}},
    {"SelectedProductsAreNotRestored", true,
     "<productsselections><category id=\"4\"><id>7</id></category></productsselections>", 5, 8, 0, "ScrollListTo 0",
     {}},
};

class CatalogueCounters : public ProjectTest, public ::testing::WithParamInterface<CountersCase>
{
};

TEST_P(CatalogueCounters, AreSetAfterTheProjectFileIsRead)
{
    const CountersCase &c = GetParam();
    // The catalogue has to be on disk before LoadProject runs, in the folder named after the
    // project file: Shop.wlm goes with Shop_files.
    dir.Write("Shop_files/categories.xml", c.catalogue ? kCategories : "<root/>");
    dir.Write("Shop_files/products.xml", c.catalogue ? kProducts : "<root/>");
    dir.Write("Shop.wlm", "<root><application><name>x</name><version>3.9.4296</version></application><shop>" + c.shop +
                              "</shop></root>");
    ASSERT_EQ(project->LoadProject(dir.File("Shop.wlm")), 0);
    // Starting from -1, a value no case expects, shows up a getter that leaves its argument
    // untouched.
    int categoryFreeId = -1, productFreeId = -1, skuNumber = -1;
    CCategoriesManager::GetInstance()->GetNextFreeId(categoryFreeId);
    CProductManager::GetInstance()->GetNextFreeId(productFreeId);
    CProductManager::GetInstance()->GetNextFreeSKUNumber(skuNumber);
    EXPECT_EQ(categoryFreeId, c.categoryFreeId);
    EXPECT_EQ(productFreeId, c.productFreeId);
    EXPECT_EQ(skuNumber, c.skuNumber);
    // Comparing the complete list also demands that the scroll happens exactly once, even when the
    // file has no position.
    EXPECT_EQ(window.Calls("ScrollListTo"), std::vector<wxString>{c.scroll});
    std::map<int, int> selected;
    CCategoriesManager::GetInstance()->GetCategoriesSelected(selected);
    EXPECT_EQ(selected, c.selected);
    int selectedProducts = -1;
    CProductManager::GetInstance()->GetNumSelectedProducts(selectedProducts);
    EXPECT_EQ(selectedProducts, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, CatalogueCounters, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ProjectTest, TheProjectFileKeepsCountersAndSelectionsOfTheCatalogue)
{
    CCategoriesManager *cm = CCategoriesManager::GetInstance();
    CProductManager *pm = CProductManager::GetInstance();
    ASSERT_EQ(cm->AddCategory(0, "Cups", -1), 0);
    ASSERT_EQ(cm->AddCategory(1, "Plates", -1), 0);
    // Ids 3 and 4 make the next free product id 5, and the two default SKUs taken here move the
    // SKU counter to 2.
    for (int id : {3, 4}) {
        ProductRecord product;
        pm->GetNextFreeSKU(product.sku);
        product.status = 1;
        ASSERT_EQ(pm->AddProduct(1, id, product), 0);
    }
    // Product 4 is selected before 3 on purpose: the file must list them in the order of
    // selection, not of id.
    pm->AddSelectedProduct(1, 4);
    pm->AddSelectedProduct(1, 3);
    cm->AddSelectedCategory(1);
    window.listScrollPosition = 64;
    ASSERT_EQ(project->SaveProjectFile(dir.File("Shop.wlm"), dir.File("Shop_files/images"), true), 0);
    const std::string file = TempDir::Read(dir.File("Shop.wlm"));
    // One long match fixes the order of the keys and their indentation as well as the values. The
    // category counter is 2 because ids 0 and 1 are in use.
    EXPECT_NE(file.find("<productfreeid>5</productfreeid>\n  <categoryfreeid>2</categoryfreeid>\n"
                        "  <productfreesku>2</productfreesku>\n  <scrollbarposition>64</scrollbarposition>\n"
                        "  <productsselections>\n   <category id=\"1\">\n    <id>4</id>\n    <id>3</id>\n"
                        "   </category>\n  </productsselections>\n  <categoriesselections>\n"
                        "   <category>1</category>\n  </categoriesselections>"),
              std::string::npos)
        << file;
}

} // namespace
