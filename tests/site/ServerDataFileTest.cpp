// "data.php" is a PHP program made from the shop owner's texts: whatever a text holds, the file
// stays valid PHP and gives every text back as the store files carry it.
#include "SiteFixture.h"

#include "catalogue/ProductManager.h"
#include "site/StoreClock.h"
#include "support/FixtureStore.h"
#include "support/PhpServer.h"

namespace {

// The values a PHP expression over the data file gives, one per line.
std::string ReadBack(const wxString &dataFile, const std::string &expressions, const TempDir &dir)
{
    const wxString script = dir.Write("read.php", "<?php define('WL_STORE', 1); $d = include '" +
                                                      dataFile.utf8_string() + "'; " + expressions);
    const std::string log = dir.File("read.out").utf8_string();
    ServerProcess::Run({PhpServer::Php(), script.utf8_string()}, log);
    return TempDir::Read(log);
}

TEST_F(SiteTest, TextsWithQuotesBackslashesAndScriptEndsReadBackExactly)
{
    const wxString nasty = "it's \\ \"q\" ?> <?php \\'";
    ChangeSettings([&](ShopSettingsRecord &s) {
        s.name = nasty;
        s.footer = nasty;
        s.paypaluser = nasty;
        s.paypalpassword = nasty;
        s.serverloginuser = nasty;
        s.shopurl = nasty;
    });
    FixtureStore::Build(dir.File("pictures"));
    CProductManager *products = CProductManager::GetInstance();
    ProductRecord espresso;
    ASSERT_EQ(products->GetProduct(FixtureStore::kCups, FixtureStore::kEspresso, espresso), 0);
    espresso.title = nasty;
    espresso.longdescription = nasty;
    ASSERT_EQ(products->SetProduct(FixtureStore::kCups, FixtureStore::kEspresso, espresso), 0);
    Paths();
    ASSERT_EQ(web->SaveShopFile(), 0);
    ASSERT_EQ(web->SaveProducts(-1, -1), 0);
    ASSERT_EQ(web->SaveCategories(), 0);
    ASSERT_EQ(web->SavePages(), 0);
    ASSERT_EQ(web->GenerateServerDataFile(), 0) << web->GetServerMessage();

    const wxString data = web->GetPaths().data + "/data.php";
    ServerProcess::Run({PhpServer::Php(), "-l", data.utf8_string()}, dir.File("lint.out").utf8_string());
    const StoreFile shop = Xml("shop.xml");
    // Raw fields come back as shop.xml holds them, script-escaped ones as the script reads them.
    const std::string expected = shop.Text("shop/name").utf8_string() + "\n" +
                                 shop.Text("shop/paypal/paypaluser").utf8_string() + "\n" +
                                 shop.Text("shop/serverloginuser").utf8_string() + "\n" +
                                 shop.Text("shop/shopurl").utf8_string() + "\n" + nasty.utf8_string() + "\n" +
                                 nasty.utf8_string() + "\n" + nasty.utf8_string() + "\n" +
                                 Xml("products.xml").Text("product[1]/information/title").utf8_string() + "\n";
    EXPECT_EQ(ReadBack(data,
                       "foreach ([$d['shop']['name'], $d['shop']['paypal']['paypaluser'], $d['shop']['serverloginuser'], "
                       "$d['shop']['shopurl'], $d['shop']['paypal']['paypalpassword'], $d['shop']['footer'], "
                       "$d['products'][11]['information']['longdescription'], "
                       "$d['products'][11]['information']['title']] as $v) echo $v, \"\\n\";",
                       dir),
              expected);
}

// The run's time is no data of the store: runs over the same catalogue at other times write
// "data.php" byte for byte as before, so that a publication does not send it again.
TEST_F(SiteTest, TheDataFileStaysAsItWasWhileTheCatalogueDoes)
{
    FixtureStore::Build(dir.File("pictures"));
    Paths();
    const wxString data = web->GetPaths().data + "/data.php";
    const auto generate = [&](const wxDateTime &when) {
        StoreClock::Fix(when);
        EXPECT_EQ(web->SaveShopFile(), 0);
        EXPECT_EQ(web->SaveProducts(-1, -1), 0);
        EXPECT_EQ(web->SaveCategories(), 0);
        EXPECT_EQ(web->SavePages(), 0);
        EXPECT_EQ(web->GenerateServerDataFile(), 0) << web->GetServerMessage();
        StoreClock::Fix(wxDateTime());
        return TempDir::Read(data.utf8_string());
    };
    const std::string first = generate(wxDateTime(17, wxDateTime::Dec, 2026, 12, 0, 0));
    for (const wxDateTime &when : {wxDateTime(17, wxDateTime::Dec, 2026, 12, 0, 1), wxDateTime(18, wxDateTime::Dec, 2026, 9, 30, 5),
                                   wxDateTime(31, wxDateTime::Dec, 2026, 23, 59, 59)})
        EXPECT_EQ(generate(when), first) << when.FormatISOCombined().utf8_string();
    // A change of the catalogue is in the file.
    CProductManager *products = CProductManager::GetInstance();
    ProductRecord espresso;
    ASSERT_EQ(products->GetProduct(FixtureStore::kCups, FixtureStore::kEspresso, espresso), 0);
    espresso.title = "Ristretto cup";
    ASSERT_EQ(products->SetProduct(FixtureStore::kCups, FixtureStore::kEspresso, espresso), 0);
    const std::string changed = generate(wxDateTime(17, wxDateTime::Dec, 2026, 12, 0, 0));
    EXPECT_NE(changed.find("Ristretto cup"), std::string::npos);
}

} // namespace
