#pragma once
// The store rules as the windows show them, held against what the road typed (RoadStore): the
// shop settings dialog page by page, the server profile, and the static page in the main window.
// A page's check expects the dialog open on that page; Open and Close go through the Web Shop
// menu and the dialog's buttons.
#include "road/Road.h"

#include <string>

class StoreRulesView
{
public:
    static const std::string Title;

    explicit StoreRulesView(Road &road) : m_road(road) {}

    // Opens the shop settings dialog with a Web Shop command ("Taxes...").
    void Open(const std::string &command);
    // Leaves it with OK or Cancel.
    void Close(bool ok);
    // Shows a tab of the Your Shop page ("General", "Inventory") with a click on it.
    void ShowShopTab(const std::string &tab);
    // Turns 2Checkout on in test mode with the road's account and key, on the Payment page.
    void TypePayment();

    void ExpectTaxes();
    void ExpectShipping();
    void ExpectServer();
    void ExpectShop();
    void ExpectTheme();
    void ExpectPayment();
    // The static page in the main window's pages view, which it leaves shown.
    void ExpectStaticPage();
    // Each page opened through its own command, checked and left with Cancel, then the static
    // page; the products are shown again after.
    void ExpectAll();

private:
    Road &m_road;
};
