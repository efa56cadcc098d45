// Which catalogue commands the window offers, from the state of the catalogue.
#include "mainwindow/CatalogueCommandRule.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {
// One row of the rule's table: a situation goes in and five command states must come out. The rows
// write the first three states as 1 or 2 and the last two, copy and paste, as true or false.
struct RuleCase
{
    const char *name;
    CatalogueSituation situation;
    CatalogueCommandStates expected;
};

// The last two arguments are independent: Product(false, 2, false, 1) selects an ordinary product
// in a category that holds a placeholder elsewhere, and that alone turns addProduct from 1 to 2.
// Fields not set here keep the defaults of CatalogueSituation.
CatalogueSituation Product(bool autogeneration, int inCategory, bool placeholder = false, int placeholders = 0)
{
    CatalogueSituation s;
    s.autogeneration = autogeneration;
    s.productSelected = true;
    s.productsInCategory = inCategory;
    s.productIsPlaceholder = placeholder;
    s.placeholdersInCurrent = placeholders;
    return s;
}

// Category(false, 2, 1) has one empty category among two and expects addCategory 2, while
// Category(false, 1) has none and expects 1.
CatalogueSituation Category(bool autogeneration, int categories, int empty = 0)
{
    CatalogueSituation s;
    s.autogeneration = autogeneration;
    s.singleCategorySelected = true;
    s.categoryCount = categories;
    s.emptyCategories = empty;
    return s;
}

// Takes the situation by value, so it can wrap the result of Product within a table row.
CatalogueSituation Copied(CatalogueSituation s, bool placeholder)
{
    s.copiedProduct = true;
    s.copiedIsPlaceholder = placeholder;
    return s;
}

// {addProduct, addCategory, erase, copy, paste}
const RuleCase kRules[] = {
    {"automatic product among others", Product(true, 3), {2, 2, 1, true, false}},
    {"automatic only product", Product(true, 1), {2, 2, 2, true, false}},
    {"automatic placeholder", Product(true, 3, true, 1), {2, 2, 2, false, false}},
    {"automatic one of two categories", Category(true, 2), {2, 2, 1, false, false}},
    {"automatic only category", Category(true, 1), {2, 2, 2, false, false}},
    {"manual product", Product(false, 1), {1, 1, 1, true, false}},
    {"manual category holding a placeholder", Product(false, 2, false, 1), {2, 1, 1, true, false}},
    {"manual with an empty category", Category(false, 2, 1), {1, 2, 1, false, false}},
    {"manual only category", Category(false, 1), {1, 1, 2, false, false}},
    {"copied product", Copied(Product(false, 2), false), {1, 1, 1, true, true}},
    {"copied placeholder where none is", Copied(Product(true, 2), true), {2, 2, 1, true, true}},
    {"copied placeholder where one is", Copied(Product(true, 2, false, 1), true), {2, 2, 1, true, false}},
};

class CommandRule : public ::testing::TestWithParam<RuleCase>
{
};

// Compares field by field, so a failing row names each command that differs.
TEST_P(CommandRule, OffersTheCommandsTheCatalogueAllows)
{
    const CatalogueCommandStates got = CatalogueCommandRule(GetParam().situation);
    const CatalogueCommandStates &want = GetParam().expected;
    EXPECT_EQ(got.addProduct, want.addProduct);
    EXPECT_EQ(got.addCategory, want.addCategory);
    EXPECT_EQ(got.erase, want.erase);
    EXPECT_EQ(got.copy, want.copy);
    EXPECT_EQ(got.paste, want.paste);
}

INSTANTIATE_TEST_SUITE_P(Rules, CommandRule, ::testing::ValuesIn(kRules), NameFromField<&RuleCase::name>());
}
