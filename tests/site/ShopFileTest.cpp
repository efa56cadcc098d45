// "shop.xml": the rules that turn settings into elements, one table per rule.
#include "SiteFixture.h"

#include "foundation/Md5Digest.h"
#include "settings/ConfigWLM.h"
#include "settings/NimbrelAccountRecord.h"
#include "support/CaseName.h"
#include "support/PhpServer.h"
#include "support/ServerProcess.h"
#include "support/TestZip.h"

#include <optional>

namespace {

using Mode = WebManager::GenerationMode;

// Each test changes some shop settings, lets the generator write "shop.xml" and reads values back
// from the parsed file, so a rule is judged by what reaches the file. Write does the whole run,
// and the fixtures derived from this one only add a table of cases. The project lives as long as
// the test, so a second Write in one test starts from the settings the first one left.
class ShopFileTest : public SiteTest
{
protected:
    // ChangeSettings gives the callback a copy of the project's current settings and stores the
    // result. The checks below are EXPECT because an ASSERT returns without a value, which a
    // method returning a StoreFile cannot do.
    StoreFile Write(const std::function<void(ShopSettingsRecord &)> &change, Mode mode = WebManager::ServerStore)
    {
        ChangeSettings(change, mode);
        // This has to follow ChangeSettings, which hands the project to the generator again; the
        // test's theme is then the last one set before the file is written.
        if (theme)
            web->SetStyle(*theme);
        // SaveShopFile writes below GetPaths().xml, so the folders of the run are settled first.
        Paths();
        EXPECT_EQ(web->SaveShopFile(), 0);
        EXPECT_TRUE(XmllintReads(web->GetPaths().xml + "/shop.xml"));
        return Xml("shop.xml");
    }

    // Whether PHP's password_verify(), as the store calls it, takes the password for the hash.
    bool PhpVerifies(const std::string &password, const wxString &hash)
    {
        try {
            // Password and hash travel as arguments and not inside the script text, so quotes,
            // blanks and the "$" signs of a hash need no PHP escaping.
            ServerProcess::Run({PhpServer::Php(), "-r", "exit(password_verify($argv[1], $argv[2]) ? 0 : 1);", password,
                                hash.utf8_string()},
                               dir.File("php.log").utf8_string());
            return true;
        } catch (const std::exception &) {
            // Exit code 1 arrives here as an exception, and any other std::exception from Run also
            // reads as a refusal. The tests therefore pair an expected false with an expected true
            // on the same hash.
            return false;
        }
    }

    // The theme of the runs in place of the project's one.
    std::optional<StyleRecord> theme;
};

struct AmountCase
{
    const char *name;
    int64_t amount;
    const char *text;
};

class ShopAmountTest : public ShopFileTest, public ::testing::WithParamInterface<AmountCase>
{
};

TEST_P(ShopAmountTest, DefaultAndExtraShippingAmountsAreHundredthsInSixtyFourBits)
{
    const StoreFile shop = Write([](ShopSettingsRecord &s) {
        s.defaultshipamount = GetParam().amount;
        s.extrashippings = {{"Express", GetParam().amount, 2}};
    });
    // Entry 0 is the default method and entry 1 the listed "Express"; both amounts must follow the
    // same format.
    EXPECT_EQ(shop.Text("shop/extrashippings/extrashipping[0]/amount"), GetParam().text);
    EXPECT_EQ(shop.Text("shop/extrashippings/extrashipping[1]/amount"), GetParam().text);
}

// Positive amounts below 100 are padded to three digits, so 5 becomes "005" and 42 becomes "042",
// while zero stays a single "0". 2147483648 is one more than a signed 32-bit number holds, and
// 5000000000 cut to 32 bits would read 705032704.
const AmountCase kAmounts[] = {
    {"five hundredths", 5, "005"},           {"forty-two", 42, "042"},
    {"zero", 0, "0"},                        {"two fifty", 250, "250"},
    {"negative", -250, "-250"},              {"beyond 32 bits", 2147483648LL, "2147483648"},
    {"fifty million", 5000000000LL, "5000000000"},
};
INSTANTIATE_TEST_SUITE_P(Amounts, ShopAmountTest, ::testing::ValuesIn(kAmounts), NameFromField<&AmountCase::name>());

struct ScriptCase
{
    const char *name;
    Mode mode;
    const char *footer;
};

class ShopScriptTest : public ShopFileTest, public ::testing::WithParamInterface<ScriptCase>
{
};

TEST_P(ShopScriptTest, FooterAndHeaderAreEscapedForTheModesScripts)
{
    const StoreFile shop = Write(
        [](ShopSettingsRecord &s) {
            // The text holds an apostrophe, double quotes, a line feed and a backslash, the
            // characters whose escaping differs between the modes.
            s.footer = "It's \"ours\"\n\\o/";
            // The "]]>" in this text would end a CDATA section early if it were written into one
            // unchanged.
            s.headercontent = "//<![CDATA[\nx = '1';\n//]]>";
        },
        GetParam().mode);
    EXPECT_EQ(shop.Text("shop/footer"), GetParam().footer);
    EXPECT_EQ(shop.Kind("shop/footer"), "C");
    // A header's own CDATA end survives its section.
    EXPECT_TRUE(shop.Text("shop/headercontent").Contains("//]]>"));
    // The generator closes the user's header with its own marker. In a hosted store the line end
    // after it is the two characters backslash and "n", elsewhere a real line feed.
    EXPECT_TRUE(shop.Text("shop/headercontent").EndsWith("End of the header content definition by the user -->" +
                                                         wxString(GetParam().mode == WebManager::HostedStore ? "\\n" : "\n")));
}

// A server store escapes the apostrophe and the backslash, as a single-quoted string needs. A
// hosted store escapes double quotes and backslashes and turns the line feed into "\n", as a
// double-quoted string on one line needs. HTML pages get the text unchanged.
const ScriptCase kScripts[] = {
    {"own server", WebManager::ServerStore, "It\\'s \"ours\"\n\\\\o/"},
    {"hosting service", WebManager::HostedStore, "It's \\\"ours\\\"\\n\\\\o/"},
    {"html pages", WebManager::HtmlPages, "It's \"ours\"\n\\o/"},
};
INSTANTIATE_TEST_SUITE_P(Modes, ShopScriptTest, ::testing::ValuesIn(kScripts), NameFromField<&ScriptCase::name>());

struct HomeCase
{
    const char *name;
    int option;
    const char *website;
    Mode mode;
    const char *kind;       // the home-page element written
    const char *written;    // "website", or "<missing>"
    bool staticPagesHome;   // with "staticpageshome" set
};

class ShopHomeTest : public ShopFileTest, public ::testing::WithParamInterface<HomeCase>
{
};

TEST_P(ShopHomeTest, HomePageKindAndAddress)
{
    const HomeCase &c = GetParam();
    const StoreFile shop = Write(
        [&c](ShopSettingsRecord &s) {
            s.homepageoption = c.option;
            s.website = c.website;
            s.staticpageshome = true;
        },
        c.mode);
    // The three elements exclude each other: the expected one must be there and the other two must
    // not. An empty kind in the table therefore demands that none is written.
    for (const char *kind : {"homepagenone", "home_usepage", "home_uselink"})
        EXPECT_EQ(shop.Has(wxString("shop/") + kind), wxString(kind) == c.kind) << kind;
    EXPECT_EQ(shop.Text("shop/website"), c.written);
    EXPECT_EQ(shop.Has("shop/staticpageshome"), c.staticPagesHome);
}

const HomeCase kHomes[] = {
    {"none", 0, "http://a.example/", WebManager::ServerStore, "homepagenone", "<missing>", true},
    {"page on a server", 1, "http://", WebManager::ServerStore, "home_usepage", "home.php", false},
    {"page in html", 1, "http://a.example/", WebManager::HtmlPages, "home_usepage", "home.html", true},
    {"link", 2, "http://a.example/", WebManager::ServerStore, "home_uselink", "http://a.example/", true},
    {"link without address", 2, "http://", WebManager::ServerStore, "home_uselink", "<missing>", false},
    {"https link in html", 2, "HTTPS://a.example/", WebManager::HtmlPages, "home_uselink", "HTTPS://a.example/", true},
    {"relative link in html", 2, "../start.html", WebManager::HtmlPages, "home_uselink", "../start.html", true},
    {"script address in html", 2, "javascript:alert(1)", WebManager::HtmlPages, "home_uselink", "<missing>", false},
    {"script address with a tab", 2, "java\tscript:alert(1)", WebManager::HtmlPages, "home_uselink", "<missing>",
     false},
    {"data address on a server", 2, "data:text/html,x", WebManager::ServerStore, "home_uselink", "<missing>", false},
    {"unknown option", 7, "http://a.example/", WebManager::ServerStore, "", "<missing>", true},
};
INSTANTIATE_TEST_SUITE_P(Options, ShopHomeTest, ::testing::ValuesIn(kHomes), NameFromField<&HomeCase::name>());

struct ShippingCase
{
    const char *name;
    Mode mode;
    bool force;
    const char *types;     // the "type" of each "extrashipping", in order
    const char *firstShow; // the first method's "show"
};

class ShopExtraShippingTest : public ShopFileTest, public ::testing::WithParamInterface<ShippingCase>
{
};

TEST_P(ShopExtraShippingTest, DefaultMethodListedMethodsAndForcedShipping)
{
    const ShippingCase &c = GetParam();
    const StoreFile shop = Write(
        [&c](ShopSettingsRecord &s) {
            s.forceshipping = c.force;
            s.defaultname = "Post & <parcel>";
            // The method with the empty name must not appear in the file: its type 1 is in none of
            // the expected lists.
            s.extrashippings = {{"Express", 1250, 0}, {"", 1, 1}, {"Per item", 99, 2}};
        },
        c.mode);
    // Joining the types into one string checks number and order at once. Each type is followed by
    // a blank, hence the blank at the end of the expected texts.
    wxString types;
    for (int i = 0; i < shop.Count("shop/extrashippings/extrashipping"); ++i)
        types += shop.Text(wxString::Format("shop/extrashippings/extrashipping[%d]/type", i)) + " ";
    EXPECT_EQ(types, c.types);
    EXPECT_EQ(shop.Has("shop/extrashippings/forceshipping"), c.force);
    EXPECT_EQ(shop.Text("shop/extrashippings/extrashipping[0]/show"), c.firstShow);
    // Entry 1 is a listed method in all cases: "Express" after the default method, or "Per item"
    // when the default one is left out.
    EXPECT_EQ(shop.Text("shop/extrashippings/extrashipping[1]/show"), "1");
}

// The default method comes first with type -1 and "show" 0. Forced shipping takes its "show" away
// in a server store, but removes the whole method from HTML pages, so that "Express" with type 0
// and "show" 1 moves to the front.
const ShippingCase kShippings[] = {
    {"server", WebManager::ServerStore, false, "-1 0 2 ", "0"},
    {"server forced", WebManager::ServerStore, true, "-1 0 2 ", "<missing>"},
    {"html", WebManager::HtmlPages, false, "-1 0 2 ", "0"},
    {"html forced", WebManager::HtmlPages, true, "0 2 ", "1"},
};
INSTANTIATE_TEST_SUITE_P(Shippings, ShopExtraShippingTest, ::testing::ValuesIn(kShippings),
                         NameFromField<&ShippingCase::name>());

TEST_F(ShopFileTest, TheDefaultMethodsNameIsEscapedOnce)
{
    const StoreFile shop = Write([](ShopSettingsRecord &s) { s.defaultname = "Post & <parcel>"; });
    // Parsing has already undone the XML escaping, so what is left is the one HTML escaping of the
    // name. A second one would read "&amp;amp;" here.
    EXPECT_EQ(shop.Text("shop/extrashippings/extrashipping[0]/description"), "Post &amp; &lt;parcel&gt;");
}

struct SlugCase
{
    const char *name;
    Mode mode;
    int siteId;           // the shop's site
    const char *written;
};

class ShopSlugTest : public ShopFileTest, public ::testing::WithParamInterface<SlugCase>
{
};

TEST_P(ShopSlugTest, HostingServiceSiteOnlyInHostedStores)
{
    NimbrelAccountRecord account;
    account.accountName = "owner";
    account.sites.resize(1);
    account.sites[0].lUserId = 77;
    // The account is stored before the run because a hosted store looks the site up in it:
    // "nimbrel_user" matches the account's name and "nimbrel_id" is compared with the ids of its
    // sites.
    ASSERT_TRUE(ConfigWLM::GetInstance()->SetNimbrelAccount(account));
    const StoreFile shop = Write(
        [](ShopSettingsRecord &s) {
            s.nimbrel_user = "owner";
            s.nimbrel_id = GetParam().siteId;
        },
        GetParam().mode);
    EXPECT_EQ(shop.Text("shop/slug_nimbrel"), GetParam().written);
}

// The account knows site 77 only. A hosted store writes "-1" for site 78 instead of leaving the
// element out, while the other modes write no element even for the known site.
const SlugCase kSlugs[] = {
    {"hosted known site", WebManager::HostedStore, 77, "77"},
    {"hosted unknown site", WebManager::HostedStore, 78, "-1"},
    {"own server", WebManager::ServerStore, 77, "<missing>"},
    {"html", WebManager::HtmlPages, 77, "<missing>"},
};
INSTANTIATE_TEST_SUITE_P(Sites, ShopSlugTest, ::testing::ValuesIn(kSlugs), NameFromField<&SlugCase::name>());

TEST_F(ShopFileTest, LogoFromThePictureFromTheThemeOrNone)
{
    // The user's picture, fitted into the theme's logo size.
    wxImage logo(400, 100);
    // The picture comes from the bitmap; the path in "logo" gives neither the file's name nor its
    // folder, as the copy is called "logo.png".
    StoreFile shop = Write([&logo](ShopSettingsRecord &s) {
        s.logobitmap = logo;
        s.logo = "/somewhere/brand.png";
    });
    EXPECT_EQ(shop.Text("shop/header/logo"), "vtdata/images/logo.png");
    wxImage written(web->GetPaths().images + "/logo.png");
    // The file fills the whole logo size. Scaling 400 by 100 in proportion without filling up
    // would give 128 by 32.
    EXPECT_EQ(written.GetSize(), wxSize(128, 128));

    // The theme's own logo, taken from its package under its file name only.
    StyleRecord style;
    style.stylepath = dir.Write("theme.wlt", MakeTestZip({{"images/themelogo.png", EncodedPicture(8, 8, wxBITMAP_TYPE_PNG)}}));
    style.logoimage = "images/themelogo.png";
    theme = style;
    // Both the bitmap and the path of the first run are still in the project and have to be
    // cleared, or the user's picture would be used again.
    shop = Write([](ShopSettingsRecord &s) {
        s.logobitmap = wxImage();
        s.logo.clear();
    });
    EXPECT_EQ(shop.Text("shop/header/logo"), "vtdata/images/themelogo.png");
    EXPECT_TRUE(wxFileName::FileExists(web->GetPaths().images + "/themelogo.png"));

    // A path whose picture is gone, with a theme without a logo: an empty header.
    theme = StyleRecord();
    // The theme is an empty record here, not an empty optional, so Write still puts it in place of
    // the project's theme. The bitmap is still the empty one of the second run, which leaves only
    // the path.
    shop = Write([](ShopSettingsRecord &s) { s.logo = "/gone.png"; });
    EXPECT_TRUE(shop.Has("shop/header"));
    EXPECT_FALSE(shop.Has("shop/header/logo"));
}

TEST_F(ShopFileTest, TheStockKeyIsTheDigestOfTheSettingsWordAndTheHint)
{
    StoreFile shop = Write([](ShopSettingsRecord &s) { s.stockshint = "hint"; });
    // The word comes first and the hint second, joined without a separator; "ledger" is the word
    // in force until the test sets another.
    EXPECT_EQ(shop.Text("shop/keypass"), wxString::FromUTF8(Md5HexText("ledgerhint")));
    ConfigWLM::GetInstance()->SetStockKeyWord("walnut");
    // The digest is computed while the file is written, so a new word shows only after another
    // run.
    shop = Write([](ShopSettingsRecord &s) { s.stockshint = "hint"; });
    EXPECT_EQ(shop.Text("shop/keypass"), wxString::FromUTF8(Md5HexText("walnuthint")));
}

TEST_F(ShopFileTest, CharactersXmlCannotHoldAreDropped)
{
    const StoreFile shop = Write([](ShopSettingsRecord &s) {
        s.serverloginpassword = "pa\x01ss";
        // The literal is split because "b" is a hexadecimal digit and would otherwise become part
        // of the escape; the same goes for the "e" in "paypaluser". The tab is a character XML
        // allows and must stay.
        s.footer = "a\x02" "b\tc";
        s.website = "http://x\x03.example/";
        // Option 2 is needed for the address to be written at all.
        s.homepageoption = 2;
        s.creditcards = {{0, {"cards/\x04visa.png", true}}};
        s.paypaluser = "us\x05" "er";
        s.headercontent = "\x06";
    });
    ASSERT_TRUE(shop.IsOk());
    // The password is hashed, not written: it keeps every character.
    const wxString hash = shop.Text("shop/serverloginpassword");
    // The prefix is that of a bcrypt hash with cost 10, the form password_verify() reads.
    EXPECT_TRUE(hash.StartsWith("$2y$10$")) << hash;
    EXPECT_TRUE(PhpVerifies("pa\x01ss", hash)) << hash;
    // Were the control character dropped before hashing, "pass" would be accepted.
    EXPECT_FALSE(PhpVerifies("pass", hash)) << hash;
    EXPECT_EQ(shop.Text("shop/footer"), "ab\tc");
    EXPECT_EQ(shop.Text("shop/website"), "http://x.example/");
    EXPECT_EQ(shop.Text("shop/creditcards/card"), "cards/visa.png");
    EXPECT_EQ(shop.Text("shop/paypal/paypaluser"), "user");
}

// A password field keeps the blanks typed around a password, and the log-in form sends them.
TEST_F(ShopFileTest, TheLogInPasswordIsHashedAsTyped)
{
    const StoreFile shop = Write([](ShopSettingsRecord &s) { s.serverloginpassword = " pass word "; });
    const wxString hash = shop.Text("shop/serverloginpassword");
    EXPECT_TRUE(PhpVerifies(" pass word ", hash)) << hash;
    // A hash of the trimmed password would accept this one and refuse the one above.
    EXPECT_FALSE(PhpVerifies("pass word", hash)) << hash;
}

TEST_F(ShopFileTest, TaxLocationsWeightMethodsAndOpenRanges)
{
    const StoreFile shop = Write([](ShopSettingsRecord &s) {
        // "Nowhere" has neither tax values nor weight prices, and only one location is expected in
        // the file.
        s.taxlocations = {"Texas", "Nowhere"};
        s.taxvalues = {{"Texas", {{"Food", FixedDecimal(62500, 4)}}}};
        // The limits are 0.500, -0.005 and 9.000. The negative one stands for an open range and is
        // written as "-1" whatever its size. With two prices given, the third limit gets no
        // "price" element.
        s.weightranges = {{"Gro\"und", {FixedDecimal(500, 3), FixedDecimal(-5, 3), FixedDecimal(9000, 3)}}};
        s.weightprices = {{"Gro\"und", {{"Texas", {FixedDecimal(495, 2), FixedDecimal(995, 2)}}}}};
    });
    EXPECT_EQ(shop.Count("shop/locations/location"), 1);
    EXPECT_EQ(shop.Find("shop/locations/location")->GetAttribute("name"), "Texas");
    // Numbers are written without their decimal point: 62500 with 4 digits is 6.2500.
    EXPECT_EQ(shop.Text("shop/locations/location/category/value"), "62500");
    EXPECT_EQ(shop.Text("shop/locations/location/shipping/digits"), "4");
    // The double quote is dropped from the method's name in the file, while ranges and prices are
    // still matched under the name that contains it.
    EXPECT_EQ(shop.Find("shop/locations/location/weightmethod")->GetAttribute("name"), "Ground");
    EXPECT_EQ(shop.Count("shop/locations/location/weightmethod/price"), 2);
    EXPECT_EQ(shop.Find("shop/locations/location/weightmethod/price[1]")->GetAttribute("range"), "-1");
}

} // namespace
