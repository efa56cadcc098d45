// The pages of the generated PHP stores as visitors get them: what the shop owner wrote for them,
// the search in the theme's frame a page of hits at a time, and every page sound for every visitor
// on a phone as on a desktop.
#include "SiteFixture.h"
#include "StorePageChecks.h"
#include "StoreServers.h"

#include "catalogue/PagesManager.h"
#include "foundation/LanguageManager.h"
#include "support/CaseName.h"
#include "support/FixtureStore.h"
#include "support/WebClient.h"

#include <regex>
#include <set>

namespace {

// Generates a store in each of two modes, serves it and reads its pages over HTTP as a shopper
// would. SetUp writes the shop's settings, pages and products, has the store laid in the folder
// "out" and leaves its address in "url", from which Page() fetches. The tests look for fragments
// in the HTML and hand whole pages to StorePageChecks. Each test ends by requiring an empty PHP
// error log, so that a script error which leaves the page looking right still fails.
struct PagesCase
{
    const char *name;
    WebManager::GenerationMode mode;
};

constexpr int kSaucers = 30; // more hits than one page of the search shows

class StorePages : public SiteTest, public ::testing::WithParamInterface<PagesCase>
{
protected:
    void SetUp() override
    {
        SiteTest::SetUp();
        ASSERT_EQ(CLanguageManager::GetInstance()->Init(dir.Path(), "English", {}), 0);
        FixtureStore::Build(dir.File("pictures"));
        ChangeSettings(
            [this](ShopSettingsRecord &s) {
                s.showaddcart = true;
                s.homepageoption = 1;
                StorePageChecks::AddOwnersTexts();
                CPagesManager *pages = CPagesManager::GetInstance();
                // An ASSERT in here returns from the lambda only, not from SetUp; the
                // HasFatalFailure check further down is what ends the set-up.
                ASSERT_EQ(pages->AddHomePage(), 0);
                for (const auto &[id, page] : pages->GetPages()) {
                    if (page.type == 0) {
                        ASSERT_EQ(pages->SetContentById(id, "<p>Welcome to the kiln</p>"), 0);
                        // Kept without extension; the tests add ".php" themselves.
                        home = page.filename.utf8_string();
                    }
                    if (page.name == StorePageChecks::kPageName)
                        workshop = page.filename.utf8_string();
                }
                FixtureStore::AddSaucers(FixtureStore::kPlates, 200, kSaucers);
            },
            GetParam().mode);
        Paths();
        out = web->GetPaths().files.utf8_string();
        // The name carries the mode, so the two modes are laid under different names.
        StoreServers::Get().Lay(std::string("Owner's pages ") + GetParam().name, out,
                                [this] { GenerateServerStore(); });
        // Stops before a half-built store is served. A fatal failure in SetUp also keeps the test
        // body from running.
        ASSERT_FALSE(HasFatalFailure());
        url = StoreServers::Get().Serve(out);
    }

    // The path is appended to "url" as it stands, so it is given without a leading slash. The
    // status is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value; after a wrong status the body still goes back to the caller.
    std::string Page(const std::string &path)
    {
        const WebClient::Reply reply = shopper.Get(url + path);
        EXPECT_EQ(reply.status, 200) << path;
        return reply.body;
    }

    std::string out, url, home, workshop;
    // One client serves the whole test: the line that a POST puts in the cart must still be there
    // when cart.php is fetched later.
    WebClient shopper;
};

TEST_P(StorePages, ShowWhatTheOwnerWrote)
{
    // With no name found, the request below would go to ".php" and fail for a misleading reason.
    ASSERT_FALSE(workshop.empty());
    const std::string page = Page(workshop + ".php");
    for (const std::string &expected :
         {std::string(StorePageChecks::kContent),
          std::string("<meta name=\"description\" content=\"") + StorePageChecks::kPageDescriptionShown + "\"",
          std::string("<meta name=\"keywords\" content=\"workshop, kiln\"")})
        EXPECT_NE(page.find(expected), std::string::npos) << expected << "\nin\n" << page;
    EXPECT_NE(Page(home + ".php").find("<p>Welcome to the kiln</p>"), std::string::npos);

    const std::string cup = Page("viewitem.php?id=10");
    for (const std::string &expected :
         {std::string("<meta name=\"description\" content=\"") + StorePageChecks::kCupDescriptionShown + "\"",
          std::string("<meta name=\"keywords\" content=\"cup, tea\""), std::string("Weight: 1.250 kg"),
          std::string("In stock: 7"), std::string("class=\"wl-main-picture\" src=\"vtdata/images/imageMain_0_10.jpg\"")})
        EXPECT_NE(cup.find(expected), std::string::npos) << expected << "\nin\n" << cup;
    const std::string espresso = Page("viewitem.php?id=11");
    // This product shows neither weight nor stock, so the elements must be missing altogether, not
    // merely empty.
    EXPECT_EQ(espresso.find("wl-weight"), std::string::npos);
    EXPECT_EQ(espresso.find("wl-stock"), std::string::npos);
    // Id 0 is a real category here, so a script that took 0 for a missing id would fail.
    EXPECT_NE(Page("viewcategory.php?id=0").find("<meta name=\"description\" content=\"Cups\""), std::string::npos);
    if (GetParam().mode == WebManager::ServerStore)
        StorePageChecks::KeepForAudit(wxString::FromUTF8(out), "php");
    EXPECT_EQ(TempDir::Read(StoreServers::Get().Php().ErrorLog()), "");
}

namespace {
// Collects the ids as a set, so a product linked twice on a page, say from its picture and its
// name, counts once. The digits are matched greedily: "id=100" gives "100", never "10".
std::set<std::string> ProductsLinked(const std::string &page)
{
    std::set<std::string> ids;
    const std::regex link("viewitem\\.php\\?id=([0-9]+)");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), link); it != std::sregex_iterator(); ++it)
        ids.insert((*it)[1]);
    return ids;
}
} // namespace

TEST_P(StorePages, SearchShowsItsHitsAPageAtATimeInTheTheme)
{
    const std::string none = Page("searchproducts.php");
    EXPECT_NE(none.find("Please type a word to search for."), std::string::npos) << none;
    EXPECT_EQ(none.find("too long"), std::string::npos);
    // A missing search parameter and an empty one must both give the full frame.
    for (const std::string &page : {none, Page("searchproducts.php?search=")})
        for (const char *frame : {"id=\"header\"", "id=\"menu\"", "<main", "id=\"footer\"", " lang=\"en\">"})
            EXPECT_NE(page.find(frame), std::string::npos) << frame;

    // Too long a text is refused in the theme's page too, with its own message.
    const WebClient::Reply tooLong = shopper.Get(url + "searchproducts.php?search=" + std::string(201, 'a'));
    // Fetched with Get instead of Page(), which would report any status but 200 as a failure.
    EXPECT_EQ(tooLong.status, 400);
    EXPECT_NE(tooLong.body.find("The search text is too long."), std::string::npos) << tooLong.body;
    EXPECT_NE(tooLong.body.find("<main"), std::string::npos);
    // The refused text must not be repeated in the page.
    EXPECT_EQ(tooLong.body.find(std::string(201, 'a')), std::string::npos);

    const std::string first = Page("searchproducts.php?search=saucer");
    EXPECT_NE(first.find("Page 1 of 2"), std::string::npos) << first;
    // Inside an HTML attribute the ampersand is written as an entity; the request below uses the
    // plain character.
    EXPECT_NE(first.find("searchproducts.php?search=saucer&amp;page=2"), std::string::npos);
    const std::string second = Page("searchproducts.php?search=saucer&page=2");
    EXPECT_NE(second.find("Page 2 of 2"), std::string::npos);
    const std::set<std::string> a = ProductsLinked(first), b = ProductsLinked(second);
    EXPECT_EQ(a.size(), 24u);
    std::set<std::string> all = a;
    all.insert(b.begin(), b.end());
    // The union is as large as the two sets together only if they share no id: 24 on the first
    // page and 7 on the second make 31.
    EXPECT_EQ(all.size(), a.size() + b.size()) << "a product on both pages";
    EXPECT_EQ(all.size(), size_t(kSaucers) + 1) << "the saucers and the tea cup & saucer";
    // A page number past the end shows the last page, not an empty one.
    EXPECT_EQ(Page("searchproducts.php?search=saucer&page=99").find("Page 2 of 2") != std::string::npos, true);
    EXPECT_EQ(TempDir::Read(StoreServers::Get().Php().ErrorLog()), "");
}

TEST_P(StorePages, EveryPageTypeIsSoundAndFitsAPhone)
{
    // A line in the cart, so that the cart shows its quantity field.
    const std::string espresso = Page("viewitem.php?id=11");
    // The address and fields come from the form in the fetched page, so the test posts what a
    // browser would send from it.
    shopper.Post(url + WebClient::FormAction(espresso, "wl-add-to-cart"), WebClient::FormFields(espresso, "wl-add-to-cart"));
    const std::vector<std::string> heading{"h1"};
    // Each path comes with the selectors of the elements that the phone check is given for that
    // page.
    const struct
    {
        std::string path;
        std::vector<std::string> shown;
    } pages[] = {
        {"index.php", heading},
        {"viewcategory.php?id=0", heading},
        {"viewitem.php?id=10", {"h1", ".wl-price", ".wl-option select", ".wl-add-to-cart button"}},
        {"category.php", heading},
        {"cart.php", {"h1", ".wl-cart input[type=number]"}},
        {workshop + ".php", heading},
        {home + ".php", heading},
        {"searchproducts.php?search=cup", {"h1", ".wl-search input[type=search]"}},
        {"searchproducts.php", {"h1", ".wl-search input[type=search]"}},
    };
    // Each page in turn is written to the same file name in this folder.
    TempDir checked;
    for (const auto &page : pages) {
        const std::string html = Page(page.path);
        StorePageChecks::ExpectSoundPage(page.path, html, checked.File("page.html"));
        StorePageChecks::ExpectFitsPhone(page.path, wxString::FromUTF8(out), html, page.shown);
    }
    EXPECT_NE(Page("cart.php").find("aria-label=\"Quantity\""), std::string::npos);
    // A page the store refuses names its language too.
    const WebClient::Reply missing = shopper.Get(url + "viewitem.php?id=999999");
    EXPECT_EQ(missing.status, 404);
    EXPECT_NE(missing.body.find("<html lang=\"en\">"), std::string::npos) << missing.body;
    EXPECT_EQ(TempDir::Read(StoreServers::Get().Php().ErrorLog()), "");
}

// The names become part of the test names, where GoogleTest allows only letters, digits and
// underscores.
const PagesCase kPagesCases[] = {
    {"OwnServer", WebManager::ServerStore},
    {"HostingService", WebManager::HostedStore},
};
INSTANTIATE_TEST_SUITE_P(Stores, StorePages, ::testing::ValuesIn(kPagesCases), NameFromField<&PagesCase::name>());

} // namespace
