/*
 * Fills a new store's settings with working defaults and decides when two sets of settings count
 * as equal. The constructor builds the tax, shipping, card and grid tables, using the two fill
 * functions for the weight limits and their prices. Comparison rests on three field lists:
 * operator== joins the first two, and SameStoredSettings adds the third and the logo's size. A
 * field named in none of them, such as pageextension, can differ without either comparison
 * noticing, so a new field needs a place in the right list.
 */
#include "foundation/ShopSettingsRecord.h"

#include <wx/intl.h>

#include <tuple>

void FillDefaultWeightRanges(std::vector<FixedDecimal> &ranges)
{
    // Whatever the caller's vector held is replaced, not added to.
    ranges.clear();
    // Each limit is a count of thousandths, so 1500 stands for 1.500; the open range comes last.
    for (int64_t limit : {500, 1000, 1500, 2000, -1})
        ranges.emplace_back(limit, 3);
}

void FillDefaultLocationRates(std::vector<FixedDecimal> &prices)
{
    // Five prices pair by position with the five limits above, so the two counts have to change
    // together.
    prices.assign(5, FixedDecimal(0, 2));
}

// The names used as map keys are translated when the record is built, so records built under
// different interface languages have different keys and compare unequal.
ShopSettingsRecord::ShopSettingsRecord() : hostingprovider(_("Other"))
{
    const wxString international = _("International"), none = _("None"), merchandise = _("Merchandise");
    const wxString normalShipping = _("Normal Shipping");

    taxlocations.push_back(international);
    taxvalues[international][none] = FixedDecimal(0, 4);
    taxvalues[international][merchandise] = FixedDecimal(0, 4);
    taxcategories = {merchandise, none};
    taxrates.emplace_back(0, 4);
    shippingtax[international] = FixedDecimal(0, 4);
    defaulttaxcategory = none;
    extrashippings.resize(3);
    defaultname = normalShipping;
    FillDefaultWeightRanges(weightranges[normalShipping]);
    FillDefaultLocationRates(weightprices[normalShipping][international]);

    const char *const cards[] = {"Visa", "MasterCard", "AmericanExpress", "Discover", "DinnersClub",
                                 "JCB",  "echeck",     "Maestro",         "Debit",    "PayPal"};
    // Keys run from 0 to 9 in the order of the names; key 0 gets ccdata/images/Visa.png, not
    // shown. The bound must match the array's length.
    for (int i = 0; i < 10; ++i)
        creditcards[i] = CardLogo{wxString::Format("ccdata/images/%s.png", cards[i]), false};

    // The order of the codes is kept and counts in operator==, so the same codes rearranged are a
    // change.
    gridfieldsets[_("All")] = {0,  1,  4,  5,  8,  9,  10, 6,  7,  11, 12, 20, 21, 22, 23, 24, 25, 2,  3,
                               13, 14, 15, 16, 17, 18, 19, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37};
    gridfieldsets[_("Information")] = {0, 1, 4, 5, 8, 9, 10, 6, 7, 11, 12, 2, 3};
    gridfieldsets[_("Pricing")] = {0, 13, 14, 15, 16, 17, 18, 19};
    gridfieldsets[_("Quantity")] = {0, 26, 27, 28, 29, 30, 31, 32};
    gridfieldsets[_("Images")] = {0, 33, 34, 35, 36, 37};
    gridfieldsets[_("Options")] = {0, 20, 21, 22, 23, 24, 25};
}

namespace {
// The fields that record the user's choices; the others (display counts the generator derives,
// caches, the publishing destination) do not make a project count as changed.
auto Compared(const ShopSettingsRecord &r)
{
    // The tuple holds references, so nothing is copied and it must not outlive the record.
    return std::tie(r.name, r.currency, r.showcurrencycode, r.logo, r.headercontent, r.footer, r.showcopyright,
                    r.style, r.stylebasefolder, r.stylesubfolder, r.weightunit, r.hostingprovider,
                    r.shoppageoption, r.shoppagelistitems, r.idcategoryitemlist, r.homepageoption, r.website,
                    r.staticpageshome, r.subcatexpand, r.taxvalues, r.shippingtax, r.defaulttaxcategory,
                    r.extrashippings, r.defaultname, r.defaultshipprod, r.defaulthandprod, r.defaultshipamount,
                    r.forceshipping, r.weightmanual, r.weightprices, r.weightranges, r.creditcards,
                    r.navigate_stayonpage, r.serverloginuser, r.serverloginpassword, r.usetransaction,
                    r.transactionemail, r.transactionsubject, r.usestocks, r.stockemail, r.stocksubject,
                    r.servermail, r.shopurl, r.emailsystem, r.gridfieldsets, r.gridfieldset);
}

auto ComparedPayment(const ShopSettingsRecord &r)
{
    return std::tie(r.paypaluser, r.paypalpassword, r.paypalcredentials, r.giropay, r.paypalenable,
                    r.paypalwpsaccount, r.paypalwpsidentity, r.paypalwpsenable, r.googleid, r.googlekey,
                    r.googleenable, r.authorizeuser, r.authorizekey, r.authorizetest, r.authorizeenable,
                    r.account2CO, r.secret2CO, r.test2CO, r.twocheckoutenable, r.accountworldpay,
                    r.passwordworldpay, r.testworldpay, r.worldpayenable, r.iscatalog, r.cataloghtml,
                    r.showaddcart, r.showprice);
}
}

bool ShopSettingsRecord::operator==(const ShopSettingsRecord &other) const
{
    return Compared(*this) == Compared(other) && ComparedPayment(*this) == ComparedPayment(other);
}

namespace {
// What operator== leaves out yet the project file keeps.
auto Uncompared(const ShopSettingsRecord &r)
{
    // Changing only currencysymbol leaves operator== true but makes SameStoredSettings false.
    return std::tie(r.currencysymbol, r.apachesecurity, r.shophomeonlyprodnumberlist, r.showhomecategorydetails,
                    r.showhomesubcategory, r.showhomeproducts, r.showhomeproductlist, r.showhomenumberproductlist,
                    r.categorypageoption, r.showcategorycategorydetails, r.showcategorysubcategory,
                    r.showcategoryproducts, r.showcategoryproductlist, r.showcategorynumberproductlist,
                    r.taxlocations, r.taxcategories, r.taxrates, r.stock_on_cart, r.lasturlstocks,
                    r.lasturltransactions, r.stockshint, r.is_nimbrel, r.nimbrel_user, r.nimbrel_id,
                    r.serverselected, r.serverpath);
}

wxSize LogoSize(const wxImage &logo)
{
    // A record without a picture gives 0 by 0, so two such records match, and GetSize is not asked
    // of an invalid image.
    return logo.IsOk() ? logo.GetSize() : wxSize();
}
}

bool SameStoredSettings(const ShopSettingsRecord &a, const ShopSettingsRecord &b)
{
    return a == b && Uncompared(a) == Uncompared(b) && LogoSize(a.logobitmap) == LogoSize(b.logobitmap);
}
