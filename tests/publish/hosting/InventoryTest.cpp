// An inventory update on its own from a store on the user's server: the stock script's answer,
// canned by the HTTP server, read into the catalogue or refused.
#include "HostingSession.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/TraceLog.h"
#include "foundation/UndoRedoManager.h"
#include "publish/StockReply.h"
#include "publish/WLMNetManager.h"
#include "site/StockKey.h"
#include "support/CaseName.h"
#include "support/FakeCatalogueWindow.h"
#include "support/HttpServer.h"

#include <wx/filename.h>

#include <fstream>
#include <sstream>

namespace
{

// One row of the suite. The field what names the test and, through CaseName, the script's folder
// on the server. The field succeeds decides the units and the number of requests expected. Among
// the failures, count also tells two kinds apart: 150 for a reply that was refused, 20 for one
// that never came in whole.
struct InventoryCase
{
    std::string what;
    std::string reply; // the stock script's answer; none: 404
    bool succeeds;
    std::string step; // the last progress line
    int count;        // its step
};

// A file that cannot be opened gives an empty string, not a failure.
std::string ReadAll(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t Occurrences(const std::string &text, const std::string &what)
{
    size_t count = 0;
    // Moving on by one character counts overlapping matches too: "aa" is found twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// One server serves the whole suite, so its log grows from case to case, while the catalogue is
// made anew for each test. That relies on GetInstance building a new manager once TearDown has
// deleted the last.
class InventoryUpdate : public ::testing::TestWithParam<InventoryCase>
{
protected:
    static void SetUpTestSuite() { s_server = new HttpServer; }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        undo->Init();
        cm->Init();
        pm->Init();
        // The category comes first, as the product is added into category 1. Product 17 is the one
        // the replies name, and 5 is the stock it must keep when a reply is refused.
        ASSERT_EQ(cm->AddCategory(1, "Cups", -1), WL_OK);
        ProductRecord mug;
        mug.title = "Mug";
        mug.sku = "MUG";
        mug.mainheaderisset = true;
        mug.storeunits = 5;
        ASSERT_EQ(pm->AddProduct(1, 17, mug), WL_OK);
        window.calls.clear();
    }
    void TearDown() override
    {
        delete cm;
        delete pm;
        delete undo;
    }
    int Units()
    {
        ProductRecord mug;
        pm->GetProduct(1, 17, mug);
        return mug.storeunits;
    }
    // Runs an inventory update from the script at the case's folder until it ends.
    void Run(const std::string &folder)
    {
        WLMNetManager *manager = WLMNetManager::GetInstance();
        manager->DownloadStocks(wxString::FromUTF8(s_server->Url("files/" + folder + "/stocklogwlm.php?get")));
        // Pumps events while waiting, rather than only sleeping. An ASSERT in a helper leaves just
        // the helper: after a time-out the test's own checks still run.
        ASSERT_TRUE(PumpUntil([&] { return manager->GetPhase() == WLMNetManager::Finished; }, 30000));
    }

    static HttpServer *s_server;
    CUndoRedoManager *undo = CUndoRedoManager::GetInstance();
    CCategoriesManager *cm = CCategoriesManager::GetInstance();
    CProductManager *pm = CProductManager::GetInstance();
    FakeCatalogueWindow window;
};

HttpServer *InventoryUpdate::s_server = nullptr;

TEST_P(InventoryUpdate, WritesTheRemainingUnitsOrEndsWithoutPublishing)
{
    const std::string folder = CaseName(GetParam().what);
    if (!GetParam().reply.empty()) {
        wxFileName::Mkdir(wxString::FromUTF8(s_server->Root() + "/" + folder), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        std::ofstream(s_server->Root() + "/" + folder + "/stocklogwlm.php") << GetParam().reply;
    }
    // The log holds earlier cases too; its length now is where this case's part begins.
    const size_t logBefore = ReadAll(s_server->LogFile()).size();
    TempDir trace;
    ASSERT_EQ(TraceLog::Get()->Start("Wareloom", trace.File("trace.txt"), true, true), 0);
    Run(folder);
    // Stopped, not destroyed: the transfer engine's threads may still be tracing.
    TraceLog::Get()->Stop();
    WLMNetManager *manager = WLMNetManager::GetInstance();
    EXPECT_EQ(manager->LastRunSucceeded(), GetParam().succeeds);
    // The good reply has 5 in stock and 2 sold, leaving 3. A refused one changes nothing, even
    // where an earlier line was good, as in the case of a product given twice.
    EXPECT_EQ(Units(), GetParam().succeeds ? 3 : 5);
    // Ends the test when there is no such call, as back() on an empty vector is undefined.
    ASSERT_FALSE(window.Calls("StepGaugeBy ").empty());
    const wxString step = window.Calls("StepGaugeBy ").back();
    // A reply that the server gave and the program refused is not a failed connection.
    if (!GetParam().succeeds) {
        ASSERT_FALSE(window.Calls("SetGaugeMainMessage ").empty());
        // A count of 150 means the reply arrived and was refused. At 20 the download itself ended
        // badly, so the oversized reply and the missing script share the connection message.
        EXPECT_EQ(window.Calls("SetGaugeMainMessage ").back(),
                  GetParam().count == 150 ? "SetGaugeMainMessage The stock reply was refused"
                                          : "SetGaugeMainMessage Failed while trying to connect");
    }
    // Only the start is compared, so the case without a script can leave the reason open after the
    // common words.
    EXPECT_TRUE(step.StartsWith(wxString::Format("StepGaugeBy %d ", GetParam().count) + GetParam().step)) << step;
    EXPECT_EQ(window.Calls("EnableGaugeButtons ").back(), "EnableGaugeButtons 1 0");
    // An inventory update publishes nothing.
    EXPECT_TRUE(window.Calls("StepGauge Testing server status").empty());
    EXPECT_TRUE(window.Calls("SetGaugeMainMessage Upload").empty());

    // One request when the first answer serves; otherwise one more, and the key is in neither.
    const std::string log = ReadAll(s_server->LogFile()).substr(logBefore);
    const std::string key(StockKey(wxString()).utf8_str());
    // The text searched for stops at "?get", so a request with more parameters after it would
    // count as well.
    EXPECT_EQ(Occurrences(log, "GET /files/" + folder + "/stocklogwlm.php?get"), GetParam().succeeds ? 1u : 2u) << log;
    EXPECT_EQ(Occurrences(log, "key="), 0u) << log;
    // Looked for by value too, in case it were sent under another name than "key".
    EXPECT_EQ(Occurrences(log, key), 0u) << log;
    // The key is never shown or traced.
    for (const wxString &call : window.calls)
        EXPECT_FALSE(call.Contains(wxString::FromUTF8(key))) << call;
    const std::string traced = ReadAll(trace.File("trace.txt").utf8_string());
    // An empty trace would let the next check pass without showing anything.
    EXPECT_FALSE(traced.empty());
    EXPECT_EQ(traced.find(key), std::string::npos) << traced;
}

const char kFailed[] = "Could not update your store inventory: ";

INSTANTIATE_TEST_SUITE_P(
    Cases, InventoryUpdate,
    ::testing::Values(InventoryCase{"a sale", "productid\tstock\tsold\n17\t5\t2\n99\t1\t1\n", true,
                                    "Finished synchronizing inventory.", 150},
                      InventoryCase{"an html page", "<!DOCTYPE html><html><body>Shop</body></html>", false,
                                    kFailed + std::string("The stock reply does not begin with the line of column "
                                                          "names: it is not the stock script's answer."),
                                    150},
                      InventoryCase{"an html page naming productid first",
                                    "<html><body>productid stock sold</body></html>\n17\t0\t0\n", false,
                                    kFailed + std::string("The stock reply does not begin with the line of column "
                                                          "names: it is not the stock script's answer."),
                                    150},
                      InventoryCase{"a product given twice", "productid\tstock\tsold\n17\t5\t2\n17\t5\t0\n", false,
                                    kFailed + std::string("Line 3 of the stock reply names product 17 a second time: "
                                                          "17\t5\t0"),
                                    150},
                      InventoryCase{"a compressed reply", std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\xcb", 11),
                                    false,
                                    kFailed + std::string("The stock reply cannot be read: it is not text (it may be "
                                                          "compressed or binary)."),
                                    150},
                      InventoryCase{"a bad line", "productid\tstock\tsold\n17\tfive\t2\n", false,
                                    kFailed + std::string("Line 2 of the stock reply is not a product id, units in "
                                                          "stock and units sold: 17\tfive\t2"),
                                    150},
                      InventoryCase{"a negative sold count", "productid\tstock\tsold\n17\t5\t-1000\n", false,
                                    kFailed + std::string("Line 2 of the stock reply holds a count of units that no "
                                                          "store sells: 17\t5\t-1000"),
                                    150},
                      InventoryCase{"a reply too large",
                                    "productid\tstock\tsold\n" + std::string(StockReply::kMostBytes, '\n'), false,
                                    kFailed + std::string("The reply is too large: the server sent more than 16777216 "
                                                          "bytes."),
                                    20},
                      InventoryCase{"no script", "", false, kFailed, 20}),
    NameFromField<&InventoryCase::what>());

} // namespace
