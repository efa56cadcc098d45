// The server store's steps on archives made at test time: which files each mode and setting
// writes where, the progress texts, and the step that stops a run when something is missing.
#include "ServerStoreFixture.h"

#include "support/CaseName.h"


namespace {

// Runs the server store generation on small archives and checks what it leaves: the files, their
// contents, the progress texts and, on failure, the code, message and step name. For the
// inventory, Expected() turns one case into the set of paths that the run should write, and the
// test applies the same case to the settings and language before comparing. The failure tests take
// something away or spoil it and look at where the run stops. Prepare comes after the archive and
// settings, since it saves the shop data, and before any damage to the files it writes. It also
// clears the recorded window calls, so Progress() covers the run alone.
struct InventoryCase
{
    const char *name;
    WebManager::GenerationMode mode;
    bool paypal, paypalwps, transaction, stocks, apache;
    const char *language;
};

class ServerInventory : public ServerStoreTest, public ::testing::WithParamInterface<InventoryCase>
{
};

// Names already in the set are dropped silently, which Expected() relies on: both PayPal branches
// add "servicepp.php", and both the transaction and the stocks branch add "login.inc.php".
void Add(std::set<wxString> &files, std::initializer_list<const char *> names)
{
    files.insert(names.begin(), names.end());
}

// What the tables of the steps say the case writes.
std::set<wxString> Expected(const InventoryCase &c)
{
    const bool hosted = c.mode == WebManager::HostedStore;
    std::set<wxString> files;
    // Entries from the archive's "root/" land directly in the output folder, while those of
    // "php/", "js/", "images/" and "data/" go below "vtdata/". So "root/cart.php" becomes
    // "cart.php" and "php/store.inc.php" becomes "vtdata/php/store.inc.php".
    Add(files, {"vtdata/phppro/backend.inc.php", "searchproducts.php", "vtdata/php/store.inc.php", "vtdata/js/shop.js",
                "vtdata/images/cart.png", "index.php", "controller.php", "cart.php", "viewcategory.php", "viewitem.php",
                "relayauthnet.php", "category.php", "vtdata/data/cart.json.php", "stocklogwlm.php", "transactionlog.php",
                "serviceans.php", "config.inc.php"});
    files.insert("vtdata/images/logo.png"); // the theme's, laid by the shop file step
    // No setting of the case guards these gateways: unlike the PayPal files below, they are
    // expected in every run.
    Add(files, {"checkoutans.php", "vtdata/data/goauthnet.inc.php", "vtdata/data/resultauthnet.inc.php",
                "checkoutgc.php", "servicegc.php", "relaygc.php", "vtdata/data/resultgc.inc.php",
                "vtdata/datapro/resultgc.inc.php", "checkout2co.php", "relay2co.php", "service2co.php",
                "vtdata/datapro/go2co.inc.php", "vtdata/datapro/result2co.inc.php", "checkoutwpay.php", "relaywpay.php",
                "servicewpay.php", "vtdata/datapro/gowpay.inc.php", "vtdata/datapro/resultwpay.inc.php"});
    // The test archive holds these entries in both modes, so an own-server run that copied one of
    // them would show up as an extra file.
    if (hosted)
        Add(files, {"vtdata/phphosted/backend.inc.php", "pageincluder.php", "router.php",
                    "vtdata/datahosted/resultauthnet.inc.php",
                    "vtdata/datahosted/resultgc.inc.php", "vtdata/datahosted/result2co.inc.php",
                    "vtdata/datahosted/resultwpay.inc.php"});
    if (c.paypal)
        Add(files, {"checkoutpp.php", "servicepp.php"});
    if (c.paypalwps) {
        Add(files, {"checkoutpps.php", "servicepp.php", "vtdata/data/goppwps.inc.php", "vtdata/data/resultppwps.inc.php"});
        if (hosted)
            files.insert("vtdata/datahosted/resultppwps.inc.php");
    }
    // The two modes exclude each other here: a hosted store gets "shop.dat" and no "data.php", an
    // own-server store the reverse.
    files.insert(hosted ? "vtdata/store/shop.dat" : "vtdata/data/data.php");
    if (c.transaction)
        Add(files, {"vtdata/datapro/transactionlogdetail.inc.php", "vtdata/datapro/transactionlog.inc.php",
                    "vtdata/datapro/transactionlog.cvs.php", "vtdata/datapro/login.inc.php",
                    "vtdata/datapro/user.config.php", "vtdata/css/log.css"});
    if (c.stocks)
        Add(files, {"vtdata/datapro/outofstocknotice.inc.php", "vtdata/datapro/login.inc.php"});
    const wxString language = c.language;
    // English templates lie directly in the data folder, the others in a folder of their language.
    // The HostedSpanishLog case thus expects "vtdata/data/es/group.inc.php", but no
    // "language.dat.php", which belongs to own-server stores in another language than English.
    const wxString templates = language == "German" ? "vtdata/data/de/" : language == "Spanish" ? "vtdata/data/es/" : "vtdata/data/";
    if (!hosted && language != "English")
        files.insert(templates + "language.dat.php");
    // A hosted store gets these files even with the setting off, as in the HostedPlain case.
    if (c.apache || hosted)
        Add(files, {"vtdata/.htaccess", "vtdata/data/.htaccess", "vtdata/store/.htaccess", "vtdata/datapro/.htaccess"});
    // These are the templates of a store without pages of its own. Prepare must supply the
    // category and static page templates for the full list, as it does by default.
    for (const char *t : {"group", "product", "index", "catpage", "cart", "cart_pp_1", "cart_pp_2", "cart_authnet_1",
                          "paymentdetails", "paymentfinal", "search"})
        files.insert(templates + t + ".inc.php");
    if (hosted)
        files.insert(templates + "staticpage.inc.php");
    return files;
}

// The settings are changed before Prepare because Prepare writes the shop file. After the run the
// whole file set is compared, so an unexpected file fails the case just as a missing one does.
TEST_P(ServerInventory, WritesTheFilesOfItsModeAndSettings)
{
    const InventoryCase &c = GetParam();
    MakeArchive();
    ChangeSettings([&](ShopSettingsRecord &s) {
        s.paypalenable = c.paypal;
        s.paypalwpsenable = c.paypalwps;
        s.usetransaction = c.transaction;
        s.usestocks = c.stocks;
        s.apachesecurity = c.apache;
    }, c.mode);
    ASSERT_EQ(CLanguageManager::GetInstance()->ChangeLanguage(c.language), 0);
    Prepare(c.mode);
    ASSERT_EQ(web->GenerateServerFiles(), 0) << web->GetServerMessage();

    const std::set<wxString> files = Written();
    const std::set<wxString> expected = Expected(c);
    // Both sides come out of sorted sets, so the order in which the run wrote the files plays no
    // part.
    EXPECT_EQ(std::vector<wxString>(files.begin(), files.end()), std::vector<wxString>(expected.begin(), expected.end()));
    const bool hosted = c.mode == WebManager::HostedStore;
    // Each copied entry holds its own archive name, so the content tells which source was taken.
    // Here two entries share the target name "config.inc.php" and only the content tells them
    // apart.
    EXPECT_EQ(Content("config.inc.php"), hosted ? "config_hosted/config.inc.php" : "config_pro/config.inc.php");
    EXPECT_EQ(Content("viewitem.php"), "root/viewitem.php");
    EXPECT_EQ(Content("vtdata/php/store.inc.php"), "php/store.inc.php");
    // The log stylesheet comes from the archive folder "csstransactions", but ends up in
    // "vtdata/css". No folder of the archive's name may remain in the site data, whether or not
    // the case uses transactions.
    EXPECT_FALSE(wxFileName::DirExists(web->GetPaths().siteData + "/csstransactions"));
    if (c.apache || hosted) {
        EXPECT_EQ(Content("vtdata/.htaccess"), "apachesecurity/vtdata/.htaccess");
        EXPECT_EQ(Content("vtdata/store/.htaccess"), "apachesecurity/internal/.htaccess");
    }

    // The texts are compared as an ordered list, so this also fixes the order of the steps: an
    // optional step must report at its own place, between the steps around it.
    std::vector<wxString> progress{"Generating server scripts.", "Generating root scripts."};
    if (c.paypal)
        progress.push_back("Generating PayPal Express Checkout scripts.");
    if (c.paypalwps)
        progress.push_back("Generating PayPal World Pay Standards scripts.");
    for (const char *p : {"Generating Authorize.Net scripts.", "Generating Google Checkout scripts.",
                          "Generating 2CheckOut scripts.", "Generating WorldPay scripts.", "Generating data scripts."})
        progress.push_back(p);
    if (c.transaction)
        progress.push_back("Generating transaction scripts.");
    if (c.stocks)
        progress.push_back("Generating stocks scripts.");
    if (c.apache || hosted)
        progress.push_back("Generating enhanced apache security.");
    for (const char *page : {"Shop Home", "Categories", "View Cart"})
        progress.push_back(wxString("Generating page: ") + page);
    EXPECT_EQ(Progress(), progress);
}

// The five flags stand in the order paypal, paypalwps, transaction, stocks, apache. The mixed rows
// separate shared files: OwnServerSpanishStocks needs "login.inc.php" for stocks without
// transactions, and HostedSpanishLog needs it for transactions without stocks.
const InventoryCase kInventory[] = {
    {"OwnServerPlain", WebManager::ServerStore, false, false, false, false, false, "English"},
    {"OwnServerEverything", WebManager::ServerStore, true, true, true, true, true, "German"},
    {"OwnServerSpanishStocks", WebManager::ServerStore, false, true, false, true, false, "Spanish"},
    {"OwnServerApacheLogOnly", WebManager::ServerStore, true, false, true, false, true, "English"},
    {"HostedPlain", WebManager::HostedStore, false, false, false, false, false, "English"},
    {"HostedEverything", WebManager::HostedStore, true, true, true, true, true, "German"},
    {"HostedSpanishLog", WebManager::HostedStore, false, true, true, false, true, "Spanish"},
};
INSTANTIATE_TEST_SUITE_P(Settings, ServerInventory, ::testing::ValuesIn(kInventory),
                         NameFromField<&InventoryCase::name>());

struct FailureCase
{
    const char *name;
    const char *missing; // an archive entry, or a folder ending in "/"; or none
    const char *message; // or a part of the processor's message
    const char *stepFailure;
    const char *notWritten; // a file the run never gets to
    const char *spoiled = nullptr; // a file of the run's XML folder cut off in the middle
};

class ServerFailure : public ServerStoreTest, public ::testing::WithParamInterface<FailureCase>
{
};

// The run must report the failing step and go no further. The message is only searched for a part,
// as the processor's own wording surrounds some of them, while the step failure must match
// exactly.
TEST_P(ServerFailure, StopsAtTheStepThatCannotWrite)
{
    const FailureCase &c = GetParam();
    // A null name means a complete archive. It has to be tested first, because a std::string
    // cannot be made from a null pointer.
    MakeArchive(c.missing ? std::set<std::string>{c.missing} : std::set<std::string>{});
    Prepare(WebManager::ServerStore);
    // This must follow Prepare, which writes the XML files afresh. The temporary stream closes at
    // the end of the statement, so the unclosed elements are on disk before the run reads them.
    if (c.spoiled)
        std::ofstream(wxString(web->GetPaths().xml + "/" + c.spoiled).utf8_string()) << "<root><product><internal>";
    EXPECT_EQ(web->GenerateServerFiles(), -14999);
    EXPECT_TRUE(web->GetServerMessage().Contains(c.message)) << web->GetServerMessage();
    EXPECT_EQ(web->GetServerStepFailure(), c.stepFailure);
    EXPECT_FALSE(wxFileName::FileExists(web->GetPaths().files + "/" + c.notWritten)) << c.notWritten;
}

// The first three rows remove something from the archive; "TemplateGen/" ends in a slash, so
// MakeArchive drops both stylesheets. The last row keeps the archive whole and spoils a file
// instead.
const FailureCase kFailures[] = {
    {"NoViewItem", "root/viewitem.php", "Failed decompressing viewitem.php",
     "Failed when calling GenerateServerResourceFiles()", "category.php"},
    {"NoRelay2co", "root/relay2co.php", "Failed decompressing relay2co.php", "Failed when calling Generate2CheckOutFiles()",
     "service2co.php"},
    // The archive reader finds no such folder; the processor then misses the stylesheet.
    {"NoTemplateStylesheets", "TemplateGen/", "phpReader.xslt",
     "Failed when calling GenerateServerTemplates()", "vtdata/data/group.inc.php"},
    {"UnreadableProducts", nullptr, "products.xml", "Failed when calling GenerateServerDataFile()",
     "vtdata/data/data.php", "products.xml"},
};
INSTANTIATE_TEST_SUITE_P(Archives, ServerFailure, ::testing::ValuesIn(kFailures), NameFromField<&FailureCase::name>());

// Calls the one step directly. What was copied before the failure stays in place; that
// "service2co.php" is not reached is checked by the NoRelay2co case.
TEST_F(ServerStoreTest, ARelay2coMissingLeavesOnlyTheCheckoutScriptOfItsStep)
{
    MakeArchive({"root/relay2co.php"});
    Prepare(WebManager::ServerStore);
    EXPECT_EQ(web->Generate2CheckOutFiles(), -14999);
    EXPECT_EQ(Content("checkout2co.php"), "root/checkout2co.php");
}

// Tests may run as root, whom permissions do not stop: a file in the folder's place cannot be
// written into by anyone.
TEST_F(ServerStoreTest, ADataProFolderThatCannotBeWrittenFailsTheGatewayThatWritesThere)
{
    MakeArchive();
    Prepare(WebManager::ServerStore);
    const wxString pro = web->GetPaths().dataPro;
    // Rmdir without flags removes only an empty folder, so this also requires that nothing has
    // been put there before the run.
    ASSERT_TRUE(wxFileName::Rmdir(pro));
    archive.Write("blocker", "x");
    ASSERT_TRUE(wxCopyFile(archive.File("blocker"), pro));
    EXPECT_EQ(web->GenerateServerFiles(), -14999);
    // Google Checkout is the first step with a target in this folder. Its "data/resultgc.inc.php"
    // still goes to the data folder, so the file named here is the second of that name, from
    // "datapro/".
    EXPECT_EQ(web->GetServerMessage(), "WebManager::GenerateServerFiles -> Failed decompressing resultgc.inc.php");
    EXPECT_EQ(web->GetServerStepFailure(), "Failed when calling GenerateGoogleCOFiles()");
}

TEST_F(ServerStoreTest, AMissingThemeTemplateFailsWithTheProcessorsMessage)
{
    MakeArchive();
    Prepare(WebManager::ServerStore);
    // Removed after Prepare, which has just written it. The style still names the template, so the
    // run tries to read it.
    wxRemoveFile(web->GetPaths().templates + "/detail.xhtml");
    EXPECT_EQ(web->GenerateServerFiles(), -14999);
    EXPECT_TRUE(web->GetServerMessage().Contains("detail.xhtml")) << web->GetServerMessage();
    EXPECT_EQ(web->GetServerStepFailure(), "Failed when calling GenerateServerTemplates()");
}

TEST_F(ServerStoreTest, NothingRunsBeforeInit)
{
    MakeArchive();
    Prepare(WebManager::ServerStore);
    // The new instance has had no Init, and web must point to it because the old object is gone.
    // Each entry point must then return -14998, distinct from the -14999 of a step that failed.
    delete web;
    web = WebManager::GetInstance();
    EXPECT_EQ(web->GenerateServerFiles(), -14998);
    EXPECT_EQ(web->GenerateServerResourceFiles(), -14998);
    EXPECT_EQ(web->GenerateServerDataFile(), -14998);
    EXPECT_EQ(web->GenerateServerTemplates(), -14998);
}

} // namespace
