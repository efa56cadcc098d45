/*
 * Reads the shop settings dialog, its nested dialogs and the main window's pages view through
 * Road, and compares what they show with the RoadStore values typed earlier. The page checks need
 * the dialog already open on their page, so a caller pairs Open, a check and Close.
 * ExpectStaticPage works on the main window instead and needs no dialog. The same checks serve
 * before OK, after the dialog is opened anew and after the program restarts, because they read the
 * screen and keep no state of their own. Mismatches are reported through gtest expectations, so
 * one wrong value does not stop the values after it from being compared.
 */
#include "road/StoreRulesView.h"

#include "road/RoadSteps.h"
#include "support/ServerSuite.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Ids of the tax rates dialog's first rate field and of the server profiles dialog's fields.
constexpr int kFirstRate = 10100;
constexpr int kServerHost = 10180, kServerUser = 10181, kServerPort = 10186, kServerList = 10176;
// The main window's notebook of page editors, its list of pages and the editor of the page shown.
constexpr int kPagesBook = 10049, kPagesList = 10054, kPageEditor = 1501;

// Splits at tabs and keeps empty cells: "5 %\t\t7 %" gives "5 %", "" and "7 %".
std::vector<std::string> Cells(const std::string &row)
{
    // Starting with one empty cell gives back() something to append to; an empty row therefore
    // yields one empty cell, not none.
    std::vector<std::string> cells(1);
    for (const char c : row) {
        if (c == '\t')
            cells.emplace_back();
        else
            cells.back() += c;
    }
    return cells;
}

// The cells of a grid's row whose label is the location's.
std::vector<std::string> LocationRow(Road &road, const std::string &grid, const std::string &location)
{
    const std::vector<std::string> rows = road.Labels(StoreRulesView::Title, grid, true);
    const auto found = std::find(rows.begin(), rows.end(), location);
    // An unknown location gives no cells at all, which differs from a row whose cells are all
    // empty.
    if (found == rows.end())
        return {};
    // Labels and entries both come in row order, so the label's position picks the row.
    return Cells(road.Items(StoreRulesView::Title, grid)[size_t(found - rows.begin())]);
}

std::string Id(int id)
{
    return "#" + std::to_string(id);
}

} // namespace

// The dialog has this one title whichever command opened it, so Close and the checks need not know
// the page.
const std::string StoreRulesView::Title = "Shop Settings";

void StoreRulesView::Open(const std::string &command)
{
    // The probe queues a menu command and answers before it runs, hence the wait for the window.
    m_road.Menu(RoadStore::MainTitle, "Web Shop/" + command);
    m_road.WaitForWindow(Title);
}

void StoreRulesView::TypePayment()
{
    // The provider comes first, since the list decides which gateway's panel shows. The two clicks
    // below toggle their marks, so both must be off beforehand.
    m_road.Choose(Title, ">Payment Provider:", "2Checkout");
    m_road.Click(Title, "=Use 2Checkout");
    m_road.Click(Title, "=Test mode");
    m_road.Fill(Title, ">Vendor Account Number:", RoadStore::TwoCheckoutAccount);
    m_road.Fill(Title, ">Secret Key:", RoadStore::TwoCheckoutKey);
}

void StoreRulesView::Close(bool ok)
{
    m_road.Click(Title, ok ? "=OK" : "=Cancel");
    // Without this wait, an Open that follows at once could take the closing dialog for the new
    // one, as both have the same title.
    m_road.WaitGone(Title);
}

void StoreRulesView::ShowShopTab(const std::string &tab)
{
    const std::vector<std::string> tabs = m_road.Items(Title, "wxNotebook:0");
    // The tab's place in the list is its page number. A name not in the list gives the list's
    // size, for which the probe reports an error instead of a place.
    const int page = int(std::find(tabs.begin(), tabs.end(), tab) - tabs.begin());
    const wxRect place = m_road.TabRect(Title, "wxNotebook:0", page);
    m_road.FocusWindow(Title);
    m_road.Click(wxPoint(place.x + place.width / 2, place.y + place.height / 2));
    // A note book's value is the text of its selected page, so the fields are read only after the
    // click has taken effect.
    m_road.WaitUntil([&] { return m_road.Find(Title, "wxNotebook:0").value == tab; }, "the tab " + tab);
}

void StoreRulesView::ExpectTaxes()
{
    const std::vector<std::string> rates = {RoadStore::TaxRates[0] + " %", RoadStore::TaxRates[1] + " %"};
    // TypeTaxes puts the second rate in column 0 (products) and the first in column 2 (shipping).
    // The crossed order reveals swapped columns, and the other two cells must stay empty.
    EXPECT_EQ(LocationRow(m_road, "@TaxesGrid", RoadStore::TaxLocation),
              (std::vector<std::string>{rates[1], "", rates[0], ""}));
    EXPECT_EQ(LocationRow(m_road, "@TaxesGrid", RoadStore::FirstLocation).at(0), rates[0]);
    m_road.Click(Title, "=Edit Tax Rates");
    m_road.WaitForWindow("Tax Rates");
    EXPECT_EQ(m_road.Find("Tax Rates", Id(kFirstRate)).value, RoadStore::TaxRates[0]);
    EXPECT_EQ(m_road.Find("Tax Rates", Id(kFirstRate + 1)).value, RoadStore::TaxRates[1]);
    // Rate fields have consecutive ids from 10100, so two rates means that 10102 does not exist.
    EXPECT_FALSE(m_road.Exists("Tax Rates", Id(kFirstRate + 2))) << "more than the two rates";
    m_road.Click("Tax Rates", "=Cancel");
    m_road.WaitGone("Tax Rates");
}

void StoreRulesView::ExpectShipping()
{
    EXPECT_EQ(m_road.Find(Title, ">Shipping Calculations:").value, "Weight");
    EXPECT_EQ(m_road.Find(Title, ">Shipping Method:").value, RoadStore::ShippingMethod);
    std::vector<std::string> ranges = m_road.Labels(Title, "@WeightShipGrid", false);
    ranges.pop_back(); // the column that edits the ranges
    EXPECT_EQ(ranges, RoadStore::WeightRanges);
    // The row also has a cell under the range-editing column, dropped below to leave one price per
    // range. A missing row stays empty and fails the comparison.
    std::vector<std::string> prices = LocationRow(m_road, "@WeightShipGrid", RoadStore::TaxLocation);
    if (!prices.empty())
        prices.pop_back();
    EXPECT_EQ(prices, RoadStore::ShippingPrices);
}

void StoreRulesView::ExpectServer()
{
    EXPECT_EQ(m_road.Find(Title, "= FTP Account").value, "1");
    const RoadStore::ServerProfile &profile = RoadStore::FtpProfile;
    EXPECT_EQ(m_road.Find(Title, ">Server:").value, profile.nickname);
    // Shown as the path on the server.
    EXPECT_EQ(m_road.Find(Title, ">Remote Folder:").value, "/" + profile.folder + "/");
    m_road.Click(Title, "=Add / Edit");
    m_road.WaitForWindow("My Servers");
    ServerSuite &servers = ServerSuite::Get();
    const std::vector<std::string> profiles = m_road.Items("My Servers", Id(kServerList));
    EXPECT_NE(std::find(profiles.begin(), profiles.end(), profile.nickname), profiles.end());
    // No profile is selected here first: the dialog is expected to open with the shop's server
    // already in its fields.
    EXPECT_EQ(m_road.Find("My Servers", Id(kServerHost)).value, "127.0.0.1");
    EXPECT_EQ(m_road.Find("My Servers", Id(kServerUser)).value, servers.User().Name());
    EXPECT_EQ(m_road.Find("My Servers", Id(kServerPort)).value, std::to_string(servers.Ftp().Port()));
    m_road.Click("My Servers", "=Cancel");
    m_road.WaitGone("My Servers");
}

void StoreRulesView::ExpectShop()
{
    ShowShopTab("General");
    EXPECT_EQ(m_road.Find(Title, ">Shop Name:").value, RoadStore::Name);
    ShowShopTab("Inventory");
    EXPECT_EQ(m_road.Find(Title, "=Enable Inventory Tracking").value, "1");
    EXPECT_EQ(m_road.Find(Title, ">Your Shop URL:").value, RoadStore::ShopUrl);
    // TypeShop never clicks this mark; turning inventory tracking on is expected to have set it.
    EXPECT_EQ(m_road.Find(Title, "=Use transaction logging").value, "1");
    EXPECT_EQ(m_road.Find(Title, ">Username:").value, RoadStore::BackOfficeUser);
    EXPECT_EQ(m_road.Find(Title, ">Password:").value, RoadStore::BackOfficePassword);
}

void StoreRulesView::ExpectTheme()
{
    // A tree's value is the text of its selected entry.
    EXPECT_EQ(m_road.Find(Title, "wxTreeCtrl:0").value, RoadStore::Theme);
}

void StoreRulesView::ExpectPayment()
{
    // The list only chooses the gateway whose panel shows.
    if (m_road.Find(Title, ">Payment Provider:").value != "2Checkout")
        m_road.Choose(Title, ">Payment Provider:", "2Checkout");
    EXPECT_EQ(m_road.Find(Title, "=Use 2Checkout").value, "1");
    EXPECT_EQ(m_road.Find(Title, "=Test mode").value, "1");
    EXPECT_EQ(m_road.Find(Title, ">Vendor Account Number:").value, RoadStore::TwoCheckoutAccount);
    // Read, not shown: the field masks it.
    EXPECT_EQ(m_road.Find(Title, ">Secret Key:").value, RoadStore::TwoCheckoutKey);
}

void StoreRulesView::ExpectStaticPage()
{
    const std::string &window = RoadStore::MainTitle;
    // Switch View toggles between products and pages, so choosing it while the pages show would
    // hide them.
    if (!m_road.Find(window, Id(kPagesBook)).shown)
        m_road.Menu(window, "View/Switch View");
    m_road.WaitUntil([&] { return m_road.Find(window, Id(kPagesBook)).shown; }, "the pages view");
    const std::vector<std::string> pages = m_road.Items(window, Id(kPagesList));
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back(), RoadStore::PageTitle);
    // The last entry of the menu's list, chosen with the keyboard, shows its page's editor.
    m_road.Click(window, Id(kPagesList));
    m_road.Key("End");
    // Editors are found by id, so reading before the note book has changed page could return
    // another page's text.
    m_road.WaitUntil([&] { return m_road.Find(window, Id(kPagesBook)).value == RoadStore::PageTitle; },
                     "the page's editor");
    EXPECT_EQ(m_road.Find(window, Id(kPageEditor)).value, RoadStore::PageText);
}

void StoreRulesView::ExpectAll()
{
    const std::pair<const char *, void (StoreRulesView::*)()> pages[] = {
        {"Taxes...", &StoreRulesView::ExpectTaxes},   {"Shipping...", &StoreRulesView::ExpectShipping},
        {"Server...", &StoreRulesView::ExpectServer}, {"Your Shop...", &StoreRulesView::ExpectShop},
        {"Themes...", &StoreRulesView::ExpectTheme},  {"Payment...", &StoreRulesView::ExpectPayment},
    };
    for (const auto &[command, expect] : pages) {
        // Adds the command to failure messages, which tells the pages apart inside the loop.
        SCOPED_TRACE(command);
        Open(command);
        (this->*expect)();
        // Cancel, so that checking leaves the settings as they were.
        Close(false);
    }
    ExpectStaticPage();
    // ExpectStaticPage leaves the pages view shown; this toggle brings back the products.
    m_road.Menu(RoadStore::MainTitle, "View/Switch View");
}
