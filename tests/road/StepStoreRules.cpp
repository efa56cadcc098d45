// The store rules, typed through the Web Shop menu's dialogs: a tax location with a rate for the
// products and one for shipping, a weight-based shipping method with two ranges, the FTP server
// the shop goes to, the shop's address, its theme, 2Checkout in test mode, and a static page
// written in the page editor. Every dialog is read back once opened anew, and those this step
// types into before OK as well.
#include "road/Publishing.h"
#include "road/RoadSteps.h"
#include "road/StoreRulesView.h"
#include "support/ServerSuite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

const std::string &kSettings = StoreRulesView::Title;
// Ids of the tax rates dialog's rate fields and of the weight ranges dialog's bound fields and
// remove buttons.
constexpr int kFirstRate = 10100, kFirstBound = 11000, kFirstRemoveRange = 12000;
// The main window's notebook of page editors and the editor of the page shown.
constexpr int kPagesBook = 10049, kPageEditor = 1501;

std::string Id(int id)
{
    return "#" + std::to_string(id);
}

wxPoint Centre(const wxRect &rect)
{
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

// Types a name into a text entry dialog that a command opened, and closes it with Return.
void AnswerName(Road &road, const std::string &title, const std::string &name)
{
    road.WaitForWindow(title);
    road.FocusWindow(title);
    road.Type(name);
    road.Key("Return");
    road.WaitGone(title);
}

// A grid label opens the dialog of its axis: the last row's (" + Edit Location") or column's.
void ClickLastLabel(Road &road, const std::string &grid, bool row)
{
    const size_t count = road.Labels(kSettings, grid, row).size();
    road.FocusWindow(kSettings);
    road.Click(Centre(road.LabelRect(kSettings, grid, row, int(count) - 1)));
}

// Types into a grid cell of a location's row: one click opens its editor.
void TypeInLocationCell(Road &road, const std::string &grid, const std::string &location, int col,
                        const std::string &text)
{
    const std::vector<std::string> rows = road.Labels(kSettings, grid, true);
    const int row = int(std::find(rows.begin(), rows.end(), location) - rows.begin());
    road.FocusWindow(kSettings);
    road.Click(Centre(road.CellRect(kSettings, grid, row, col)));
    road.Key("ctrl+a");
    road.Type(text);
    road.Key("Return");
}

void TypeTaxes(Road &road)
{
    road.Click(kSettings, "=Edit Tax Rates");
    road.WaitForWindow("Tax Rates");
    road.Fill("Tax Rates", Id(kFirstRate), RoadStore::TaxRates[0]);
    road.Click("Tax Rates", "=Add More");
    road.Fill("Tax Rates", Id(kFirstRate + 1), RoadStore::TaxRates[1]);
    road.Click("Tax Rates", "=OK");
    road.WaitGone("Tax Rates");

    ClickLastLabel(road, "@TaxesGrid", true);
    road.WaitForWindow("Locations");
    road.Click("Locations", "?Add Location");
    AnswerName(road, "Enter Name", RoadStore::TaxLocation);
    const std::vector<std::string> locations = road.Items("Locations", "#10015");
    EXPECT_NE(std::find(locations.begin(), locations.end(), RoadStore::TaxLocation), locations.end());
    road.Click("Locations", "=OK");
    road.WaitGone("Locations");

    // The products' column, then the shipping column beside it.
    TypeInLocationCell(road, "@TaxesGrid", RoadStore::TaxLocation, 0, RoadStore::TaxRates[1]);
    TypeInLocationCell(road, "@TaxesGrid", RoadStore::TaxLocation, 2, RoadStore::TaxRates[0]);
    TypeInLocationCell(road, "@TaxesGrid", RoadStore::FirstLocation, 0, RoadStore::TaxRates[0]);
}

void TypeShipping(Road &road)
{
    road.Choose(kSettings, ">Shipping Calculations:", "Weight");
    // A notice on the weight unit comes with the choice.
    road.WaitForWindow("Warning");
    road.Click("Warning", "=OK");
    road.WaitGone("Warning");
    road.Click(kSettings, "?Add Shipping Method");
    AnswerName(road, "Add Shipping Method", RoadStore::ShippingMethod);

    ClickLastLabel(road, "@WeightShipGrid", false);
    road.WaitForWindow("Weight Ranges");
    // A new method comes with five ranges: the three in the middle go, and the first one ends at
    // the bound typed, so that the last, open one starts after it.
    for (int range = 1; range <= 3; ++range) {
        road.Click("Weight Ranges", Id(kFirstRemoveRange + range));
        road.WaitUntil([&] { return !road.Exists("Weight Ranges", Id(kFirstRemoveRange + range)); },
                       "the weight range to go");
    }
    road.Fill("Weight Ranges", Id(kFirstBound), RoadStore::FirstRangeBound);
    EXPECT_EQ(road.Find("Weight Ranges", Id(kFirstBound + 4)).value, "Unlimited");
    road.Click("Weight Ranges", "=OK");
    road.WaitGone("Weight Ranges");

    for (size_t range = 0; range < RoadStore::ShippingPrices.size(); ++range)
        TypeInLocationCell(road, "@WeightShipGrid", RoadStore::TaxLocation, int(range),
                           RoadStore::ShippingPrices[range]);
}

void TypeShop(Road &road, StoreRulesView &view)
{
    view.ShowShopTab("Inventory");
    // Tracking turns transaction logging on, whose back office needs a user and a password.
    road.Click(kSettings, "=Enable Inventory Tracking");
    road.Fill(kSettings, ">Your Shop URL:", RoadStore::ShopUrl);
    road.Fill(kSettings, ">Username:", RoadStore::BackOfficeUser);
    road.Fill(kSettings, ">Password:", RoadStore::BackOfficePassword);
}

// A static page added to the pages view's menu and written in its editor.
void WriteStaticPage(Road &road, StoreRulesView &view)
{
    road.Menu(RoadStore::MainTitle, "View/Switch View");
    road.WaitUntil([&] { return road.Find(RoadStore::MainTitle, Id(kPagesBook)).shown; }, "the pages view");
    // Shown is not yet drawn: the display maps the view's windows a moment later.
    road.ClickForWindow(RoadStore::MainTitle, "?Add Page", "Enter Name");
    AnswerName(road, "Enter Name", RoadStore::PageTitle);
    road.WaitUntil([&] { return road.Find(RoadStore::MainTitle, Id(kPagesBook)).value == RoadStore::PageTitle; },
                   "the new page's editor");
    road.Click(RoadStore::MainTitle, Id(kPageEditor));
    road.Type(RoadStore::PageText);
    // Expected: the page editor with the text, the page last in the menu's list.
    road.Screenshot("03-static-page");
    view.ExpectStaticPage();
    road.Menu(RoadStore::MainTitle, "View/Switch View");
    view.ExpectStaticPage();
    road.Menu(RoadStore::MainTitle, "View/Switch View");
}

// Types one page of the shop settings, checks it before OK and once the dialog is opened anew.
void SetPage(Road &road, StoreRulesView &view, const std::string &command, const std::function<void()> &type,
             void (StoreRulesView::*expect)(), const std::string &picture)
{
    SCOPED_TRACE(command);
    view.Open(command);
    type();
    (view.*expect)();
    road.Screenshot(picture);
    view.Close(true);
    view.Open(command);
    (view.*expect)();
    view.Close(false);
}

} // namespace

void SetStoreRules(Road &road)
{
    StoreRulesView view(road);
    // Expected: the tax table with the location's row holding both rates.
    SetPage(road, view, "Taxes...", [&] { TypeTaxes(road); }, &StoreRulesView::ExpectTaxes, "03-taxes");
    // Expected: the weight-based method's table, two ranges wide, with the location's prices.
    SetPage(road, view, "Shipping...", [&] { TypeShipping(road); }, &StoreRulesView::ExpectShipping, "03-shipping");
    // The FTP destination: its profile made in the servers dialog, as the publishing steps make it.
    Publishing::ChooseServer(road, RoadStore::FtpProfile, ServerSuite::Get().Ftp().Port());
    view.Open("Server...");
    view.ExpectServer();
    view.Close(false);
    // Expected: the Inventory tab with tracking on and the shop's address.
    SetPage(road, view, "Your Shop...", [&] { TypeShop(road, view); }, &StoreRulesView::ExpectShop, "03-shop");
    SetPage(road, view, "Themes...", [] {}, &StoreRulesView::ExpectTheme, "03-theme");
    // Expected: the 2Checkout panel, its key masked.
    SetPage(road, view, "Payment...", [&] { view.TypePayment(); }, &StoreRulesView::ExpectPayment, "03-payment");
    WriteStaticPage(road, view);
}
