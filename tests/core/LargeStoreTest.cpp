// A store of ordinary size, 10,000 products, saved whole. Its files are written in linear time, so
// that the save runs under the sanitizers with every other test.
#include "support/ProjectFixture.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/ResultCodes.h"

namespace {

constexpr int kProducts = 10000;
constexpr int kCategories = 20;

// Matches don't overlap, as the search resumes after each hit. The part must not be empty: the
// position would then never advance and the loop would not end.
size_t Count(const std::string &text, const std::string &part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

TEST_F(ProjectTest, TenThousandProductsSaveWhole)
{
    CUndoRedoManager::GetInstance()->EnableRegisterActions(false);
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    CProductManager *products = CProductManager::GetInstance();
    for (int c = 0; c < kCategories; ++c)
        ASSERT_EQ(categories->AddCategory(c, wxString::Format("Category %d", c), -1), WL_OK);
    // Product p goes into category p % 20, so each category gets 500 products; product 9999 lands
    // in category 19. The ids and SKUs stay distinct.
    for (int p = 0; p < kProducts; ++p) {
        ProductRecord r;
        r.title = wxString::Format("Product %d", p);
        r.mainheaderisset = true;
        r.shortdescription = "A product of an ordinary store";
        r.sku = wxString::Format("P-%d", p);
        r.retailprice = r.yourprice = 100 + p;
        r.status = 1;
        ASSERT_EQ(products->AddProduct(p % kCategories, p, r), WL_OK);
    }
    ASSERT_EQ(project->SaveProject(dir.File("Big.wlm")), WL_OK) << project->GetLastError();
    const std::string saved = TempDir::Read(dir.File("Big_files/products.xml"));
    // The closing bracket in the pattern keeps a longer tag name starting the same way from being
    // counted.
    EXPECT_EQ(Count(saved, "<product>"), size_t(kProducts));
    // The SKU of the last product added, enclosed in its tags so that only the whole value
    // matches.
    EXPECT_EQ(Count(saved, "<sku>P-9999</sku>"), 1u);
    EXPECT_TRUE(XmllintReads(dir.File("Big_files/products.xml")));
}

} // namespace
