// "shop.xml": the store's settings as the page generators read them: texts escaped for the pages
// or scripts that carry them, flags as elements present or absent, amounts as hundredths, tax and
// weight-shipping tables per location and the values of the moment (time, version, stock key).
// Gateway credentials, the store login and the stock key are never traced.
#include "site/WebManager.h"

#include "core/ProjectManager.h"
#include "foundation/DataArchive.h"
#include "foundation/ImageFit.h"
#include "foundation/LanguageManager.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "foundation/VersionNumber.h"
#include "foundation/Vocabulary.h"
#include "settings/ConfigWLM.h"
#include "settings/NimbrelAccountRecord.h"
#include "site/LinkAddress.h"
#include "site/PasswordHash.h"
#include "site/StockKey.h"
#include "site/StoreClock.h"
#include "site/StoreXml.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include <utility>

using namespace StoreXml;

namespace {

// Builds the "shop" element in memory from the settings in m_project and writes it to shop.xml in
// the XML folder in one save at the end. SaveShopFile adds the simple values itself and passes the
// same element to helpers that add the gateways, locations, logo, display options, extra shipping
// methods and services. Many values depend on m_nMode, because the same text is escaped or linked
// differently for HTML pages, an own server or the hosted store. Besides the XML, only the logo
// step writes a file, an image in the images folder.
const char kNoWebsite[] = "http://";

// Takes its argument by value because wxString's Trim changes the string in place; the right end
// goes first, then the left.
wxString Trimmed(wxString text)
{
    return text.Trim(true).Trim(false);
}

// Adds a child element named by the key and writes the decimal into it, for values that need an
// element of their own.
void Decimal(ElementWriter &writer, const wxString &key, const FixedDecimal &value)
{
    ElementWriter(writer.Group(key)).Decimal(value);
}

// Falls back to "en" for every language other than the two tested, and also when there is no
// language manager.
wxString LanguageCode()
{
    wxString language;
    if (CLanguageManager *languages = CLanguageManager::GetInstance())
        languages->GetCurrentLanguage(language);
    if (language == "German")
        return "de";
    if (language == "Spanish")
        return "es";
    return "en";
}

} // namespace

// Nothing reaches the disk before the final Save, so a return before it leaves an existing
// shop.xml as it was.
int WebManager::SaveShopFile()
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::SaveShopFile -> The Object is not initialized");
    const ShopSettingsRecord &s = m_project;
    KryptoXmlDoc doc;
    KryptoXmlNode *root = NewRoot(doc);
    auto *shopNode = new KryptoXmlNode(wxXML_ELEMENT_NODE, "shop");
    ElementWriter shop(shopNode);

    const wxDateTime now = StoreClock::Now();
    // A catalogue of plain HTML gets no readable timestamp; "%c" gives the date and time in the
    // locale's own form.
    if (!s.cataloghtml)
        shop.Text("timestamp", now.Format("%c"));
    // Seconds since the start of 1970. The cast makes the argument match "%lld" whatever the width
    // of the tick type.
    shop.Text("datesync", wxString::Format("%lld", (long long)now.GetTicks()));
    shop.Text("wlmversion", GetVersionText(false));
    shop.CData("name", Escaped(s.name));
    shop.Text("currency", CurrencyCode(s.currency));
    // With showcurrencycode set, the symbol typed in the settings is used and has to be escaped;
    // otherwise the symbol follows from the currency itself.
    shop.CData("currencysymbol", s.showcurrencycode ? EscapeHtmlEntities(s.currencysymbol) : CurrencySymbol(s.currency));
    shop.Text("lang", LanguageCode());
    FlagIfSet(shop, "navigate_stayonpage", s.navigate_stayonpage);
    WriteGateways(shopNode);
    WriteLocations(shopNode);
    // Any value other than 0 selects calculation by weight, and 0 selects "manual", which is the
    // reverse of what the setting's name suggests.
    shop.Text("shipping_calcmethod", s.weightmanual != 0 ? "weight" : "manual");
    // Fails only when the theme names a logo but has no path to take it from; the run then ends
    // before shop.xml is saved.
    if (WriteLogo(shop.Group("header")) != WL_OK)
        WL_RETURN(WL_FAILED, "Couldn't get the path for the styles");
    WriteDisplayOptions(shopNode);
    WriteExtraShippings(shopNode);
    ElementWriter(shop.Group("hostingprovider")).Text("name", s.hostingprovider);
    ElementWriter cards(shop.Group("creditcards"));
    // Cards that are not shown leave no trace in the file, and the map's key is not written
    // either.
    for (const auto &[number, card] : s.creditcards)
        if (card.shown)
            cards.Text("card", card.path);
    // The year sits in a span of its own, and only the store name is escaped, since the rest is
    // markup meant to stay markup. With the notice switched off a non-breaking space takes its
    // place, so the element still has content.
    const wxString copyright =
        s.showcopyright ? "Copyright &#169; <span class=\"wls_branding_year\">" +
                              wxString::Format("%d", now.GetYear()) + "</span> " + Escaped(s.name)
                        : wxString("&nbsp;");
    shop.CData("copyright", EscapeScriptString(m_nMode, copyright));
    // Both settings must match: the list choice counts only while the shop page option is 1.
    FlagIfSet(shop, "showcategoriesname", s.shoppageoption == 1 && s.shoppagelistcategories == 2);
    shop.Text("is_pro", "1");
    WriteStoreServices(shopNode);
    // The result can be ignored: its one failure is a missing initialisation, which was checked at
    // the top.
    SaveProjectHrefs(shopNode);
    root->AddChild(shopNode);
    if (!Save(doc, m_paths.xml, "shop.xml"))
        WL_RETURN(WL_FAILED, "WebManager::SaveShopFile() --> Failed when saving the document docProject.Save() ");
    WL_RETURN(WL_OK, "");
}

// The targets carry no extension. They match the names "index" and "cart" that
// GenerateServerTemplates gives to the shop home and cart templates, so a rename has to be made in
// both places.
int WebManager::SaveProjectHrefs(KryptoXmlNode *shop)
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::SaveProjectHrefs -> The Object is not initialized");
    ElementWriter hrefs(ElementWriter(shop).Group("hrefs"));
    hrefs.Text("home", "index");
    hrefs.Text("cart", "cart");
    WL_RETURN(WL_OK, "");
}

// Every gateway gets its block with its texts, even when it is switched off. What decides is the
// "enable" element, written only when the setting is on and the values that the gateway needs are
// there.
void WebManager::WriteGateways(KryptoXmlNode *shopNode) const
{
    const ShopSettingsRecord &s = m_project;
    ElementWriter shop(shopNode);
    // A gateway's account (trimmed) and secret (trimmed, escaped for the mode's scripts); whether
    // each is there.
    auto texts = [this](ElementWriter &block, const char *accountKey, const wxString &account, const char *secretKey,
                        const wxString &secret) {
        // Trimmed before it is tested, so an account of blanks alone counts as missing and keeps
        // the gateway from being enabled.
        const wxString accountText = Trimmed(account);
        const wxString secretText = EscapeScriptString(m_nMode, Trimmed(secret));
        block.Text(accountKey, accountText);
        block.Text(secretKey, secretText);
        // First is the account, second the secret; the callers unpack the pair in that order.
        return std::make_pair(!accountText.empty(), !secretText.empty());
    };

    ElementWriter paypal(shop.Group("paypal"));
    const auto [user, password] = texts(paypal, "paypaluser", s.paypaluser, "paypalpassword", s.paypalpassword);
    // PayPal needs a third value next to user and password. It is handled outside the helper, so
    // its test for emptiness stands in the condition itself.
    const wxString signature = EscapeScriptString(m_nMode, Trimmed(s.paypalcredentials));
    paypal.Text("paypalcredentials", signature);
    FlagIfSet(paypal, "enable", s.paypalenable && user && password && !signature.empty());
    FlagIfSet(paypal, "giropay", s.giropay);

    ElementWriter wps(shop.Group("paypalwps"));
    // With stock tracking on and the identity empty, the block gets no "enable"; with stock and
    // transactions both off, the account alone is enough.
    const auto [account, identity] = texts(wps, "account", s.paypalwpsaccount, "identity", s.paypalwpsidentity);
    // Without stock or transaction scripts the store needs no identity token.
    FlagIfSet(wps, "enable", s.paypalwpsenable && account && (identity || (!s.usestocks && !s.usetransaction)));

    ElementWriter google(shop.Group("google"));
    const auto [googleId, googleKey] = texts(google, "googleid", s.googleid, "googlekey", s.googlekey);
    FlagIfSet(google, "enable", s.googleenable && googleId && googleKey);

    ElementWriter authorize(shop.Group("authorize"));
    const auto [login, key] = texts(authorize, "authorizeuser", s.authorizeuser, "authorizekey", s.authorizekey);
    FlagIfSet(authorize, "authorizetest", s.authorizetest);
    FlagIfSet(authorize, "enable", s.authorizeenable && login && key);

    ElementWriter twoCheckout(shop.Group("twocheckout"));
    const auto [seller, secret] = texts(twoCheckout, "account2CO", s.account2CO, "secret2CO", s.secret2CO);
    FlagIfSet(twoCheckout, "test2CO", s.test2CO);
    FlagIfSet(twoCheckout, "enable", s.twocheckoutenable && seller && secret);

    ElementWriter worldpay(shop.Group("worldpay"));
    // Only the account's presence is taken from the pair: the password is written to the block,
    // but an empty one does not keep WorldPay from being enabled.
    const bool installation =
        texts(worldpay, "accountworldpay", s.accountworldpay, "passwordworldpay", s.passwordworldpay).first;
    FlagIfSet(worldpay, "testworldpay", s.testworldpay);
    FlagIfSet(worldpay, "enable", s.worldpayenable && installation);
}

// Writes one element per tax location with its rates per category, its shipping tax and its weight
// prices. The settings keep these in separate maps keyed by the location's name, so the lookups
// use the stored name and only the output is cleaned and escaped.
void WebManager::WriteLocations(KryptoXmlNode *shopNode) const
{
    const ShopSettingsRecord &s = m_project;
    ElementWriter locations(ElementWriter(shopNode).Group("locations"));
    for (const wxString &name : s.taxlocations) {
        const auto taxes = s.taxvalues.find(name);
        // A location without an entry in the tax table is traced and left out whole, including its
        // shipping tax and weight prices.
        if (taxes == s.taxvalues.end()) {
            WL_TRACE_WRITE(TS_MESSAGE, "Couldn't find this location in data grid" + name);
            continue;
        }
        KryptoXmlNode *locationNode = locations.Group("location");
        locationNode->AddProperty("name", EscapeHtmlEntities(Cleaned(name)));
        ElementWriter location(locationNode);
        for (const auto &[category, rate] : taxes->second) {
            KryptoXmlNode *categoryNode = location.Group("category");
            categoryNode->AddProperty("name", Escaped(category));
            ElementWriter(categoryNode).Decimal(rate);
        }
        const auto shipping = s.shippingtax.find(name);
        // The shipping element is written for every location that gets this far; one without a
        // stored tax gets a default FixedDecimal.
        Decimal(location, "shipping", shipping == s.shippingtax.end() ? FixedDecimal() : shipping->second);
        for (const auto &[method, prices] : s.weightprices) {
            const auto ranges = s.weightranges.find(method);
            const auto forLocation = prices.find(name);
            // A weight method needs both its limits and its prices for this location; with either
            // one missing, the method is left out here but can still appear under another
            // location.
            if (ranges == s.weightranges.end() || forLocation == prices.end())
                continue;
            wxString methodName = Cleaned(method);
            // Double quotes are taken out of the method's name, while the location's name above
            // keeps them in escaped form.
            methodName.Replace("\"", wxEmptyString);
            KryptoXmlNode *methodNode = location.Group("weightmethod");
            methodNode->AddProperty("name", methodName);
            const std::vector<FixedDecimal> &limits = ranges->second;
            const std::vector<FixedDecimal> &rates = forLocation->second;
            // Limits and rates belong together by position, and the shorter list ends the loop:
            // three limits with two rates give two prices.
            for (size_t i = 0; i < limits.size() && i < rates.size(); ++i) {
                KryptoXmlNode *priceNode = ElementWriter(methodNode).Group("price");
                // Every open upper bound is "-1", however it was stored.
                const wxString range = Int64ToText(limits[i].GetValue());
                // The minus sign is looked for in the text of the raw value, so a stored -100 is
                // written as "-1" just as a stored -1 is.
                priceNode->AddProperty("range", range.Contains("-") ? wxString("-1") : range);
                // The range is a whole number without a decimal point, so its count of decimals
                // goes with it: a value of 250 with 2 decimals is written as "250" and "2".
                priceNode->AddProperty("rangedigits", LongToText(limits[i].GetDecimals()));
                ElementWriter(priceNode).Decimal(rates[i]);
            }
        }
    }
}

// Tries the store's own picture first and the theme's logo second. Having no logo is a normal
// outcome that returns WL_OK and leaves the element out.
int WebManager::WriteLogo(KryptoXmlNode *header)
{
    const ShopSettingsRecord &s = m_project;
    ElementWriter writer(header);
    // The link in the XML uses the web folder, while the file itself is written below
    // m_paths.images; both must end in the same file name.
    const wxString webFolder = m_pictures.WebFolder() + "/";
    if (s.logobitmap.IsOk()) {
        wxString name = "logo";
        // The link is written only when the picture was saved, and it uses the name as it stands
        // after that call.
        if (SaveImageScaledToFit(m_style.logosize, name, s.logobitmap, s.logo, m_paths.images + "/", true))
            writer.Text("logo", webFolder + name);
        return WL_OK;
    }
    // A logo path in the settings without a usable bitmap ends here too: the theme's logo does not
    // stand in for a picture the store has chosen.
    if (!s.logo.empty() || m_style.logoimage.empty())
        return WL_OK;
    if (m_style.stylepath.empty())
        return WL_FAILED;
    // Only the entry's own name: a theme cannot place a file outside the images folder.
    const wxString name = wxFileName(m_style.logoimage).GetFullName();
    // An entry such as "images/logo.png" is stored as "logo.png". An entry that ends in a slash
    // gives an empty name and is skipped, and a failed extraction only leaves the logo out.
    if (!name.empty() &&
        DecompressFileZippedToFile(m_style.stylepath, m_style.logoimage, m_paths.images + "/" + name) == WL_OK)
        writer.Text("logo", webFolder + name);
    return WL_OK;
}

// Turns the page options into marker elements and adds the website link, the header content and
// the footer.
void WebManager::WriteDisplayOptions(KryptoXmlNode *shopNode) const
{
    const ShopSettingsRecord &s = m_project;
    ElementWriter shop(shopNode);
    // The two cases exclude each other, and the detail flags count only for option 1. Any other
    // value writes none of these elements.
    if (s.shoppageoption == 0) {
        shop.Text("showhomeonlyproducts", "1");
    } else if (s.shoppageoption == 1) {
        FlagIfSet(shop, "showhomecategorydetails", s.showhomecategorydetails);
        FlagIfSet(shop, "showhomesubcategory", s.showhomesubcategory);
        FlagIfSet(shop, "showhomeproducts", s.showhomeproducts);
    }
    // The category page flags are used only while the option is 0; otherwise they stay out, even
    // when they are set.
    if (s.categorypageoption == 0) {
        FlagIfSet(shop, "showcategorycategorydetails", s.showcategorycategorydetails);
        FlagIfSet(shop, "showcategorysubcategory", s.showcategorysubcategory);
        FlagIfSet(shop, "showcategoryproducts", s.showcategoryproducts);
    }
    static const char *const kHomeKinds[] = {"homepagenone", "home_usepage", "home_uselink"};
    // The option is used as an index into the three names, so the range check has to come first: 1
    // gives "home_usepage", and 3 writes nothing.
    if (s.homepageoption >= 0 && s.homepageoption <= 2)
        shop.Text(kHomeKinds[s.homepageoption], "1");
    const bool hasWebsite = s.website != kNoWebsite && IsLinkAddress(s.website);
    // Option 1 links to the store's own home page, whose extension follows the mode. Option 2
    // takes the typed address, but only when it holds as one.
    if (s.homepageoption == 1)
        shop.CData("website", m_nMode == HtmlPages ? "home.html" : "home.php");
    else if (s.homepageoption == 2 && hasWebsite)
        shop.CData("website", s.website);
    // Depends on a usable website address whichever home page option is chosen, so with option 1
    // and no address the flag stays out.
    FlagIfSet(shop, "staticpageshome", s.staticpageshome && hasWebsite);
    // The order matters: colorbox is a jQuery plug-in and has to load after jquery.js. The user's
    // own content comes last, so its scripts can rely on those loaded before it.
    const wxString headerContent =
        "\n<!--[if IE 7]><link rel=\"stylesheet\" type=\"text/css\" href=\"css/default_ie.css\" /><![endif]-->\n"
        "<script type=\"text/javascript\" src=\"vtdata/js/jquery.js\"></script>\n"
        "<script type=\"text/javascript\" src=\"js/colorbox.js\"></script>\n"
        "<script type=\"text/javascript\" src=\"vtdata/js/shop.js\"></script>\n"
        "<!-- Start of the header content definition by the user -->\n" +
        s.headercontent + "\n<!-- End of the header content definition by the user -->\n";
    shop.CData("headercontent", EscapeScriptString(m_nMode, headerContent));
    shop.CData("footer", EscapeScriptString(m_nMode, s.footer));
}

// Writes the default shipping method first and the extra ones after it, followed by the flag that
// makes the customer choose.
void WebManager::WriteExtraShippings(KryptoXmlNode *shopNode) const
{
    const ShopSettingsRecord &s = m_project;
    ElementWriter shippings(ElementWriter(shopNode).Group("extrashippings"));
    // With forced shipping, HTML pages get no default method at all. The server modes still get
    // it, without a "show" element, and when shipping is not forced it carries a "show" of 0 in
    // every mode.
    if (!(m_nMode == HtmlPages && s.forceshipping)) {
        ElementWriter method(shippings.Group("extrashipping"));
        method.Text("description", Escaped(s.defaultname));
        method.Amount("amount", s.defaultshipamount);
        // The default method is marked by the type "-1", while the extra methods carry the type
        // from their settings.
        method.Text("type", "-1");
        if (!s.forceshipping)
            method.Text("show", "0");
    }
    for (const ExtraShippingMethod &extra : s.extrashippings) {
        // A method without a description is skipped, whatever amount it has.
        if (extra.description.empty())
            continue;
        ElementWriter method(shippings.Group("extrashipping"));
        method.Text("description", Escaped(extra.description));
        method.Amount("amount", extra.amount);
        method.Integer("type", extra.type);
        method.Text("show", "1");
    }
    FlagIfSet(shippings, "forceshipping", s.forceshipping);
}

// Writes the log-in data, mail settings, public address and feature flags that the store's scripts
// use. The texts of a feature that is switched off stay out of the file.
void WebManager::WriteStoreServices(KryptoXmlNode *shopNode) const
{
    const ShopSettingsRecord &s = m_project;
    ElementWriter shop(shopNode);
    shop.Text("serverloginuser", Cleaned(s.serverloginuser));
    // The hash is of the password exactly as it was typed: the log-in form sends every blank of it.
    shop.Text("serverloginpassword", PasswordHash(s.serverloginpassword));
    shop.Text("keypass", StockKey(s.stockshint));
    shop.Text("servermail", Escaped(s.servermail));
    // The server store's public address: a page that a gateway shows from its own address links
    // back to the store with it. The hosting service knows the address of its store's site.
    ProjectManager *project = ProjectManager::GetInstance();
    // The address comes from the settings for an own server and from the project for a hosted
    // store. HTML pages get no element, and neither does a hosted store without a project.
    if (m_nMode == ServerStore)
        shop.Text("shopurl", Trimmed(s.shopurl));
    else if (m_nMode == HostedStore && project)
        shop.Text("shopurl", Trimmed(project->GetShopUrl()));
    if (s.usetransaction) {
        shop.Text("transaction_log", "1");
        const wxString mail = Escaped(s.transactionemail);
        // The subject depends on the address: a subject without an address is not written, though
        // the log itself stays on.
        if (!mail.empty()) {
            shop.Text("transactionemail", mail);
            shop.Text("transactionsubject", Escaped(s.transactionsubject));
        }
    }
    // Follows the same pattern as the transaction log, and stock_on_cart has an effect only while
    // stock tracking is on.
    if (s.usestocks) {
        shop.Text("track_stock", "1");
        if (s.stock_on_cart)
            shop.CData("stock_on_cart", "1");
        const wxString mail = Escaped(s.stockemail);
        if (!mail.empty()) {
            shop.Text("stockemail", mail);
            shop.Text("stocksubject", Escaped(s.stocksubject));
        }
    }
    shop.Text("shipping_weightunit", Escaped(WeightUnitText(s.weightunit)));
    FlagIfSet(shop, "iscatalog", s.iscatalog);
    FlagIfSet(shop, "cataloghtml", s.cataloghtml);
    FlagIfSet(shop, "showaddcart", s.showaddcart);
    FlagIfSet(shop, "showprice", s.showprice);
    // The site's number is written only when the account record has a selected site, where index 0
    // is a valid choice; otherwise the element holds -1. The result of the account lookup is not
    // looked at, so the record's index alone decides.
    if (m_nMode == HostedStore) {
        NimbrelAccountRecord account;
        ConfigWLM::GetInstance()->GetNimbrelAccount(s.nimbrel_user, account, s.nimbrel_id, false);
        shop.Integer("slug_nimbrel", account.selectedSiteIndex >= 0 ? s.nimbrel_id : -1);
    }
}
