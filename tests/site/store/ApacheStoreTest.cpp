// The server store under Apache with the store's access rules: its data folders closed to
// visitors, while browsing, the cart and the checkout work, also for shoppers paying at once.
#include "CheckoutStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <tuple>

namespace {

class ApacheStoreTest : public CheckoutStoreTest
{
protected:
    void SetUp() override
    {
        CheckoutStoreTest::SetUp();
        // Without a generated store the copy below would take "/." for the store's folder.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_FALSE(root.empty());
        std::tie(root, base) = StoreServers::Get().ServeUnderApache(root);
        PointGatewaysAt(base);
    }
    void ChangeStore(ShopSettingsRecord &s) const override { s.apachesecurity = true; }
    std::string StoreName() const override { return "English own server for Apache"; }

    ApacheServer &apache = StoreServers::Get().Apache();
};

TEST_F(ApacheStoreTest, DataFoldersAreClosedAndTheStoreWorks)
{
    WebClient shopper;
    AddToCart(shopper, FixtureStore::kEspresso, 1);
    ASSERT_EQ(Pay(shopper, Checkout(shopper, 0, "x1"), "2co").status, 200) << TempDir::Read(apache.ErrorLog());
    ASSERT_EQ(StoreFiles("orders").size(), 1u);

    const WebClient::Reply listing = WebClient().Get(Url("vtdata/"));
    EXPECT_EQ(listing.status, 403);
    EXPECT_EQ(listing.body, "Forbidden");
    for (const char *folder : {"vtdata/data", "vtdata/store", "vtdata/datapro"}) {
        wxArrayString files;
        wxDir::GetAllFiles(root + "/" + folder, &files);
        ASSERT_FALSE(files.empty()) << folder;
        for (const wxString &file : files) {
            const std::string path = file.utf8_string().substr(root.size() + 1);
            EXPECT_EQ(WebClient().Get(Url(path)).status, 403) << path;
        }
    }
    EXPECT_EQ(shopper.Get(Url("index.php")).status, 200);
    EXPECT_EQ(shopper.Get(Url("viewitem.php?id=10")).status, 200);
}

TEST_F(ApacheStoreTest, TwoCheckoutsAtOnceAreBothRecorded)
{
    auto buy = [this](const char *gatewayName) {
        WebClient shopper;
        AddToCart(shopper, FixtureStore::kEspresso, 2);
        return Pay(shopper, Checkout(shopper, 0, "x1"), gatewayName).status;
    };
    std::future<long> first = std::async(std::launch::async, buy, "gc");
    std::future<long> second = std::async(std::launch::async, buy, "ppec");
    EXPECT_EQ(first.get(), 200);
    EXPECT_EQ(second.get(), 200);
    EXPECT_EQ(StoreFiles("orders").size(), 2u);
    const std::string stock = WebClient().Get(Url("stocklogwlm.php?get&key=" + StockKey())).body;
    EXPECT_NE(stock.find("\n11\t5\t4\n"), std::string::npos) << stock;
}

// PHP running as another user than the account that published the store, with a data folder that
// user cannot make: checkout says what is wrong, on a plain page and in the server's error log.
TEST_F(ApacheStoreTest, CheckoutSaysWhatIsWrongWhereTheStoreCannotWriteItsData)
{
    WebClient shopper;
    AddToCart(shopper, FixtureStore::kEspresso, 1);
    const std::string data = root + "/vtdata";
    ASSERT_TRUE(std::filesystem::is_directory(data)) << data;
    std::filesystem::remove_all(data + "/store");
    ASSERT_EQ(chown(data.c_str(), 0, 0), 0);
    ASSERT_EQ(chmod(data.c_str(), 0755), 0);

    const WebClient::Reply page = shopper.Get(Url("cart.php?step=checkout&location=0&shipping=x1"));
    EXPECT_EQ(page.status, 503) << page.body;
    EXPECT_NE(page.body.find("its data folder cannot be written"), std::string::npos) << page.body;
    const std::string log = TempDir::Read(apache.ErrorLog());
    EXPECT_NE(log.find("cannot write " + data + "/store"), std::string::npos) << log;
    EXPECT_NE(log.find("PHP runs as"), std::string::npos) << log;
    EXPECT_TRUE(StoreFiles("orders").empty());
}

} // namespace
