/*
 * Runs the product search over one category with four products, each of which holds its words in a
 * different field, and checks the marks it gives them. A case is a text, a field number and a
 * string with one digit per product, so a hit in the wrong field shows as a wrong digit. The last
 * test leaves the search itself and follows the hidden part of the selection: adding, clearing by
 * category, and asking about a category that does not exist.
 */
#include "CatalogueFixture.h"
#include "support/CaseName.h"

namespace {
struct SearchCase
{
    const char *name;
    const char *text;
    // In the cases 0 is all fields, 1 title, 2 short and 3 long description, 4 option list names,
    // 5 featured, 6 SKU; 7 is no field.
    int field;
    bool matchCase;
    // Per product in display order (Sku, Shades, ValueOnly, Featured): 1 found, 0 not; empty for no
    // result at all.
    const char *found;
};

class SearchTest : public CatalogueTest, public ::testing::WithParamInterface<SearchCase>
{
};

// The text red in any case finds RED-01 as a SKU and Red shades as a list name, but not the Bowl,
// where it is only an option value: 1100. With matching case nothing is found, yet the products
// are still listed, hence 0000 and not an empty string.
const SearchCase kSearches[] = {
    {"AnyCaseInAllFields", "red", 0, false, "1100"},
    {"MatchCaseInAllFields", "red", 0, true, "0000"},
    {"CapitalsFoldToo", "SHADES", 0, false, "0100"},
    {"TitleOnly", "mug", 1, false, "1000"},
    {"ShortDescription", "glazed", 2, false, "0010"},
    {"LongDescriptionOnly", "kiln", 3, false, "0001"},
    {"ListNamesNotValues", "red", 4, false, "0100"},
    {"FeaturedIgnoresTheText", "red", 5, false, "0001"},
    {"FeaturedWithoutText", "", 5, false, "0001"},
    {"EmptyTextFindsNothing", "", 1, false, ""},
    {"UnknownFieldFindsNothing", "red", 7, false, "0000"},
    {"Sku", "d-0", 6, false, "1000"},
    {"NonAsciiFoldsCase", "ÉCRU", 3, false, "0001"},
};
} // namespace

TEST_P(SearchTest, GivesEveryProductInDisplayOrderWithWhetherItMatches)
{
    const SearchCase &k = GetParam();
    const int c = NewCategory("C");
    NewCategory("Empty");
    const int sku = NewProduct(c, "Mug"), shades = NewProduct(c, "Cup"), value = NewProduct(c, "Bowl"),
              featured = NewProduct(c, "Plate");
    pm->SetSKU(c, sku, "RED-01");
    pm->SetProductOptionList(c, shades, "Red shades", {{"Dark", 0}}, -1);
    pm->SetProductOptionList(c, value, "Colour", {{"red", 0}}, -1);
    pm->SetSecondaryHeader(c, value, "Glazed", 0);
    // Without FromUTF8 the bytes would be read in the current locale's encoding, and é could come
    // out wrong.
    pm->SetFullDescription(c, featured, wxString::FromUTF8("Baked in a kiln, écru"));
    pm->SetStar(c, featured, true);
    // The display order differs from the ids' order.
    int first = 0;
    std::vector<int> moved;
    pm->ReArrangeProductsForUndo(c, sku, 0, first, moved);

    CProductManager::SearchResult result;
    ASSERT_EQ(pm->SearchProducts(wxString::FromUTF8(k.text), k.field, result, k.matchCase), WL_OK);
    if (!*k.found) {
        EXPECT_TRUE(result.empty());
        return;
    }
    ASSERT_EQ(result.size(), 1u); // a category without products gets no entry
    const std::vector<int> order = {sku, shades, value, featured};
    std::vector<std::pair<int, bool>> expected;
    for (size_t i = 0; i < order.size(); ++i)
        expected.emplace_back(order[i], k.found[i] == '1');
    EXPECT_EQ(result[c], expected);
}

INSTANTIATE_TEST_SUITE_P(Fields, SearchTest, ::testing::ValuesIn(kSearches),
                         NameFromField<&SearchCase::name>());

TEST_F(CatalogueTest, HiddenSelectionIsClearedPerCategoryAndAskedWithoutCreatingAnything)
{
    const int c = NewCategory("C"), d = NewCategory("D");
    const int p = NewProduct(c, "Mug"), q = NewProduct(c, "Cup"), s = NewProduct(d, "Plate");
    pm->AddHiddedSelectedProduct(c, p);
    pm->AddHiddedSelectedProduct(c, q);
    pm->AddHiddedSelectedProduct(d, s);
    bool hidden = false;
    ASSERT_EQ(pm->IsHiddenHiddedSelectedProduct(c, q, hidden), WL_OK);
    EXPECT_TRUE(hidden);

    ASSERT_EQ(pm->ClearHiddedSelectedProducts(c), WL_OK);
    int count = 0;
    pm->GetNumHiddedSelectedProducts(count);
    EXPECT_EQ(count, 1);
    pm->IsHiddenHiddedSelectedProduct(c, q, hidden);
    EXPECT_FALSE(hidden);
    pm->IsHiddenHiddedSelectedProduct(d, s, hidden);
    EXPECT_TRUE(hidden);
    // A new selection forgets the rest.
    pm->AddSelectedProduct(c, p);
    pm->GetNumHiddedSelectedProducts(count);
    EXPECT_EQ(count, 0);

    const std::string before = State();
    EXPECT_EQ(pm->ClearHiddedSelectedProducts(42), WL_BAD_PARAMS);
    // Preset to true, so the false below must have been written by the call.
    hidden = true;
    EXPECT_EQ(pm->IsHiddenHiddedSelectedProduct(42, p, hidden), WL_OK);
    EXPECT_FALSE(hidden);
    EXPECT_EQ(pm->SetShowedProductAmount(42, 3), WL_BAD_PARAMS);
    // Neither the refused calls nor the question left an entry for category 42.
    EXPECT_EQ(State(), before);
    std::map<int, std::list<int>> order;
    pm->GetProductsOrder(order);
    EXPECT_EQ(order.size(), 2u);

    ASSERT_EQ(pm->SetShowedProductAmount(c, 0), WL_OK);
    pm->DecShowedProductAmount(c);
    pm->GetShowedProductAmount(c, count);
    // The count goes below zero; it is not held at 0.
    EXPECT_EQ(count, -1);
}
