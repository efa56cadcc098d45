/*
 * Pins the defaults of the shop settings record and what its copy and comparison cover. Assignment
 * is expected to take over the whole record, while == and != look at only part of it. The second
 * test checks both with a table: each row changes one field of a fresh record and says whether the
 * change counts as a difference, and the loop then compares, copies and compares again.
 */
#include "foundation/ShopSettingsRecord.h"

#include <gtest/gtest.h>

#include <functional>

TEST(ShopSettingsRecord, Defaults)
{
    const ShopSettingsRecord r;
    EXPECT_EQ(r.taxlocations, std::vector<wxString>{"International"});
    const std::map<wxString, FixedDecimal> zero = {{"Merchandise", FixedDecimal(0, 4)}, {"None", FixedDecimal(0, 4)}};
    // Tax values are nested by location and then by category; both categories of the one location
    // start at 0.0000.
    EXPECT_EQ(r.taxvalues, ShopSettingsRecord::TaxValues({{"International", zero}}));
    EXPECT_EQ(r.taxcategories, (std::vector<wxString>{"Merchandise", "None"}));
    EXPECT_EQ(r.taxrates, std::vector<FixedDecimal>{FixedDecimal(0, 4)});
    EXPECT_EQ(r.shippingtax.at("International"), FixedDecimal(0, 4));
    EXPECT_EQ(r.defaulttaxcategory, "None");
    EXPECT_EQ(r.extrashippings, std::vector<ExtraShippingMethod>(3));
    EXPECT_EQ(r.defaultname, "Normal Shipping");
    EXPECT_EQ(r.hostingprovider, "Other");
    EXPECT_EQ(r.website, "http://");
    EXPECT_EQ(r.pageextension, ".inc.php");
    EXPECT_EQ(r.currencysymbol, "$");
    EXPECT_EQ(r.nimbrel_id, -2);
    EXPECT_TRUE(r.is_nimbrel);

    ASSERT_EQ(r.weightranges.size(), 1u);
    // Raw values with three decimals: 0.500 to 2.000 in steps of 0.500, then a last entry holding
    // the raw value -1. Each of the five has a price in the list checked below.
    const std::vector<FixedDecimal> ranges = {{500, 3}, {1000, 3}, {1500, 3}, {2000, 3}, {-1, 3}};
    EXPECT_EQ(r.weightranges.at("Normal Shipping"), ranges);
    EXPECT_EQ(r.weightprices.at("Normal Shipping").at("International"), std::vector<FixedDecimal>(5, {0, 2}));

    ASSERT_EQ(r.creditcards.size(), 10u);
    EXPECT_EQ(r.creditcards.at(0).path, "ccdata/images/Visa.png");
    EXPECT_EQ(r.creditcards.at(6).path, "ccdata/images/echeck.png");
    EXPECT_EQ(r.creditcards.at(9).path, "ccdata/images/PayPal.png");
    for (const auto &[index, card] : r.creditcards)
        EXPECT_FALSE(card.shown) << index;

    ASSERT_EQ(r.gridfieldsets.size(), 6u);
    EXPECT_EQ(r.gridfieldsets.at("All").size(), 38u);
    EXPECT_EQ(r.gridfieldsets.at("Images"), (std::vector<int>{0, 33, 34, 35, 36, 37}));
    EXPECT_EQ(r.gridfieldsets.at("Pricing"), (std::vector<int>{0, 13, 14, 15, 16, 17, 18, 19}));
}

TEST(ShopSettingsRecord, CopyIsWholeAndComparisonCoversOnlyTheUsersChoices)
{
    struct Change
    {
        const char *what;
        std::function<void(ShopSettingsRecord &)> apply;
        // True if the change must make the records unequal, false if the comparison has to ignore
        // it.
        bool counts;
    };
    // The tax digits row leaves the value at zero and changes only the number of decimals, from 4
    // to 2, so the comparison has to see the precision as well as the value. A new tax location is
    // ignored, although a changed tax value is not.
    const Change changes[] = {
        {"currency symbol", [](ShopSettingsRecord &r) { r.currencysymbol = "E"; }, false},
        {"home display", [](ShopSettingsRecord &r) { r.showhomeproducts = false; }, false},
        {"category display", [](ShopSettingsRecord &r) { r.showcategorynumberproductlist = 9; }, false},
        {"tax locations", [](ShopSettingsRecord &r) { r.taxlocations.push_back("EU"); }, false},
        {"tax categories", [](ShopSettingsRecord &r) { r.taxcategories.push_back("Food"); }, false},
        {"remote folder", [](ShopSettingsRecord &r) { r.serverpath = "/www"; }, false},
        {"hosting user", [](ShopSettingsRecord &r) { r.nimbrel_user = "me"; }, false},
        {"tax value", [](ShopSettingsRecord &r) { r.taxvalues["International"]["None"].SetValue(1); }, true},
        {"tax digits", [](ShopSettingsRecord &r) { r.taxvalues["International"]["None"].SetDecimals(2); }, true},
        {"weight range", [](ShopSettingsRecord &r) { r.weightranges["Normal Shipping"][0].SetValue(400); }, true},
        {"card shown", [](ShopSettingsRecord &r) { r.creditcards[3].shown = true; }, true},
        {"grid field set", [](ShopSettingsRecord &r) { r.gridfieldset = "Images"; }, true},
        {"store name", [](ShopSettingsRecord &r) { r.name = "Shop"; }, true},
        {"extra shipping", [](ShopSettingsRecord &r) { r.extrashippings[2].amount = 5; }, true},
        {"gateway secret", [](ShopSettingsRecord &r) { r.passwordworldpay = "x"; }, true},
        {"show price", [](ShopSettingsRecord &r) { r.showprice = false; }, true},
    };
    const ShopSettingsRecord base;
    EXPECT_TRUE(base == ShopSettingsRecord());
    for (const Change &c : changes) {
        // A fresh record for each row keeps earlier changes from adding up, so a result belongs to
        // one field alone.
        ShopSettingsRecord changed;
        c.apply(changed);
        EXPECT_EQ(base != changed, c.counts) << c.what;
        ShopSettingsRecord copy;
        copy = changed;
        EXPECT_TRUE(copy == changed) << c.what;
        // The comparison ignores these three fields, so a copy that dropped them would still
        // compare equal; they are checked one by one.
        EXPECT_EQ(copy.currencysymbol, changed.currencysymbol);
        EXPECT_EQ(copy.taxlocations, changed.taxlocations);
        EXPECT_EQ(copy.serverpath, changed.serverpath);
    }
}
