/*
 * Drives the store by plain HTTP requests through one m_browser and picks links, choice values and
 * forms out of the returned HTML with regular expressions. AddToCart must come before Checkout,
 * which needs the cart page to offer its checkout link, and Pay works on the page Checkout
 * returned. Pages of the store go through Open, so an error page stops the step at once, while
 * form posts check their own status.
 */
#include "road/Shopper.h"

#include <regex>
#include <vector>

namespace {

// The value of the entry of a page's choice that shows that label.
std::string ChoiceValue(const std::string &page, const std::string &choice, const std::string &label)
{
    // The choice name goes into the pattern as it is, so it must hold no regex characters. The
    // lazy match stops at the first closing tag, which keeps later lists out.
    std::smatch list;
    if (!std::regex_search(page, list, std::regex("<select name=\"" + choice + "\"[^>]*>([\\s\\S]*?)</select>")))
        throw RoadError("no choice of " + choice + " on the page:\n" + page);
    static const std::regex entry("<option value=\"([^\"]*)\"[^>]*>([^<]*)</option>");
    // A named copy, because the iterator below keeps pointing into the string it walks.
    const std::string entries = list[1];
    for (std::sregex_iterator at(entries.begin(), entries.end(), entry), end; at != end; ++at)
        if ((*at)[2] == label)
            return (*at)[1];
    throw RoadError("no " + label + " among the choices of " + choice + ":\n" + entries);
}

} // namespace

std::string Shopper::Open(const std::string &page)
{
    const WebClient::Reply reply = m_browser.Get(m_shop + page);
    if (reply.status != 200)
        throw RoadError(m_shop + page + " answered " + std::to_string(reply.status) + ":\n" + reply.body);
    return reply.body;
}

std::string Shopper::ProductPage(const std::string &title)
{
    static const std::regex category(R"re(href="(viewcategory\.php\?id=\d+)")re");
    static const std::regex product(R"re(<a href="(viewitem\.php\?id=\d+)">([\s\S]*?)</a>)re");
    const std::string front = Open("index.php");
    std::vector<std::string> pages = {front};
    for (std::sregex_iterator at(front.begin(), front.end(), category), end; at != end; ++at)
        pages.push_back(Open((*at)[1]));
    // The front page is searched first, so its link wins over a category's. The title must fill an
    // element inside the link: "<b>Mug</b>" matches "Mug", but "<b>Mug large</b>" or bare link
    // text does not.
    for (const std::string &page : pages)
        for (std::sregex_iterator at(page.begin(), page.end(), product), end; at != end; ++at)
            if ((*at)[2].str().find(">" + title + "<") != std::string::npos)
                return (*at)[1];
    return "";
}

void Shopper::AddToCart(const std::string &title)
{
    const std::string form = "wl-add-to-cart";
    const std::string product = ProductPage(title);
    if (product.empty())
        throw RoadError("no page of the store links to " + title);
    const std::string page = Open(product);
    WebClient::Fields fields = WebClient::FormFields(page, form);
    fields["quantity"] = "1";
    // The option lists stand outside the form and belong to it; each shows its first value.
    static const std::regex list(R"re(<select name="(option\d+)" form="wl-add-to-cart">\s*<option value="([^"]*)")re");
    for (std::sregex_iterator at(page.begin(), page.end(), list), end; at != end; ++at)
        fields[(*at)[1]] = (*at)[2];
    const WebClient::Reply added = m_browser.Post(m_shop + WebClient::FormAction(page, form), fields);
    // Success is the redirect itself, so a page answered with 200 counts as a refusal.
    if (added.status != 303)
        throw RoadError("adding " + title + " to the cart answered " + std::to_string(added.status) + ":\n" +
                        added.body);
}

std::string Shopper::Checkout(const std::string &location, const std::string &shipping)
{
    const std::string checkout = "cart.php?step=checkout";
    const std::string cart = Open("cart.php");
    if (cart.find("href=\"" + checkout + "\"") == std::string::npos)
        throw RoadError("the cart offers no checkout:\n" + cart);
    // Each choice sends its form again, as its page's script does on a change.
    WebClient::Fields chosen = {{"step", "checkout"}};
    chosen["location"] = ChoiceValue(Open(checkout), "location", location);
    // The right side runs first, so this request carries the location but no shipping yet, and the
    // methods are read from the page for that location.
    chosen["shipping"] = ChoiceValue(Open("cart.php?" + WebClient::Encode(chosen)), "shipping", shipping);
    return Open("cart.php?" + WebClient::Encode(chosen));
}

WebClient::Reply Shopper::Pay(const std::string &checkoutPage, const std::string &gateway)
{
    // The gateway's name completes the form's name: "2co" gives "wl_pay_2co".
    const std::string button = "wl_pay_" + gateway;
    const WebClient::Reply handOff = m_browser.Post(m_shop + WebClient::FormAction(checkoutPage, button),
                                                    WebClient::FormFields(checkoutPage, button));
    if (handOff.status != 200)
        throw RoadError("the store did not hand the order to " + gateway + ":\n" + handOff.body);
    // The hand-off page sends its form to the gateway at once, as its script does in a browser.
    WebClient::Reply back = m_browser.Post(WebClient::FormAction(handOff.body, "wl_pay"),
                                           WebClient::FormFields(handOff.body, "wl_pay"));
    // One redirect is followed, to an address used as it stands, without m_shop. Other answers go
    // back unchecked, so the caller must look at the status.
    if (back.status == 302)
        back = m_browser.Get(back.Header("Location"));
    return back;
}
