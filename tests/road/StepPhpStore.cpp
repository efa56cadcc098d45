// The PHP store on the shop owner's own web server: Apache with PHP serves the folder the FTP
// account publishes to. The shop owner gives the shop's address where that server answers,
// features the described product and types its stock, and publishes; a shopper finds it on the
// store's front page and buys one through 2Checkout (a stand-in, the store's test mode pointed at
// it), and the program's inventory update brings the sale back: the units the store has left
// show one less. The published pages show the static page's text and the product's weight and
// stock, which the shop owner chose to show.
#include "road/ProductWalk.h"
#include "road/Publishing.h"
#include "road/RoadSteps.h"
#include "road/Shopper.h"
#include "road/StoreRulesView.h"

#include "support/ApacheServer.h"
#include "support/GatewayStandIn.h"
#include "support/ServerSuite.h"
#include "support/WebClient.h"

#include <gtest/gtest.h>
#include <wx/dir.h>

#include <unistd.h>

#include <algorithm>
#include <regex>

namespace {

const std::string &kMain = RoadStore::MainTitle;
// The detail view's box that features a product, its stock field and the units the store reported
// left beside it, and the tool bar with the inventory update.
const std::string kFeatureBox = "#10042";
const std::string kStockField = "#10010";
// The More Options page's boxes that show the weight and the units left on the product's page.
const std::string kShowWeight = "#10076";
const std::string kShowRemaining = "#10056";
// The product's properties book, whose third page (" SEO") holds its meta description.
const std::string kProperties = "#10019";
const std::string kSeoDescription = "#10068";
const std::string kDescribed = "Candles \"poured\" by hand & slowly";
const std::string kDescribedShown = "Candles &quot;poured&quot; by hand &amp; slowly";
const std::string kRemaining = "@StoreRemainingUnits";
const std::string kToolBar = "#97";
constexpr int kInventoryTool = 95;
const std::string kInventoryUpdated = "Your inventory has been updated successfully.";

// The stock typed for the product the shopper buys.
const std::string &SoldStock()
{
    const auto sold =
        std::find_if(RoadStore::Products.begin(), RoadStore::Products.end(),
                     [](const RoadStore::Product &product) { return product.title == RoadStore::Described; });
    return sold->stock;
}

// The shop's folder below the web server's root, as the shop's first address names it.
std::string ShopFolder()
{
    const std::string &url = RoadStore::ShopUrl;
    const size_t start = url.find('/', url.find("://") + 3) + 1;
    return url.substr(start, url.size() - start - 1);
}

// The shop's address where the web server answers, on the Inventory tab, which also keeps
// the inventory tracking that step 3 turned on.
void GiveShopAddress(Road &road, const std::string &address)
{
    StoreRulesView view(road);
    view.Open("Your Shop...");
    view.ShowShopTab("Inventory");
    EXPECT_EQ(road.Find(StoreRulesView::Title, "=Enable Inventory Tracking").value, "1");
    road.Fill(StoreRulesView::Title, ">Your Shop URL:", address);
    road.Screenshot("09-shop-address");
    view.Close(true);
}

// Features the described product, which puts it on the store's front page and its category's,
// types its stock, has its weight and stock shown and types its meta description.
void OfferProduct(Road &road, const std::string &stock)
{
    ProductWalk::To(road, RoadStore::Described);
    // Each page's command is off while its page shows.
    if (!road.Find(kMain, kFeatureBox).shown)
        road.Menu(kMain, "View/Basic Info");
    road.WaitUntil([&] { return road.Find(kMain, kFeatureBox).shown; }, "the box that features the product");
    if (road.Find(kMain, kFeatureBox).value != "1")
        road.Click(kMain, kFeatureBox);
    road.WaitUntil([&] { return road.Find(kMain, kFeatureBox).value == "1"; }, "the product to be featured");
    // The More Options page's fields are made when the page is first shown.
    if (!road.Exists(kMain, kStockField) || !road.Find(kMain, kStockField).shown)
        road.Menu(kMain, "View/More Options");
    road.WaitUntil([&] { return road.Find(kMain, kStockField).shown; }, "the stock field");
    road.Fill(kMain, kStockField, stock);
    for (const std::string &box : {kShowWeight, kShowRemaining}) {
        if (road.Find(kMain, box).value != "1")
            road.Click(kMain, box);
        road.WaitUntil([&] { return road.Find(kMain, box).value == "1"; }, "the box " + box + " to be ticked");
    }
    const wxRect seo = road.TabRect(kMain, kProperties, 2);
    road.Click(wxPoint(seo.x + seo.width / 2, seo.y + seo.height / 2));
    road.WaitUntil([&] { return road.Find(kMain, kSeoDescription).shown; }, "the product's SEO page");
    road.Fill(kMain, kSeoDescription, kDescribed);
    road.WaitUntil([&] { return road.Find(kMain, kSeoDescription).value == kDescribed; }, "the meta description");
}

// What the published pages show a visitor: the static page its text, the offered product its
// meta description, its weight and the units the store has of it.
void ExpectPublishedPages(const std::string &shop, const std::string &stock)
{
    WebClient browser;
    const std::string front = browser.Get(shop + "index.php").body;
    std::smatch link;
    ASSERT_TRUE(std::regex_search(front, link, std::regex("href=\"([^\"]+)\">" + RoadStore::PageTitle + "</a>")))
        << front;
    const WebClient::Reply page = browser.Get(shop + link[1].str());
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find(RoadStore::PageText), std::string::npos) << page.body;
    ASSERT_TRUE(std::regex_search(front, link,
                                  std::regex("href=\"(viewitem\\.php\\?id=[0-9]+)\">(?:(?!</a>).)*" + RoadStore::Described)))
        << front;
    const std::string product = browser.Get(shop + link[1].str()).body;
    EXPECT_TRUE(std::regex_search(product, std::regex("<p class=\"wl-weight\">Weight: 0\\.40*0 [a-z]+</p>"))) << product;
    EXPECT_NE(product.find("<p class=\"wl-stock\">In stock: " + stock + "</p>"), std::string::npos) << product;
    EXPECT_NE(product.find("<meta name=\"description\" content=\"" + kDescribedShown + "\"/>"), std::string::npos)
        << product;
}

// The units the store has left as the window shows them, once it shows that many.
void ExpectRemaining(Road &road, const std::string &units, const std::string &when)
{
    road.WaitUntil([&] { return road.Find(kMain, kRemaining).value == units; },
                   "the store's remaining units to show " + units + " " + when);
}

// The tool bar's inventory tool: on the bar, or, where the window is too narrow for it, in the
// menu of the tools out of view at the bar's end, through which the keys walk to it.
void ClickInventoryTool(Road &road)
{
    road.FocusWindow(kMain);
    int hidden = 0;
    for (const auto &[tool, rect] : road.Tools(kMain, kToolBar)) {
        if (tool == kInventoryTool && !rect.IsEmpty()) {
            road.Click(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
            return;
        }
        if (tool == kInventoryTool)
            break;
        hidden += rect.IsEmpty() ? 1 : 0;
    }
    const wxRect bar = road.Find(kMain, kToolBar).rect;
    road.ClickForPopup(wxPoint(bar.GetRight() - 12, bar.y + bar.height / 2));
    for (int down = 0; down <= hidden; ++down)
        road.Key("Down");
    road.Key("Return");
}

} // namespace

void SellThroughThePhpStore(Road &road)
{
    ServerSuite &servers = ServerSuite::Get();
    const RoadStore::ServerProfile &profile = RoadStore::FtpProfile;
    // The web server runs as the FTP account, as a host serves an account's own web folder: the
    // store's scripts write their orders and stock where the account publishes.
    ApacheServer apache(&servers.User());
    const std::string folder = servers.Home(profile.homeFolder);
    ASSERT_EQ(symlink(folder.c_str(), (apache.Root() + "/" + ShopFolder()).c_str()), 0);
    const std::string shop = apache.Url(ShopFolder() + "/");
    GatewayStandIn gateway;

    // The own server, not the hosting service, on the Server page.
    Publishing::ChooseServer(road, profile, servers.Ftp().Port());
    GiveShopAddress(road, shop);
    OfferProduct(road, SoldStock());
    road.Screenshot("09-stock-typed");
    // The store is served now: its sold items come in before the upload, without a question.
    EXPECT_EQ(Publishing::Publish(road, 300000, true), Publishing::Succeeded);
    Publishing::CloseProgress(road);
    ExpectRemaining(road, SoldStock(), "after the publication");

    // The operator of this test site points the store's gateways at the stand-in, which knows
    // the 2Checkout account the store was published with.
    gateway.TakeOver(folder);
    gateway.Configure("{\"store\": \"" + shop + "\", \"2co\": {\"sid\": \"" + RoadStore::TwoCheckoutAccount +
                      "\", \"secret\": \"" + RoadStore::TwoCheckoutKey + "\"}}");
    Shopper shopper(shop);
    // The web server takes a moment to see the store's new data, as a shopper sees on a reload.
    road.WaitUntil([&] { return shopper.Finds(RoadStore::Described); },
                   "the store to offer " + RoadStore::Described);
    ExpectPublishedPages(shop, SoldStock());
    shopper.AddToCart(RoadStore::Described);
    const WebClient::Reply paid =
        shopper.Pay(shopper.Checkout(RoadStore::TaxLocation, RoadStore::ShippingMethod), "2co");
    EXPECT_EQ(paid.status, 200) << paid.body;
    wxArrayString orders;
    if (wxDir::Exists(folder + "/vtdata/store/orders"))
        wxDir::GetAllFiles(folder + "/vtdata/store/orders", &orders, "*.php", wxDIR_FILES);
    EXPECT_EQ(orders.size(), 1u) << "the store recorded no order: " << gateway.Notifications();

    ClickInventoryTool(road);
    road.WaitForWindow(Publishing::ProgressTitle);
    EXPECT_EQ(Publishing::WaitForEnd(road, 60000, true), kInventoryUpdated);
    road.Screenshot("09-inventory-updated");
    Publishing::CloseProgress(road);
    ExpectRemaining(road, std::to_string(std::stoi(SoldStock()) - 1), "after the sale");
    // Expected: the described product's More Options page, its remaining units one less.
    road.Screenshot("09-one-sold");
}
