// The program's own inventory update, through its transfer engine, against the server store's real
// stock script after a sale: a digest log-in, the sold units written into the catalogue, and no
// sale counted twice.
#include "CheckoutStore.h"

#include "catalogue/ProjectChangeCounter.h"
#include "publish/WLMNetManager.h"
#include "support/RunUntil.h"

#include <wx/app.h>

#include <functional>

namespace {


size_t Occurrences(const std::string &text, const std::string &what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

class InventoryDownloadTest : public CheckoutStoreTest
{
protected:
    void SetUp() override
    {
        CheckoutStoreTest::SetUp();
        ASSERT_TRUE(manager->Init());
    }
    void TearDown() override
    {
        manager->Done();
        delete manager;
        CheckoutStoreTest::TearDown();
    }

    // Runs an inventory update from the store's stock script until it ends; php -S's log lines of
    // the run.
    std::string Update()
    {
        const size_t mark = TempDir::Read(php->LogFile()).size();
        window.calls.clear();
        manager->DownloadStocks(wxString::FromUTF8(Url("stocklogwlm.php?get")));
        EXPECT_TRUE(PumpUntil([this] { return manager->GetPhase() == WLMNetManager::Finished; }, 30000));
        // The server may log the last request a moment after the program has read its reply.
        std::string log;
        PumpUntil([&] {
            log = TempDir::Read(php->LogFile()).substr(mark);
            return Occurrences(log, ScriptRequest()) >= 2;
        });
        return log;
    }

    // The script's request as php -S logs it, under the store's own address.
    std::string ScriptRequest() const { return "GET " + base.substr(base.find('/', 7)) + "stocklogwlm.php?get"; }

    int EspressoUnitsFromStore()
    {
        ProductRecord espresso;
        EXPECT_EQ(CProductManager::GetInstance()->GetProduct(FixtureStore::kCups, FixtureStore::kEspresso, espresso), 0);
        return espresso.storeunits;
    }

    WLMNetManager *manager = WLMNetManager::GetInstance();
};

TEST_F(InventoryDownloadTest, OneDigestLogInBringsTheSaleIntoTheCatalogue)
{
    WebClient shopper;
    AddToCart(shopper, FixtureStore::kEspresso, 2);
    Pay(shopper, Checkout(shopper, 0, "x1"), "2co");
    ASSERT_EQ(StoreFiles("orders").size(), 1u);

    const std::string log = Update();
    EXPECT_TRUE(manager->LastRunSucceeded());
    EXPECT_EQ(EspressoUnitsFromStore(), kEspressoStock - 2);
    ASSERT_FALSE(window.Calls("SetGaugeMainMessage ").empty());
    EXPECT_EQ(window.Calls("SetGaugeMainMessage ").back(),
              "SetGaugeMainMessage Your inventory has been updated successfully.");
    // The script refuses a request without the key: its one answer after the challenge is the
    // digest log-in as the stock user, and the key never went into the query.
    EXPECT_EQ(Occurrences(log, "[401]: " + ScriptRequest()), 1u) << log;
    EXPECT_EQ(Occurrences(log, "[200]: " + ScriptRequest()), 1u) << log;
    EXPECT_EQ(Occurrences(log, ScriptRequest()), 2u) << log;
    EXPECT_EQ(log.find("key="), std::string::npos) << log;
    for (const wxString &call : window.calls)
        EXPECT_FALSE(call.Contains(wxString::FromUTF8(StockKey()))) << call;

    // The store counted the sale in: the next update changes nothing.
    const unsigned long long changes = ProjectChangeCounter::Value();
    Update();
    EXPECT_TRUE(manager->LastRunSucceeded());
    EXPECT_EQ(EspressoUnitsFromStore(), kEspressoStock - 2);
    EXPECT_EQ(ProjectChangeCounter::Value(), changes);
}

} // namespace
