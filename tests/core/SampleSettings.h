/*
 * Gives tests a filled ShopSettingsRecord and a way to compare the file it is saved to as text.
 * EveryFieldChanged sets fixed values in memory, the logo's path being the one value its caller
 * supplies. Masked reads a file already written and puts a star in place of the parts that vary,
 * so the rest can be compared character by character. The two functions share no state; the save
 * that lies between them is up to the caller.
 */
#pragma once
// A store's settings in which every member the project file writes differs from its default, and
// a project file read with what changes from run to run masked.
#include "support/TempDir.h"

#include "foundation/ShopSettingsRecord.h"

#include <wx/regex.h>

// A store in which every member the project file writes differs from its default.
inline ShopSettingsRecord EveryFieldChanged(const wxString &logoSource)
{
    ShopSettingsRecord s;
    s.name = "Sample";
    s.currency = 3;
    s.showcurrencycode = true;
    s.currencysymbol = "EUR";
    s.apachesecurity = true;
    s.weightunit = 0;
    s.weightmanual = 1;
    s.navigate_stayonpage = true;
    s.logo = logoSource;
    // The picture is made in memory, 4 wide and 3 high, so nothing is read from logoSource here.
    s.logobitmap = wxImage(4, 3);
    s.shoppageoption = 1;
    s.shoppagelistitems = 3;
    s.idcategoryitemlist = 7;
    s.shophomeonlyprodnumberlist = 9;
    // False is the changed value for these flags. If the default of a member changes, its value
    // here has to change too, or the record no longer differs there.
    s.showhomecategorydetails = s.showhomesubcategory = s.showhomeproducts = false;
    s.showhomeproductlist = 1;
    s.showhomenumberproductlist = 8;
    s.categorypageoption = 1;
    s.showcategorycategorydetails = s.showcategorysubcategory = s.showcategoryproducts = false;
    s.showcategoryproductlist = 2;
    s.showcategorynumberproductlist = 6;
    s.homepageoption = 2;
    // The &, < and > are markup in XML, so this address comes back whole only if they are escaped.
    s.website = "http://example.com/a?b=1&c=<2>";
    s.staticpageshome = s.subcatexpand = true;
    // The ]]> in the middle would end a CDATA section early, and the line break has to be kept as
    // well.
    s.headercontent = "<b>Welcome</b>\nline two ]]> still header";
    // XML 1.0 has no way to hold the character 1, while a tab is allowed. The escape ends before
    // the w because w is no hex digit; a letter from a to f there would be read as part of it.
    s.footer = "Footer \x01with a control\tand a tab";
    s.showcopyright = false;
    s.style = "Azur";
    s.stylebasefolder = "Pro Themes - 800px";
    s.stylesubfolder = "Blue";
    s.defaultname = "Courier";
    s.defaultshipamount = 5000000000LL; // beyond 32 bits
    s.defaultshipprod = 5;
    s.defaulthandprod = 42;
    s.forceshipping = true;
    s.extrashippings = {{"Express", 150, 1}, {"Gift wrap", 7, 3}, {"Insurance", 250, 4}};
    s.hostingprovider = "Acme Hosting";
    s.taxlocations = {"Ohio", "Texas"};
    s.taxcategories = {"Books", "Food", "None"};
    // The second number counts decimals: 72500 with 4 is 7.25 and 62500 is 6.25. The zero rate
    // closes the list.
    s.taxrates = {{72500, 4}, {62500, 4}, {0, 4}};
    s.taxvalues = {{"Ohio", {{"Books", {72500, 4}}, {"Food", {0, 4}}, {"None", {0, 4}}}},
                   {"Texas", {{"Books", {62500, 4}}, {"Food", {62500, 4}}, {"None", {0, 4}}}}};
    s.shippingtax = {{"Ohio", {10000, 4}}, {"Texas", {0, 4}}};
    // Ground has two ranges, so each location below has two prices: 5.00 and 9.00 for Ohio, 6.00
    // and 10.00 for Texas.
    s.weightranges = {{"Ground", {{1000, 3}, {-1, 3}}}};
    s.weightprices = {{"Ground", {{"Ohio", {{500, 2}, {900, 2}}}, {"Texas", {{600, 2}, {1000, 2}}}}}};
    s.creditcards[1].shown = s.creditcards[9].shown = true;
    s.serverloginuser = "admin";
    s.serverloginpassword = "server secret";
    s.usestocks = true;
    s.stockemail = "stock@example.com";
    s.stocksubject = "Stock low";
    s.lasturlstocks = "ftp://example.com:21/";
    s.stockshint = "0123456789abcdef0123456789abcdef";
    s.stock_on_cart = false;
    s.lasturltransactions = "ftp://example.com:21/";
    s.usetransaction = true;
    s.transactionemail = "sales@example.com";
    s.transactionsubject = "New order";
    s.emailsystem = true;
    s.servermail = "mail@example.com";
    s.shopurl = "http://example.com/shop/";
    s.paypaluser = "pp-user";
    s.paypalpassword = "pp-password";
    s.paypalcredentials = "pp-signature";
    s.paypalenable = true;
    s.giropay = true;
    s.paypalwpsaccount = "wps@example.com";
    s.paypalwpsidentity = "wps-token";
    s.paypalwpsenable = true;
    s.googleid = "g-id";
    s.googlekey = "g-key";
    s.googleenable = true;
    s.authorizeuser = "an-user";
    s.authorizekey = "an-key";
    s.authorizetest = s.authorizeenable = true;
    s.account2CO = "2co";
    s.secret2CO = "2co-secret";
    s.test2CO = s.twocheckoutenable = true;
    s.accountworldpay = "wp";
    s.passwordworldpay = "wp-password";
    s.testworldpay = s.worldpayenable = true;
    s.iscatalog = s.cataloghtml = true;
    s.showaddcart = s.showprice = false;
    s.is_nimbrel = false;
    s.nimbrel_user = "me@example.com";
    s.nimbrel_id = 12;
    s.serverselected = 4;
    s.serverpath = "/www/shop";
    return s;
}

// The file with what changes from run to run masked: the program's version and sealed secrets.
inline wxString Masked(const wxString &path)
{
    wxString text = wxString::FromUTF8(TempDir::Read(path));
    wxRegEx version("<version>[^<]*</version>");
    version.ReplaceAll(&text, "<version>*</version>");
    // The match runs to the first character outside the base64 alphabet, such as the < of the
    // closing tag. It needs at least one character after the prefix, so a bare prefix stays
    // visible.
    wxRegEx sealed("wlsec1:[A-Za-z0-9+/=]+");
    sealed.ReplaceAll(&text, "wlsec1:*");
    return text;
}
