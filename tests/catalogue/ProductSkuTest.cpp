/*
 * Fills the store with given codes, sets the counter and asks for the next free SKU twice,
 * expecting the same number and matching code both times, because asking takes nothing.
 */
#include "CatalogueFixture.h"

namespace {

struct NextSkuCase
{
    const char *name;
    std::vector<wxString> held;
    int counter;
    int number;
    const char *sku;
};

// GoogleTest prints the parameter through this in its messages; without it the struct would appear
// as raw bytes.
std::ostream &operator<<(std::ostream &out, const NextSkuCase &c)
{
    return out << c.name;
}

// With 0 and 1 held, counter 0 goes on to 2. Eight digits are a minimum, so 123456789 keeps its
// nine, and the minus sign of -5 stands before eight digits.
const NextSkuCase kNextSku[] = {
    {"EmptyStore", {}, 0, 0, "SKU_00000000"},
    {"SkipsCodesInUse", {"SKU_00000000", "SKU_00000001"}, 0, 2, "SKU_00000002"},
    {"CaseCounts", {"sku_00000000"}, 0, 0, "SKU_00000000"},
    {"FromAStoredCounterInUse", {"SKU_00000007"}, 7, 8, "SKU_00000008"},
    {"NineDigitsAreNotCut", {}, 123456789, 123456789, "SKU_123456789"},
    {"NegativeCounterFromAFile", {}, -5, -5, "SKU_-00000005"},
};

class NextFreeSku : public CatalogueTest, public ::testing::WithParamInterface<NextSkuCase>
{
};

TEST_P(NextFreeSku, NumberAndCodeAgreeAndStayUntilTaken)
{
    const int category = NewCategory("A");
    int id = 100;
    for (const wxString &sku : GetParam().held) {
        ProductRecord record;
        record.sku = sku;
        record.status = 1;
        ASSERT_EQ(pm->AddProduct(category, id++, record), 0);
    }
    ASSERT_EQ(pm->SetNextFreeSKU(GetParam().counter), 0);
    for (int ask = 0; ask < 2; ++ask) {
        int number = 0;
        wxString sku;
        ASSERT_EQ(pm->GetNextFreeSKUNumber(number), 0);
        ASSERT_EQ(pm->GetNextFreeSKU(sku), 0);
        EXPECT_EQ(number, GetParam().number);
        EXPECT_EQ(sku, GetParam().sku);
    }
}

INSTANTIATE_TEST_SUITE_P(Counters, NextFreeSku, ::testing::ValuesIn(kNextSku),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
