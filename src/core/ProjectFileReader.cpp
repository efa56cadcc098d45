// Reading a project file over the settings of a new project: every known element of "shop" in
// document order, a later duplicate winning; unknown elements are skipped.
#include "core/ProjectManager.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/PagesManager.h"
#include "core/ProjectPaths.h"
#include "core/ProjectXml.h"

#include "foundation/XmlReadTree.h"
#include "foundation/Money.h"
#include "foundation/ResultCodes.h"
#include "foundation/StoredPicture.h"
#include "foundation/TextConversions.h"
#include "foundation/TraceReturn.h"
#include "foundation/UserPrompt.h"
#include "foundation/VersionNumber.h"
#include "foundation/Vocabulary.h"
#include "settings/ConfigWLM.h"
#include "settings/UserSecretBox.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>

namespace {

using namespace ProjectXml;

// Versions from which payment credentials were kept in the scrambled form.
const VersionNumber kScrambledCredentials(383905);

// A tax rate, tax on shipping or weight price: its "value" and "digits" children.
FixedDecimal ReadDecimal(const XmlReadNode *node, int defaultDigits, bool separatorsInValue)
{
    // A missing "value" gives 0 and missing "digits" the caller's default. The number is put
    // together after the walk, so the two children may come in either order: 72500 with 4 digits
    // is 7.25.
    int64_t value = 0;
    int digits = defaultDigits;
    Walk(node, {{"value",
                 [&](const XmlReadNode *n) {
                     // Tax values may carry separators, which this conversion drops; weight prices
                     // are read as bare integers.
                     value = separatorsInValue ? TextToLongNoSeparators(Text(n)) : TextToInt64(Text(n));
                 }},
                {"digits", [&](const XmlReadNode *n) { digits = int(TextToLong(Text(n))); }}});
    return FixedDecimal(value, digits);
}

wxString FirstAttribute(const XmlReadNode *node, bool onlyName)
{
    // The whole && expression is the condition of the ?:, so a node without attributes, or one
    // whose first attribute is not "name" when onlyName is set, gives an empty string. Later
    // attributes are not looked at.
    wxString name, value;
    return node->FirstAttribute(name, value) && (!onlyName || name == "name") ? value : wxString();
}

template <class T>
void SetOrAppend(std::vector<T> &list, size_t index, const T &value)
{
    // An index past the end appends at the end, wherever it points, so callers have to count up
    // from 0 without gaps to keep entries in their places.
    if (index < list.size())
        list[index] = value;
    else
        list.push_back(value);
}

// Adds one location to the tax and shipping tables. ReadTaxGroup has emptied the categories, rates
// and values beforehand and completes the lists afterwards, so this function leaves out the
// entries added there.
void ReadLocation(ShopSettingsRecord &s, const XmlReadNode *node)
{
    // The location's name is taken from the first attribute whatever it is called, while
    // categories and weight methods insist on "name".
    const wxString location = FirstAttribute(node, false);
    // Two element names lead to the same field; if a location has both, the later one stays.
    const auto shipping = [&](const XmlReadNode *n) { s.shippingtax[location] = ReadDecimal(n, 4, true); };
    Walk(node, {{"category",
                 [&](const XmlReadNode *n) {
                     const wxString category = FirstAttribute(n, true);
                     const FixedDecimal rate = ReadDecimal(n, 4, true);
                     // The value is kept for every category, "None" and zero rates included; only
                     // the two lists below are selective. A category repeated within a location
                     // overwrites its earlier rate.
                     s.taxvalues[location][category] = rate;
                     auto &categories = s.taxcategories;
                     // "None" is skipped because ReadTaxGroup appends it once, after all
                     // locations; adding it here would list it twice. The comparison uses the
                     // translated word, the same one that is appended there.
                     if (category != _("None") && std::find(categories.begin(), categories.end(), category) == categories.end())
                         categories.push_back(category);
                     // Each rate is listed once, however many categories share it: 7.25 used in
                     // two locations makes one entry. Zero is skipped because ReadTaxGroup adds it
                     // at the end.
                     if (rate.GetValue() != 0 && std::find(s.taxrates.begin(), s.taxrates.end(), rate) == s.taxrates.end())
                         s.taxrates.push_back(rate);
                     // The location is listed at its first category, and further categories find
                     // it already there.
                     auto &locations = s.taxlocations;
                     if (std::find(locations.begin(), locations.end(), location) == locations.end())
                         locations.push_back(location);
                 }},
                {"shippingtax", shipping},
                {"shipping", shipping},
                {"weightmethod", [&](const XmlReadNode *n) {
                     const wxString method = FirstAttribute(n, true);
                     // The index ties a price to its weight range: the third child sets entry 2 in
                     // both lists. Entries already in the lists are overwritten from the front,
                     // and those beyond the last child stay.
                     size_t index = 0;
                     // Prices are taken by position, whatever their element names.
                     for (const XmlReadNode *price = n->GetChildren(); price; price = price->GetNext()) {
                         // The range stands in the price element's attributes, 0 with 2 digits if
                         // they are absent: a range of 1050 without "rangedigits" is 10.50.
                         const FixedDecimal range(TextToInt64(price->GetPropVal("range", "0")),
                                                  int(TextToInt64(price->GetPropVal("rangedigits", "2"))));
                         // Prices are kept per method and location, but ranges per method only, so
                         // the ranges of the location read last apply to all locations of that
                         // method. A price without "digits" counts as a whole number.
                         SetOrAppend(s.weightprices[method][location], index, ReadDecimal(price, 0, false));
                         SetOrAppend(s.weightranges[method], index, range);
                         ++index;
                     }
                 }}});
}

void ReadTaxGroup(ShopSettingsRecord &s, const XmlReadNode *group)
{
    // Both "locations" and "taxes" are read by this function. If a file has both, the later group
    // replaces the categories, rates and values of the earlier one.
    s.taxcategories.clear();
    s.taxrates.clear();
    s.taxvalues.clear();
    Walk(group, {{"location", [&](const XmlReadNode *n) { ReadLocation(s, n); }},
                 {"tax", [&](const XmlReadNode *n) {
                      // The flat form: the description goes to taxcategories and the amount to
                      // oldtaxamounts, and ConvertFlatTaxes later pairs them by position. An
                      // amount is pushed even when the element is missing, as 0, so that the
                      // following taxes keep their places.
                      FixedDecimal amount(0, 4);
                      Walk(n, {{"amount", [&](const XmlReadNode *a) { amount.SetValue(TextToLongNoSeparators(Text(a))); }},
                               {"description", [&](const XmlReadNode *d) { s.taxcategories.push_back(Text(d)); }}});
                      s.oldtaxamounts.push_back(amount);
                  }}});
    // These come after the walk so that they stand last. In the flat form this also keeps "None"
    // behind the named taxes, where it can't shift the pairing with their amounts.
    s.taxcategories.push_back(_("None"));
    s.taxrates.emplace_back(0, 4);
}

// The logo a project names: inside the project's folder (an auto-save project names its pictures
// where they are), a regular file of reasonable size. False leaves both outputs alone.
bool ReadLogo(const wxString &projectFile, const wxString &text, wxString &path, wxImage &image)
{
    const wxFileName project(projectFile);
    // The auto-save project is recognised by its file name alone, in whatever folder it lies.
    const bool autoSave = project.GetFullName() == kAutoSaveProjectName;
    if (!ResolveStoredFile(text, project.GetPath(), project.GetPath(), autoSave, kMaxLogoFileBytes, path))
        return false;
    // While this object lives, wxWidgets drops its log messages, so an unreadable picture doesn't
    // bring up an error window in the middle of loading.
    wxLogNull quiet;
    image.LoadFile(path, wxBITMAP_TYPE_ANY);
    return true;
}

} // namespace

// Fills m_current from the file in two passes: the first finds the application's version and the
// shop element, the second runs the table of readers over the shop. Fields are written as their
// elements are met, so a failure reported after the second pass leaves m_current already changed.
// Elements the file lacks keep the value the record had before, except the three style names.
int ProjectManager::LoadProjectFile(const wxString &path)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "ProjectManager::LoadProjectFile -> The Object is not initialized");
    ShopSettingsRecord &s = m_current;
    // A starting value from the program's settings; a "currency" element in the file replaces it.
    s.currency = ConfigWLM::GetInstance()->GetPayPalCurrency();

    XmlReadTree doc;
    if (!doc.Load(path))
        return Fail(FileFailure(path, doc.GetLoadError()));
    const XmlReadNode *root = doc.GetRoot();
    if (!root || !root->IsNamed("root"))
        return Fail(FileFailure(path, _("its outermost element is not \"root\"")));
    // The shop is only remembered here and read later, because the way its credentials are decoded
    // depends on the version. This way "application" may also follow "shop" in the file. Of
    // several shop elements the last is used.
    const XmlReadNode *shop = nullptr;
    Walk(root, {{"application",
                 [&](const XmlReadNode *n) {
                     Walk(n, {{"name", AsText(s.applicationname)}, {"version", AsText(s.applicationversion)}});
                 }},
                {"shop", [&](const XmlReadNode *n) { shop = n; }}});
    if (!shop)
        return Fail(FileFailure(path, _("it holds no \"shop\" element")));

    // Secrets are sealed for the user who saved them. Older files hold payment credentials
    // scrambled (from 3.8.3905) or plain, and the server password plain; the record keeps all of
    // them plain.
    const bool scrambled = VersionToNumber(s.applicationversion) >= kScrambledCredentials;
    // Set as soon as one sealed secret can't be opened, and never reset, so that a single warning
    // at the end covers all of them.
    bool foreign = false;
    auto secret = [&foreign](wxString &member, bool scrambledForm) {
        // The returned reader refers to the record's field and to the flag, so it must not outlive
        // this call.
        return [&member, &foreign, scrambledForm](const XmlReadNode *node) {
            const wxString stored = Text(node);
            // The sealed form is recognised by the text itself, whatever the version. Open stands
            // to the left of || so that it runs for every secret; the other way round, the first
            // failure would keep the rest from being opened. Scrambling undoes itself, so
            // ScrambleText also restores the plain text.
            if (UserSecretBox::IsSealed(stored))
                foreign = !UserSecretBox::Open(stored, member) || foreign;
            else
                member = scrambledForm ? ScrambleText(stored) : stored;
        };
    };

    // The style names are collected here and copied after the walk, so a file without them yields
    // empty names instead of keeping those of the new project. A non-empty outOfRange makes the
    // load fail.
    wxString style, baseFolder, subFolder, outOfRange;
    CatalogueCounters counters;
    Readers readers = {
        {"name", AsTrimmed(s.name)},
        {"currency", [&](const XmlReadNode *n) { s.currency = CurrencyIndex(Text(n)); }},
        {"showcurrencycode", AsFlag(s.showcurrencycode)},
        {"currencysymbol", AsText(s.currencysymbol)},
        {"apachesecurity", AsFlag(s.apachesecurity)},
        {"weightunit", [&](const XmlReadNode *n) { s.weightunit = WeightUnitFromText(Text(n)); }},
        {"weightmanual", AsInteger(s.weightmanual)},
        {"navigate_stayonpage", AsFlag(s.navigate_stayonpage)},
        {"header",
         [&](const XmlReadNode *n) {
             // A logo that is refused is only traced: the load goes on and the record's logo stays
             // as it was.
             Walk(n, {{"logo", [&](const XmlReadNode *logo) {
                           if (!ReadLogo(path, Text(logo), s.logo, s.logobitmap))
                               WL_TRACE_WRITE(1, "The logo is not a picture inside the project's folder: " + Text(logo));
                       }}});
         }},
        {"shoppageoption", AsInteger(s.shoppageoption)},
        {"shoppagelistitems", AsInteger(s.shoppagelistitems)},
        {"idcategoryitemlist", AsInteger(s.idcategoryitemlist)},
        {"shophomeonlyprodnumberlist", AsInteger(s.shophomeonlyprodnumberlist)},
        {"showhomecategorydetails", AsFlag(s.showhomecategorydetails)},
        {"showhomesubcategory", AsFlag(s.showhomesubcategory)},
        {"showhomeproducts", AsFlag(s.showhomeproducts)},
        {"showhomeproductlist", AsInteger(s.showhomeproductlist)},
        {"showhomenumberproductlist", AsInteger(s.showhomenumberproductlist)},
        {"categorypageoption", AsInteger(s.categorypageoption)},
        {"showcategorycategorydetails", AsFlag(s.showcategorycategorydetails)},
        {"showcategorysubcategory", AsFlag(s.showcategorysubcategory)},
        {"showcategoryproducts", AsFlag(s.showcategoryproducts)},
        {"showcategoryproductlist", AsInteger(s.showcategoryproductlist)},
        {"showcategorynumberproductlist", AsInteger(s.showcategorynumberproductlist)},
        {"homepageoption", AsInteger(s.homepageoption)},
        {"website", AsCData(s.website, false)},
        {"staticpageshome", AsFlag(s.staticpageshome)},
        {"subcatexpand", AsFlag(s.subcatexpand)},
        {"headercontent", AsCData(s.headercontent)},
        {"footer", AsCData(s.footer)},
        {"showcopyright", AsFlag(s.showcopyright)},
        {"style", AsText(style)},
        {"stylebasefolder", AsText(baseFolder)},
        {"stylesubfolder", AsText(subFolder)},
        {"extrashippings",
         [&](const XmlReadNode *n) {
             // Counts the extra methods read so far. The loop stops at the third, so children that
             // follow it are not read, the default amounts among them.
             size_t extra = 0;
             for (const XmlReadNode *c = n->GetChildren(); c && extra < 3; c = c->GetNext()) {
                 // Each AsText, AsAmount or AsFlag call builds a reader that is applied to the
                 // child at once. "defaultshipprod" and "defaultamount" fill the same field, and
                 // the later one wins.
                 const wxString key = c->GetName();
                 if (key == "defaultname")
                     AsText(s.defaultname)(c);
                 else if (key == "defaultshipamount")
                     AsAmount(s.defaultshipamount)(c);
                 else if (key == "defaultshipprod" || key == "defaultamount")
                     AsAmount(s.defaultshipprod)(c);
                 else if (key == "defaulthandprod")
                     AsAmount(s.defaulthandprod)(c);
                 else if (key == "forceshipping")
                     AsFlag(s.forceshipping)(c);
                 else if (key == "extrashipping") {
                     // The list grows only when it is too short. An entry that already exists is
                     // reused, so a child missing from the file leaves that entry's old value.
                     if (s.extrashippings.size() <= extra)
                         s.extrashippings.resize(extra + 1);
                     ExtraShippingMethod &method = s.extrashippings[extra++];
                     Walk(c, {{"description", AsText(method.description)},
                              {"amount", AsAmount(method.amount)},
                              {"type", AsInteger(method.type)}});
                 }
             }
         }},
        {"hostingprovider", [&](const XmlReadNode *n) { Walk(n, {{"name", AsText(s.hostingprovider)}}); }},
        {"locations", [&](const XmlReadNode *n) { ReadTaxGroup(s, n); }},
        {"taxes", [&](const XmlReadNode *n) { ReadTaxGroup(s, n); }},
        {"creditcards",
         [&](const XmlReadNode *n) {
             // Cards named in the file are marked as shown; no card is marked as hidden here, and
             // a card element without text is passed over.
             Walk(n, {{"card", [&](const XmlReadNode *card) {
                           wxString id;
                           if (card->GetAllText(id))
                               s.creditcards[int(TextToLong(id))].shown = true;
                       }}});
         }},
        {"serverloginuser", AsText(s.serverloginuser)},
        {"serverloginpassword", secret(s.serverloginpassword, false)},
        {"usestocks", AsFlag(s.usestocks)},
        {"stockemail", AsText(s.stockemail)},
        {"stocksubject", AsText(s.stocksubject)},
        {"lasturlstocks", AsCData(s.lasturlstocks)},
        {"stockshint", AsCData(s.stockshint)},
        {"stock_on_cart", [&](const XmlReadNode *n) { s.stock_on_cart = TextToBoolNumeric(Text(n)); }},
        {"lasturltransactions", AsCData(s.lasturltransactions)},
        {"usetransaction", AsFlag(s.usetransaction)},
        {"transactionemail", AsText(s.transactionemail)},
        {"transactionsubject", AsText(s.transactionsubject)},
        {"emailsystem", AsFlag(s.emailsystem)},
        {"servermail", AsText(s.servermail)},
        {"shopurl", AsText(s.shopurl)},
        {"paypal",
         [&](const XmlReadNode *n) {
             // Every payment group has its own table, so the name "enable" can recur and set a
             // different flag in each. In a file from 3.8.3905 on, an unsealed password is
             // unscrambled; in an older one it is taken as it stands.
             Walk(n, {{"paypaluser", AsText(s.paypaluser)},
                      {"paypalpassword", secret(s.paypalpassword, scrambled)},
                      {"paypalcredentials", secret(s.paypalcredentials, scrambled)},
                      {"enable", AsFlag(s.paypalenable)},
                      {"giropay", AsFlag(s.giropay)}});
         }},
        {"paypalwps",
         [&](const XmlReadNode *n) {
             Walk(n, {{"account", AsText(s.paypalwpsaccount)},
                      {"identity", secret(s.paypalwpsidentity, scrambled)},
                      {"enable", AsFlag(s.paypalwpsenable)}});
         }},
        {"google",
         [&](const XmlReadNode *n) {
             // Only the key is read as a secret; the account id beside it is ordinary text in
             // files of every version.
             Walk(n, {{"googleid", AsText(s.googleid)},
                      {"googlekey", secret(s.googlekey, scrambled)},
                      {"enable", AsFlag(s.googleenable)}});
         }},
        {"authorize",
         [&](const XmlReadNode *n) {
             Walk(n, {{"authorizeuser", AsText(s.authorizeuser)},
                      {"authorizekey", secret(s.authorizekey, scrambled)},
                      {"authorizetest", AsFlag(s.authorizetest)},
                      {"enable", AsFlag(s.authorizeenable)}});
         }},
        {"twocheckout",
         [&](const XmlReadNode *n) {
             Walk(n, {{"account2CO", AsText(s.account2CO)},
                      {"secret2CO", secret(s.secret2CO, scrambled)},
                      {"test2CO", AsFlag(s.test2CO)},
                      {"enable", AsFlag(s.twocheckoutenable)}});
         }},
        {"worldpay",
         [&](const XmlReadNode *n) {
             Walk(n, {{"accountworldpay", AsText(s.accountworldpay)},
                      {"passwordworldpay", secret(s.passwordworldpay, scrambled)},
                      {"testworldpay", AsFlag(s.testworldpay)},
                      {"enable", AsFlag(s.worldpayenable)}});
         }},
        {"iscatalog", AsFlag(s.iscatalog)},
        {"showaddcart", AsFlag(s.showaddcart)},
        {"cataloghtml", AsFlag(s.cataloghtml)},
        {"showprice", AsFlag(s.showprice)},
        {"is_nimbrel", AsFlag(s.is_nimbrel)},
        {"nimbrel_user", AsText(s.nimbrel_user)},
        {"nimbrel_id", AsInteger(s.nimbrel_id)},
        {"serverselected", AsInteger(s.serverselected)},
        {"serverpath", AsText(s.serverpath)},
        {"productfreeid", AsId(counters.productFreeId, outOfRange, 0, kLargestCounter)},
        {"categoryfreeid", AsId(counters.categoryFreeId, outOfRange, 0, kLargestCounter)},
        {"productfreesku", AsId(counters.productFreeSku, outOfRange, 0, kLargestCounter)},
        {"scrollbarposition", AsInteger(counters.scrollPosition)},
        // Selected products are not restored; selected categories are, in the file's order.
        {"categoriesselections",
         [&outOfRange](const XmlReadNode *n) {
             Walk(n, {{"category", [&outOfRange](const XmlReadNode *c) {
                           // Stays -1 if AsId sets no id, and then nothing is selected.
                           int id = -1;
                           AsId(id, outOfRange)(c);
                           if (id >= 0)
                               CCategoriesManager::GetInstance()->AddSelectedCategory(id);
                       }}});
         }},
        {"selectedpage",
         [](const XmlReadNode *n) {
             // This is the page's position, as WriteCatalogueCounters stores it, not its id. The
             // pages manager is told even when there is no main window.
             const int position = int(TextToLong(Text(n)));
             CPagesManager::GetInstance()->SetSelectedPage(position);
             if (MainWindowServices *window = CatalogueHost::MainWindow())
                 window->SetSelectedStaticPage(position);
         }},
        {"shoppagelistcategories", AsInteger(s.shoppagelistcategories)},
        {"showstarredgroups", AsFlag(s.showstarredgroups)},
    };
    // The readers run here, not where the table is built; the locals they refer to hold the file's
    // values only from this point on.
    Walk(shop, readers);
    // Checked before the counters are applied, so a counter out of range fails the load without
    // reaching the catalogue managers.
    if (!outOfRange.empty())
        return Fail(FileFailure(path, outOfRange));
    s.style = style;
    s.stylebasefolder = baseFolder;
    s.stylesubfolder = subFolder;
    // Comes after the walk because the counters were gathered one by one, and the next free ids
    // are worked out from them and the highest loaded ids together.
    ApplyCatalogueCounters(counters);

    // Asked last, when the settings are in place. Unreadable secrets don't fail the load: the user
    // gets one warning and the project opens with WL_OK.
    if (foreign)
        UserPrompt::Get().Ask(_("Warning"),
                              _("This project was saved by another user or on another computer. Its payment "
                                "credentials and server password cannot be read here and have been left empty: "
                                "enter them again in the shop settings before publishing."),
                              UserPrompt::OkOnly);
    WL_RETURN(WL_OK, "");
}
