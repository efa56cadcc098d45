/*
 * Tells whether a page name is already taken by comparing its lower-case form with a fixed set and
 * then with two numbered patterns.
 */
#include "foundation/StoreFileNames.h"

#include <set>

namespace {
// "group12", "product11": the HTML page of a category or product, whichever exist now.
bool IsNumbered(const wxString &name, const char *prefix)
{
    // "group12" leaves "12" and matches; "group1a" does not, and a bare "group" leaves no digits
    // and is caught by the set instead. A name shorter than the prefix gives an empty rest.
    const wxString digits = name.Mid(wxStrlen(prefix));
    return name.StartsWith(prefix) && !digits.empty() && digits.find_first_not_of("0123456789") == wxString::npos;
}
} // namespace

bool StoreWritesFileName(const wxString &name)
{
    // Entries must be in lower case, since only the lowered name is looked up.
    static const std::set<wxString> names{
        "index", "home", "controller", "viewcategory", "viewitem", "category", "searchproducts", "cart",
        "pageincluder", "config.inc", "relayauthnet", "stocklogwlm", "transactionlog", "serviceans", "checkoutpp",
        "checkoutpps", "servicepp", "checkoutans", "checkoutgc", "servicegc", "relaygc", "checkout2co", "relay2co",
        "service2co", "checkoutwpay", "relaywpay", "servicewpay", "group", "product", "catpage", "staticpage",
        "cart_pp_1", "cart_pp_2", "cart_authnet_1", "paymentdetails", "paymentfinal", "cart.json", "data",
        "language.dat", "router", "ppdetail", "ppfinal", "search"};
    const wxString lower = name.Lower();
    return name.empty() || name == "." || name == ".." || names.count(lower) != 0 || IsNumbered(lower, "group")
           || IsNumbered(lower, "product");
}
