#pragma once
// A shopper's browser at the published PHP store: from the front page through the categories to
// a product by its title, into the cart, through the checkout's choices of location and shipping
// by their names, and on to the payment gateway the store sends them to. Each step reads the page
// the one before showed and follows its links and forms as a person does; a page that lacks what
// comes next throws a RoadError with the page.
#include "road/Road.h"
#include "support/WebClient.h"

#include <string>

class Shopper
{
public:
    // shopUrl: the store's address, ending in "/".
    explicit Shopper(const std::string &shopUrl) : m_shop(shopUrl) {}

    // Whether the front page or a category's page links to the product of that title.
    bool Finds(const std::string &title) { return !ProductPage(title).empty(); }
    // Puts one of the product of that title into the cart, with the first value of each of its
    // option lists.
    void AddToCart(const std::string &title);
    // Goes from the cart to the checkout and chooses the location and the shipping method there;
    // answers the page with the order's totals and a button for each gateway.
    std::string Checkout(const std::string &location, const std::string &shipping);
    // Pays with a gateway's button of that page ("2co"): the store hands the order to the
    // gateway, whose answer brings the shopper back; answers the page they end on.
    WebClient::Reply Pay(const std::string &checkoutPage, const std::string &gateway);

private:
    // A page of the store (its address relative to the store's), which must answer 200.
    std::string Open(const std::string &page);
    // The address of the product's page: the link that carries its title on the front page or a
    // category's page; empty when there is none.
    std::string ProductPage(const std::string &title);

    std::string m_shop;
    WebClient m_browser;
};
