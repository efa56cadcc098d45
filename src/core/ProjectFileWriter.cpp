// The project file: every shop setting as one element of "shop", in a fixed order, and the
// program's name and version in "application".
#include "core/ProjectManager.h"

#include "core/ProjectXml.h"

#include "foundation/ImageFit.h"
#include "foundation/KryptoXmlDoc.h"
#include "foundation/Money.h"
#include "foundation/ResultCodes.h"
#include "foundation/TextConversions.h"
#include "foundation/TraceReturn.h"
#include "foundation/VersionNumber.h"
#include "foundation/Vocabulary.h"
#include "settings/ConfigWLM.h"
#include "settings/UserSecretBox.h"

#include <wx/filename.h>

#include <algorithm>

namespace {

using namespace ProjectXml;

// Names written as attributes lose what would break the file or the generated pages' quoting.
wxString AttributeName(const wxString &name)
{
    // Names go through here only on their way into an attribute. Lookups in the record's maps keep
    // using the unchanged name, so a location stored as 5" North is found under that key and
    // written as 5 North.
    wxString out = RemoveInvalidXmlChars(name, false);
    out.Replace("\"", "");
    return out;
}

// Walks taxlocations and joins the other tables to each name: tax values by category, the tax on
// shipping, and the weight prices by method. The record is not const because a location lacking a
// tax on shipping gets one here, which changes the live settings.
void WriteLocations(ShopSettingsRecord &s, KryptoXmlNode *group)
{
    for (const wxString &location : s.taxlocations) {
        const auto taxes = s.taxvalues.find(location);
        // A listed location with no entry in taxvalues is left out whole, its shipping tax and
        // weight prices included; the others are still written.
        if (taxes == s.taxvalues.end()) {
            WL_TRACE_WRITE(3, "Couldn't find this location in data grid" + location);
            continue;
        }
        KryptoXmlNode *node = ElementWriter(group).Group("location");
        node->AddProperty("name", AttributeName(location));
        ElementWriter out(node);
        // In the list's order, which the reader takes the categories' order from; any other
        // category of the location after them.
        std::vector<std::pair<wxString, FixedDecimal>> rates;
        // First pass: the listed order decides, not the map's sorted one. With the list Standard,
        // Reduced and a map holding Books, Reduced, Standard, this pass gives Standard, Reduced
        // and the next one adds Books.
        for (const wxString &category : s.taxcategories) {
            const auto rate = taxes->second.find(category);
            if (rate != taxes->second.end())
                rates.emplace_back(*rate);
        }
        for (const auto &rate : taxes->second)
            if (std::find(s.taxcategories.begin(), s.taxcategories.end(), rate.first) == s.taxcategories.end())
                rates.emplace_back(rate);
        // Every rate the location holds is written once: the second pass takes only categories
        // that the first could not have met.
        for (const auto &[category, rate] : rates) {
            KryptoXmlNode *c = out.Group("category");
            c->AddProperty("name", AttributeName(category));
            ElementWriter(c).Decimal(rate);
        }
        // A location without a tax on shipping gets the zero rate, in the file and the record.
        auto shipping = s.shippingtax.try_emplace(location, FixedDecimal(0, 4)).first;
        // try_emplace hands back the entry already there when the location has one, so a rate the
        // user set is never overwritten by the zero.
        ElementWriter(out.Group("shippingtax")).Decimal(shipping->second);
        // The map runs from method to location to prices, so each location picks its own price row
        // out of every method. A method with no prices for this location, or with no ranges at
        // all, writes no element here.
        for (const auto &[method, byLocation] : s.weightprices) {
            const auto prices = byLocation.find(location);
            const auto ranges = s.weightranges.find(method);
            if (prices == byLocation.end() || ranges == s.weightranges.end())
                continue;
            KryptoXmlNode *m = out.Group("weightmethod");
            m->AddProperty("name", AttributeName(method));
            // Limits and prices are paired by position, and the shorter list ends the loop: five
            // ranges with three prices give three price elements, and neither vector is read past
            // its end.
            for (size_t i = 0; i < ranges->second.size() && i < prices->second.size(); ++i) {
                KryptoXmlNode *price = ElementWriter(m).Group("price");
                // The limit is split into its whole number and its count of decimals, so it can be
                // rebuilt exactly: GetValue 1050 with GetDecimals 2 becomes range 1050 and
                // rangedigits 2.
                price->AddProperty("range", Int64ToText(ranges->second[i].GetValue()));
                price->AddProperty("rangedigits", IntToText(ranges->second[i].GetDecimals()));
                ElementWriter(price).Decimal(prices->second[i]);
            }
        }
    }
}

// Adds one group for each payment service and answers whether every secret in them could be
// sealed. Plain texts and flags are written regardless; the answer only tells the caller whether
// the document may be used.
bool WritePayments(const ShopSettingsRecord &s, ElementWriter &shop)
{
    ElementWriter paypal(shop.Group("paypal"));
    paypal.Text("paypaluser", s.paypaluser);
    // The operator stops at the first failure, so paypalcredentials is not even tried once
    // paypalpassword has failed. The same holds for the services below: after one failure, no
    // later Secret call is made.
    bool sealed = paypal.Secret("paypalpassword", s.paypalpassword) &&
                  paypal.Secret("paypalcredentials", s.paypalcredentials);
    paypal.Flag("enable", s.paypalenable);
    paypal.Flag("giropay", s.giropay);

    ElementWriter wps(shop.Group("paypalwps"));
    wps.Text("account", s.paypalwpsaccount);
    sealed = sealed && wps.Secret("identity", s.paypalwpsidentity);
    wps.Flag("enable", s.paypalwpsenable);

    ElementWriter google(shop.Group("google"));
    google.Text("googleid", s.googleid);
    sealed = sealed && google.Secret("googlekey", s.googlekey);
    google.Flag("enable", s.googleenable);

    ElementWriter authorize(shop.Group("authorize"));
    authorize.Text("authorizeuser", s.authorizeuser);
    sealed = sealed && authorize.Secret("authorizekey", s.authorizekey);
    authorize.Flag("authorizetest", s.authorizetest);
    authorize.Flag("enable", s.authorizeenable);

    ElementWriter twoCheckout(shop.Group("twocheckout"));
    twoCheckout.Text("account2CO", s.account2CO);
    sealed = sealed && twoCheckout.Secret("secret2CO", s.secret2CO);
    twoCheckout.Flag("test2CO", s.test2CO);
    twoCheckout.Flag("enable", s.twocheckoutenable);

    ElementWriter worldPay(shop.Group("worldpay"));
    worldPay.Text("accountworldpay", s.accountworldpay);
    sealed = sealed && worldPay.Secret("passwordworldpay", s.passwordworldpay);
    worldPay.Flag("testworldpay", s.testworldpay);
    worldPay.Flag("enable", s.worldpayenable);
    return sealed;
}

// The logo's file name in the images folder: "logo." and the extension its picture type keeps.
wxString LogoFileName(const wxString &logoPath)
{
    // Lower case first, so that "Shop.PNG" gives "logo.png". An extension outside the three
    // listed, such as gif, and an empty path both give "logo.jpg".
    const wxString ext = wxFileName(logoPath).GetExt().Lower();
    return "logo." + (ext == "jpeg" || ext == "png" || ext == "bmp" ? ext : wxString("jpg"));
}

} // namespace

// Builds the whole document in memory from the live settings and hands it over only at the end. A
// failure before that point returns without having touched the project file. The order is: the
// logo picture, the document, the check on sealed secrets, the project file, then the record's
// logo path.
int ProjectManager::SaveProjectFile(const wxString &path, const wxString &imagesFolder, bool autoSave)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "ProjectManager::SaveProjectFile -> The Object is not initialized");
    // A reference to the live record and not a copy: the zero shipping rates added by
    // WriteLocations and the new logo path must land in m_current.
    ShopSettingsRecord &s = m_current;

    // The logo is copied into the images folder first; the record names the copy only once the
    // whole project file is written.
    wxString logoText, logoCopy;
    // Without a valid bitmap both texts stay empty: the header group is then written with no logo
    // element, and the record's logo path is left alone.
    if (s.logobitmap.IsOk()) {
        if (autoSave) {
            logoText = s.logo;
        } else {
            // LogoFileName settles the extension, so a logo loaded from "Shop.PNG" is stored as
            // "logo.png" in the images folder.
            wxString extension = wxFileName(LogoFileName(s.logo)).GetExt();
            const wxBitmapType type = ScaledPictureType(extension);
            logoCopy = wxFileName(imagesFolder, "logo", extension).GetFullPath();
            std::vector<char> bytes;
            if (!EncodePicture(s.logobitmap, type, bytes) || !WriteFile(logoCopy, bytes.data(), bytes.size()))
                WL_RETURN(WL_FAILED, "ProjectManager::SaveProjectFile() --> Failed when saving the logo");
            // The file names the logo relative to the project file's own folder and with forward
            // slashes. For "/shops/a.wlm" and "/shops/a_files/images/logo.png" the text is
            // "a_files/images/logo.png".
            wxFileName relative(logoCopy);
            relative.MakeRelativeTo(wxFileName(path).GetPath());
            logoText = relative.GetFullPath(wxPATH_UNIX);
        }
    }

    auto *root = new KryptoXmlNode(wxXML_ELEMENT_NODE, "root");
    KryptoXmlDoc doc;
    doc.SetRoot(root);
    ElementWriter application(ElementWriter(root).Group("application"));
    application.Text("name", ConfigWLM::AppName);
    application.Text("version", GetVersionText(true));
    ElementWriter shop(ElementWriter(root).Group("shop"));

    shop.Filtered("name", s.name);
    shop.Text("currency", CurrencyCode(s.currency));
    shop.Flag("showcurrencycode", s.showcurrencycode);
    shop.Text("currencysymbol", s.currencysymbol);
    shop.Flag("apachesecurity", s.apachesecurity);
    shop.Text("weightunit", WeightUnitText(s.weightunit));
    shop.Integer("weightmanual", s.weightmanual);
    shop.Flag("navigate_stayonpage", s.navigate_stayonpage);
    // The header group is made even when there is no logo to put in it.
    KryptoXmlNode *header = shop.Group("header");
    if (!logoText.empty())
        ElementWriter(header).Text("logo", logoText);
    shop.Integer("shoppageoption", s.shoppageoption);
    shop.Integer("shoppagelistitems", s.shoppagelistitems);
    // The category id is written only with the list choice 3; for other choices the element is
    // absent and the id in the record does not reach the file.
    if (s.shoppagelistitems == 3)
        shop.Integer("idcategoryitemlist", s.idcategoryitemlist);
    shop.Integer("shophomeonlyprodnumberlist", s.shophomeonlyprodnumberlist);
    shop.Flag("showhomecategorydetails", s.showhomecategorydetails);
    shop.Flag("showhomesubcategory", s.showhomesubcategory);
    shop.Flag("showhomeproducts", s.showhomeproducts);
    shop.Integer("showhomeproductlist", s.showhomeproductlist);
    shop.Integer("showhomenumberproductlist", s.showhomenumberproductlist);
    shop.Integer("categorypageoption", s.categorypageoption);
    shop.Flag("showcategorycategorydetails", s.showcategorycategorydetails);
    shop.Flag("showcategorysubcategory", s.showcategorysubcategory);
    shop.Flag("showcategoryproducts", s.showcategoryproducts);
    shop.Integer("showcategoryproductlist", s.showcategoryproductlist);
    shop.Integer("showcategorynumberproductlist", s.showcategorynumberproductlist);
    shop.Integer("homepageoption", s.homepageoption);
    shop.CData("website", s.website);
    shop.Flag("staticpageshome", s.staticpageshome);
    shop.Flag("subcatexpand", s.subcatexpand);
    shop.CData("headercontent", s.headercontent);
    shop.CData("footer", s.footer);
    shop.Flag("showcopyright", s.showcopyright);
    shop.Text("style", s.style);
    shop.Text("stylebasefolder", s.stylebasefolder);
    shop.Text("stylesubfolder", s.stylesubfolder);

    ElementWriter shipping(shop.Group("extrashippings"));
    shipping.Filtered("defaultname", s.defaultname);
    shipping.Amount("defaultshipamount", s.defaultshipamount);
    shipping.Amount("defaultshipprod", s.defaultshipprod);
    shipping.Amount("defaulthandprod", s.defaulthandprod);
    shipping.Flag("forceshipping", s.forceshipping);
    // One element for each method, in the record's order; an empty list leaves just the default
    // amounts in the group.
    for (const ExtraShippingMethod &extra : s.extrashippings) {
        ElementWriter method(shipping.Group("extrashipping"));
        method.Filtered("description", extra.description);
        method.Amount("amount", extra.amount);
        method.Integer("type", extra.type);
    }
    ElementWriter(shop.Group("hostingprovider")).Text("name", s.hostingprovider);
    WriteLocations(s, shop.Group("locations"));
    ElementWriter cards(shop.Group("creditcards"));
    // Only the ids of shown cards are stored. With cards 1, 2 and 4 of which 2 is hidden, the
    // group holds 1 and 4, and being absent is what marks a card as hidden.
    for (const auto &[id, card] : s.creditcards)
        if (card.shown)
            cards.Integer("card", id);
    // The selected page follows the catalogue's counters and selections.
    WriteCatalogueCounters(shop.Parent());

    shop.Filtered("serverloginuser", s.serverloginuser);
    // First of the secrets. The result is carried along to the single test before the file is
    // written, so the elements in between are added either way.
    bool sealed = shop.Secret("serverloginpassword", s.serverloginpassword);
    shop.Flag("usestocks", s.usestocks);
    shop.Filtered("stockemail", s.stockemail);
    shop.Filtered("stocksubject", s.stocksubject);
    shop.CData("lasturlstocks", s.lasturlstocks);
    shop.CData("stockshint", RemoveInvalidXmlChars(s.stockshint, false));
    shop.CData("stock_on_cart", BoolToOneZero(s.stock_on_cart));
    shop.CData("lasturltransactions", s.lasturltransactions);
    shop.Flag("usetransaction", s.usetransaction);
    shop.Filtered("transactionemail", s.transactionemail);
    shop.Filtered("transactionsubject", s.transactionsubject);
    shop.Flag("emailsystem", s.emailsystem);
    shop.Filtered("servermail", s.servermail);
    shop.Filtered("shopurl", s.shopurl);
    // WritePayments stands on the left so that it runs even when the server password failed; the
    // other way round, the operator would skip all payment groups.
    sealed = WritePayments(s, shop) && sealed;
    shop.Flag("iscatalog", s.iscatalog);
    shop.Flag("showaddcart", s.showaddcart);
    shop.Flag("cataloghtml", s.cataloghtml);
    shop.Flag("showprice", s.showprice);
    shop.Flag("is_nimbrel", s.is_nimbrel);
    shop.Text("nimbrel_user", s.nimbrel_user);
    shop.Integer("nimbrel_id", s.nimbrel_id);
    shop.Integer("serverselected", s.serverselected);
    shop.Filtered("serverpath", s.serverpath);

    // Tested before WriteDocument, so a document lacking a credential never replaces a project
    // file that still holds it.
    if (!sealed)
        WL_RETURN(WL_FAILED, "ProjectManager::SaveProjectFile() --> The credentials could not be protected");
    // The project file goes in last: until it does, the saved project is the old one.
    if (!WriteDocument(doc, path, true))
        WL_RETURN(WL_FAILED, "ProjectManager::SaveProjectFile() --> Failed when Saving the file docProject.Save()");
    // logoCopy is set only by a normal save with a bitmap, so an auto-save never redirects the
    // record's logo. The action may run after this method has returned: the path is therefore
    // captured by value, while s refers to the member m_current, which outlives the call. The
    // record gets the full path, the file the relative one.
    if (!logoCopy.empty())
        AfterSave([&s, logoCopy] { s.logo = logoCopy; });
    WL_RETURN(WL_OK, "");
}
