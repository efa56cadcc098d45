// What a stranger can try on a published server store: download the hosted database, log in to
// the hosted transaction log, guess the log's password, replay the inventory download's digest
// answer, and search with control characters.
#include "CheckoutStore.h"

#include "foundation/StockScriptUser.h"
#include "support/CaseName.h"
#include "support/EnvVar.h"
#include "support/ServerProcess.h"
#include "support/TestTime.h"

#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <filesystem>
#include <mutex>
#include <regex>
#include <stdexcept>
#include <thread>
#include <tuple>

namespace {

// A GET that sends a header line as it is: a captured answer replayed, a Host that names another server.
WebClient::Reply GetWithHeader(const std::string &url, const std::string &header)
{
    WebClient::Reply reply;
    CURL *curl = curl_easy_init();
    const auto append = +[](char *data, size_t size, size_t count, void *target) {
        static_cast<std::string *>(target)->append(data, size * count);
        return size * count;
    };
    curl_slist *headers = curl_slist_append(nullptr, header.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, append);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply.headers);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK)
        throw std::runtime_error(url + ": " + curl_easy_strerror(code));
    return reply;
}

WebClient::Reply GetWithAuthorization(const std::string &url, const std::string &authorization)
{
    return GetWithHeader(url, "Authorization: " + authorization);
}

using StoreAccessTest = CheckoutStoreTest;

class HostedStoreAccessTest : public StoreAccessTest
{
protected:
    WebManager::GenerationMode Mode() const override { return WebManager::HostedStore; }

    // Sets the store's public address in its database, as a run publishes it.
    void Publish(const std::string &address)
    {
        ServerProcess::Run({"/usr/bin/sqlite3", root + "/vtdata/store/shop.dat",
                            "INSERT OR REPLACE INTO config (id, shortval, longval, type) VALUES ('shopurl', '" +
                                address + "', '', '')"},
                           dir.File("sqlite.log").utf8_string());
    }
};

TEST_F(HostedStoreAccessTest, TheOwnerLogsInToTheTransactionLog)
{
    WebClient shopper;
    AddToCart(shopper, FixtureStore::kEspresso, 1);
    ASSERT_EQ(Pay(shopper, Checkout(shopper, 0, "x1"), "2co").status, 200);
    ASSERT_EQ(StoreFiles("orders").size(), 1u);
    const std::string id = wxFileName(StoreFiles("orders")[0]).GetName().utf8_string();

    WebClient owner;
    EXPECT_EQ(LogIn(owner, "wrong").status, 403);
    ASSERT_EQ(LogIn(owner, kLogPassword).status, 303) << TempDir::Read(php->ErrorLog());
    const std::string list = owner.Get(Url("transactionlog.php")).body;
    EXPECT_NE(list.find("transactionlog.php?order=" + id), std::string::npos) << list;
}

// PHP's own web server knows no access rules and cannot be asked by the store: served through the
// store's router, it refuses the data folder and serves the store.
TEST_F(HostedStoreAccessTest, TheStoresRouterRefusesTheDataFolderToPhpsServer)
{
    const PhpServer routed(root, false, "", root + "/router.php");
    for (const char *data : {"vtdata/store/shop.dat", "vtdata/store/", "vtdata/php/store.inc.php", "VTDATA/store/shop.dat",
                             "vtdata%2fstore%2fshop.dat", "./vtdata/store/shop.dat", "x/../vtdata/store/shop.dat"}) {
        const WebClient::Reply refused = WebClient().Get(routed.Url(data));
        EXPECT_EQ(refused.status, 403) << data;
        EXPECT_EQ(refused.body.find("SQLite"), std::string::npos) << data;
    }
    WebClient shopper;
    const WebClient::Reply item = shopper.Get(routed.Url("viewitem.php?id=11"));
    EXPECT_EQ(item.status, 200) << TempDir::Read(routed.ErrorLog());
    EXPECT_NE(item.body.find("Espresso"), std::string::npos);
}

// Guessing is braked by address: a right log-in clears the failures before it; once the failures
// reach the limit, even the right password waits.
TEST_F(HostedStoreAccessTest, PasswordGuessesAreBraked)
{
    WebClient owner;
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(LogIn(owner, "guess" + std::to_string(i)).status, 403) << i;
    ASSERT_EQ(LogIn(owner, kLogPassword).status, 303);

    WebClient guesser;
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(LogIn(guesser, "guess" + std::to_string(i)).status, 403) << i;
    const WebClient::Reply braked = LogIn(guesser, kLogPassword);
    EXPECT_EQ(braked.status, 429);
    EXPECT_NE(braked.body.find("Too many failed log-ins from your address"), std::string::npos) << braked.body;
    EXPECT_GT(std::atoi(braked.Header("Retry-After").c_str()), 800) << braked.headers;
    EXPECT_EQ(guesser.Get(Url("transactionlog.php")).body.find("transactionlog.php?order="), std::string::npos);
    // The count lies with the store's other data, closed to visitors.
    EXPECT_TRUE(wxFileName::FileExists(root + "/vtdata/store/logins.php"));
    EXPECT_EQ(WebClient().Get(Url("vtdata/store/logins.php")).body, "");
}

// The answer that the program's libcurl sends: user, realm, nonce, count, client nonce and response.
std::string DigestAnswer(const std::string &url, const std::string &nonce, const std::string &count,
                         const std::string &key, const std::string &cnonce = "0a4f113b")
{
    // The request's path and query, wherever the store is served from.
    const std::string uri = url.substr(url.find('/', url.find("://") + 3));
    const std::string ha1 = Md5HexText(std::string(kStockScriptUser) + ":stocks:" + key);
    const std::string ha2 = Md5HexText("GET:" + uri);
    const std::string response = Md5HexText(ha1 + ":" + nonce + ":" + count + ":" + cnonce + ":auth:" + ha2);
    return std::string("Digest username=\"") + kStockScriptUser + "\", realm=\"stocks\", nonce=\"" + nonce +
           "\", uri=\"" + uri + "\", response=\"" + response + "\", qop=auth, nc=" + count + ", cnonce=\"" + cnonce +
           "\", algorithm=MD5";
}

// A captured answer of the inventory download counts once: sent again it is refused, while the
// program's own libcurl keeps logging in, also when it reuses a nonce with a higher count.
TEST_F(StoreAccessTest, AStockScriptAnswerCountsOnce)
{
    const std::string url = Url("stocklogwlm.php?get");
    const WebClient::Reply challenge = WebClient().Get(url);
    ASSERT_EQ(challenge.status, 401);
    std::smatch nonce;
    const std::string header = challenge.Header("WWW-Authenticate");
    ASSERT_TRUE(std::regex_search(header, nonce, std::regex("nonce=\"([^\"]+)\""))) << header;

    const std::string first = DigestAnswer(url, nonce[1], "00000001", StockKey());
    ASSERT_EQ(GetWithAuthorization(url, first).status, 200);
    const WebClient::Reply replayed = GetWithAuthorization(url, first);
    EXPECT_EQ(replayed.status, 401);
    EXPECT_EQ(replayed.body.find("productid"), std::string::npos) << replayed.body;
    EXPECT_NE(replayed.Header("WWW-Authenticate").find("stale=true"), std::string::npos) << replayed.headers;
    EXPECT_EQ(GetWithAuthorization(url, DigestAnswer(url, nonce[1], "00000003", StockKey())).status, 200);
    EXPECT_EQ(GetWithAuthorization(url, DigestAnswer(url, nonce[1], "00000002", StockKey())).status, 401);

    WebClient program;
    for (int fetch = 0; fetch < 3; ++fetch) {
        const WebClient::Reply reply = program.GetDigest(url, kStockScriptUser, StockKey());
        EXPECT_EQ(reply.status, 200) << fetch;
        EXPECT_EQ(reply.body.rfind("productid\tstock\tsold\n", 0), 0u) << reply.body;
    }
}

// Digest clients that start within one second are given one nonce: each counts with its own
// client nonce, and each of their answers still counts once.
TEST_F(StoreAccessTest, ClientsGivenOneNonceCountApart)
{
    const std::string url = Url("stocklogwlm.php?get");
    const std::string header = WebClient().Get(url).Header("WWW-Authenticate");
    std::smatch nonce;
    ASSERT_TRUE(std::regex_search(header, nonce, std::regex("nonce=\"([^\"]+)\""))) << header;
    for (const char *cnonce : {"1b2c3d4e", "5f6a7b8c", "9d0e1f2a"}) {
        const std::string answer = DigestAnswer(url, nonce[1], "00000001", StockKey(), cnonce);
        EXPECT_EQ(GetWithAuthorization(url, answer).status, 200) << cnonce;
        EXPECT_EQ(GetWithAuthorization(url, answer).status, 401) << cnonce;
    }
}

struct SearchCase
{
    const char *name;
    WebManager::GenerationMode mode;
};

class ControlCharacterSearchTest : public StoreAccessTest, public ::testing::WithParamInterface<SearchCase>
{
protected:
    WebManager::GenerationMode Mode() const override { return GetParam().mode; }
};

// Control characters part words like blanks, so the words around them are found.
TEST_P(ControlCharacterSearchTest, ControlCharactersPartWords)
{
    for (const char *search : {"espresso%00", "%00espresso", "cup%00espresso", "%01espresso%1F%7Fcup",
                               "espresso%C2%85cup", "espresso%0D%0A%09cup"}) {
        const WebClient::Reply found = WebClient().Get(Url(std::string("searchproducts.php?search=") + search));
        EXPECT_EQ(found.status, 200) << search << TempDir::Read(php->ErrorLog());
        EXPECT_NE(found.body.find("Espresso cup"), std::string::npos) << search << found.body;
    }
}

const SearchCase kSearchModes[] = {
    {"OwnServer", WebManager::ServerStore},
    {"HostingService", WebManager::HostedStore},
};
INSTANTIATE_TEST_SUITE_P(Modes, ControlCharacterSearchTest, ::testing::ValuesIn(kSearchModes),
                         NameFromField<&SearchCase::name>());

// The hosted store under Apache, laid out as a hosting-service run publishes it.
class HostedApacheTest : public HostedStoreAccessTest
{
protected:
    void SetUp() override
    {
        HostedStoreAccessTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        std::tie(root, base) = StoreServers::Get().ServeUnderApache(root);
        PointGatewaysAt(base);
    }

    ApacheServer &apache = StoreServers::Get().Apache();
};

// A web server that hands out a copy of the store's database at the store's own path.
class DatabaseDecoy : public TestServer
{
public:
    DatabaseDecoy(const std::string &database, const std::string &storePath) : TestServer("http", "server.out")
    {
        std::filesystem::create_directories(Dir() + "/www" + storePath + "vtdata/store");
        std::filesystem::copy_file(database, Dir() + "/www" + storePath + "vtdata/store/shop.dat");
        Launch();
    }

protected:
    std::vector<std::string> Command(int port) override
    {
        return {"/usr/bin/python3", "-m", "http.server", "--bind", "127.0.0.1", "--directory", Dir() + "/www",
                std::to_string(port)};
    }
};

// A web server on 127.0.0.1 that answers every request with one canned reply, with a pause before
// each byte (none: at once), and counts the connections made to it.
class CannedServer
{
public:
    explicit CannedServer(std::string reply, std::chrono::milliseconds pause = std::chrono::milliseconds(0))
        : m_reply(std::move(reply)), m_pause(pause)
    {
        for (int attempt = 0; attempt < 20 && m_port == 0; ++attempt) {
            m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const int port = ServerProcess::FreePort();
            address.sin_port = htons(static_cast<uint16_t>(port));
            if (bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
                && listen(m_listener, 32) == 0) {
                m_port = port;
            } else {
                close(m_listener);
                m_listener = -1;
            }
        }
        if (m_port == 0)
            throw std::runtime_error("no port to listen on");
        m_thread = std::thread([this] { Accept(); });
    }
    ~CannedServer()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        // Ends a wait in accept.
        shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        for (std::thread &client : m_clients)
            client.join();
        close(m_listener);
    }
    CannedServer(const CannedServer &) = delete;
    CannedServer &operator=(const CannedServer &) = delete;

    int Port() const { return m_port; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    int Connections() const { return m_connections; }

private:
    // Each client answered on a thread of its own, so that every connection is counted at once.
    void Accept()
    {
        for (int client; (client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
            ++m_connections;
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop) {
                close(client);
                return;
            }
            m_clients.emplace_back([this, client] { Answer(client); });
        }
    }
    void Answer(int client)
    {
        // The request first, as a web server reads it: a reply sent before would meet a reset.
        std::string request;
        char buffer[1024];
        for (ssize_t got; request.find("\r\n\r\n") == std::string::npos && request.size() < 16384
                          && (got = recv(client, buffer, sizeof buffer, 0)) > 0;)
            request.append(buffer, size_t(got));
        std::unique_lock<std::mutex> lock(m_mutex);
        for (const char c : m_reply)
            if ((m_pause.count() > 0 && m_wake.wait_for(lock, m_pause, [this] { return m_stop; }))
                || send(client, &c, 1, MSG_NOSIGNAL) != 1)
                break;
        close(client);
    }

    const std::string m_reply;
    const std::chrono::milliseconds m_pause;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<int> m_connections{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
    std::vector<std::thread> m_clients;
};

// The first bytes of a store's database, as a server that hands it out answers a request for them.
const std::string kDatabaseStart =
    std::string("HTTP/1.0 206 Partial Content\r\nContent-Length: 16\r\n\r\nSQLite format 3") + '\0';

// The database is refused to visitors; where the web server hands it out all the same, the store
// answers nothing, and says why.
TEST_F(HostedApacheTest, TheDatabaseIsNeverServedAndTheStoreChecksIt)
{
    EXPECT_EQ(WebClient().Get(Url("vtdata/store/shop.dat")).status, 403);
    EXPECT_EQ(WebClient().Get(Url("index.php")).status, 200) << TempDir::Read(apache.ErrorLog());
    EXPECT_EQ(WebClient().Get(Url("viewitem.php?id=11")).status, 200);

    // A server that ignores the rules: the store notices at its next check, asking its public address.
    Publish(base);
    for (const char *rules : {"/vtdata/.htaccess", "/vtdata/store/.htaccess", "/vtdata/store/exposure.php"})
        ASSERT_TRUE(wxRemoveFile(root + rules)) << rules;
    const WebClient::Reply database = WebClient().Get(Url("vtdata/store/shop.dat"));
    ASSERT_EQ(database.body.rfind(std::string("SQLite format 3", 15), 0), 0u);
    for (const char *page : {"index.php", "viewitem.php?id=11", "searchproducts.php?search=cup", "transactionlog.php",
                             "stocklogwlm.php?get&key=" }) {
        const WebClient::Reply refused = WebClient().Get(Url(page + (std::string(page).back() == '=' ? StockKey() : "")));
        EXPECT_EQ(refused.status, 503) << page << TempDir::Read(apache.ErrorLog());
        EXPECT_NE(refused.body.find("The store is closed"), std::string::npos) << page << refused.body;
        EXPECT_EQ(refused.body.find("Espresso"), std::string::npos) << page;
    }
}

// A request cannot aim the store's check at another server: the store asks only its public
// address, and a server it cannot ask is not called safe; the store opens on the word of Apache's
// own rules.
TEST_F(HostedApacheTest, ARequestCannotAimTheCheckOfTheDatabase)
{
    const std::string path = base.substr(base.find('/', base.find("://") + 3));
    const DatabaseDecoy decoy(root + "/vtdata/store/shop.dat", path);
    ASSERT_EQ(WebClient().Get(decoy.Url(path.substr(1) + "vtdata/store/shop.dat")).body.rfind("SQLite format 3", 0), 0u);
    const size_t asked = TempDir::Read(decoy.LogFile()).size();
    // Published to an address where nothing answers.
    Publish("http://127.0.0.1:1/");
    std::filesystem::remove(root + "/vtdata/store/exposure.php");

    const std::string aimed = "Host: 127.0.0.1:" + std::to_string(decoy.Port());
    EXPECT_EQ(GetWithHeader(Url("index.php"), aimed).status, 200) << TempDir::Read(apache.ErrorLog());
    EXPECT_EQ(WebClient().Get(Url("viewitem.php?id=11")).status, 200);
    EXPECT_EQ(TempDir::Read(decoy.LogFile()).find("shop.dat", asked), std::string::npos);
    const std::string verdict = TempDir::Read(root + "/vtdata/store/exposure.php");
    EXPECT_NE(verdict.find("\"exposed\":null"), std::string::npos) << verdict;
}

// A server at the store's public address that answers too slowly to be heard out (one byte every
// two seconds: had the asker waited for the whole answer, over two minutes, it would have heard that
// the database is handed out): the check gives up within its own time limit and calls the database
// neither handed out nor safe, so the store stays open on the word of Apache's own rules, refuses
// its data folder as before, and asks again later.
TEST_F(HostedApacheTest, AServerTooSlowToHearOutLeavesTheCheckUndecided)
{
    const CannedServer slow(kDatabaseStart, std::chrono::seconds(2));
    Publish(slow.Url());
    std::filesystem::remove(root + "/vtdata/store/exposure.php");

    const auto start = std::chrono::steady_clock::now();
    const WebClient::Reply page = WebClient().Get(Url("viewitem.php?id=11"));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(page.status, 200) << TempDir::Read(apache.ErrorLog());
    EXPECT_NE(page.body.find("Espresso"), std::string::npos);
    EXPECT_EQ(slow.Connections(), 1);
    EXPECT_LT(took, std::chrono::milliseconds(ScaledMillis(kEventWaitMillis)));
    const std::string verdict = TempDir::Read(root + "/vtdata/store/exposure.php");
    EXPECT_NE(verdict.find("\"exposed\":null"), std::string::npos) << verdict;
    EXPECT_EQ(WebClient().Get(Url("vtdata/store/shop.dat")).status, 403);
}

// When the verdict runs out, one visitor asks again while the others are served on the last one.
TEST_F(HostedApacheTest, OneVisitorChecksAtATimeWhenTheVerdictRunsOut)
{
    // Its refusal comes too slowly to be heard out: each check holds the asker for its whole time.
    const CannedServer slow("HTTP/1.0 403 Forbidden\r\nContent-Length: 0\r\n\r\n", std::chrono::seconds(2));
    Publish(slow.Url());
    const std::string path = root + "/vtdata/store/exposure.php";
    std::filesystem::remove(path);
    ASSERT_EQ(WebClient().Get(Url("viewitem.php?id=11")).status, 200) << TempDir::Read(apache.ErrorLog());
    ASSERT_EQ(slow.Connections(), 1);

    // The verdict taken an hour ago.
    std::string verdict = TempDir::Read(path);
    std::smatch checked;
    ASSERT_TRUE(std::regex_search(verdict, checked, std::regex("\"checked\":([0-9]+)"))) << verdict;
    verdict.replace(size_t(checked.position(1)), size_t(checked.length(1)), std::to_string(std::stoll(checked[1]) - 3600));
    std::ofstream(path, std::ios::trunc) << verdict;

    std::vector<std::future<long>> visitors;
    for (int i = 0; i < 8; ++i)
        visitors.push_back(std::async(std::launch::async, [this] { return WebClient().Get(Url("viewitem.php?id=11")).status; }));
    for (std::future<long> &visitor : visitors)
        EXPECT_EQ(visitor.get(), 200) << TempDir::Read(apache.ErrorLog());
    EXPECT_EQ(slow.Connections(), 2);
}

// What the store's public address answers when the store checks it.
struct AddressCase
{
    const char *name;
    const char *address; // none: a server of the canned reply
    std::string reply;
    bool refuses;        // the answer shows the database refused
};

const AddressCase kAddresses[] = {
    {"Unreachable", "http://127.0.0.1:1/", "", false},
    {"Unresolvable", "http://store.invalid/", "", false},
    {"Silent", nullptr, "", false},
    {"Redirected", nullptr, "HTTP/1.0 301 Moved Permanently\r\nLocation: http://127.0.0.1:1/\r\nContent-Length: 0\r\n\r\n",
     false},
    {"Missing", nullptr, "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n", false},
    {"AnotherPage", nullptr, "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nHello", false},
    {"Refused", nullptr, "HTTP/1.0 403 Forbidden\r\nContent-Length: 0\r\n\r\n", true},
};

// The web server the hosted store runs under, and whether its own rules, asked from inside, show
// the database refused.
struct WebServerCase
{
    const char *name;
    bool apache;
    bool rules;   // Apache with the store's rules; php -S through the store's router
    bool refuses; // what the rules answer from inside
};

const WebServerCase kWebServers[] = {
    {"PhpServerAlone", false, false, false},
    {"PhpServerRouted", false, true, true},
    {"ApacheWithRules", true, true, true},
    {"ApacheIgnoringRules", true, false, false},
};

class UndecidedCheck : public HostedStoreAccessTest,
                       public ::testing::WithParamInterface<std::tuple<AddressCase, WebServerCase>>
{
};

// The store opens its database only once something shows the database refused: its public
// address, or the web server's own rules asked from inside; anything else keeps it closed, with
// its notice as the whole answer, whichever the web server.
TEST_P(UndecidedCheck, OpensTheDatabaseOnlyWhereItsRefusalIsShown)
{
    const AddressCase &at = std::get<0>(GetParam());
    const WebServerCase &server = std::get<1>(GetParam());
    std::unique_ptr<CannedServer> canned;
    if (!at.address)
        canned = std::make_unique<CannedServer>(at.reply);
    std::unique_ptr<PhpServer> own;
    std::string log;
    if (server.apache) {
        std::tie(root, base) = StoreServers::Get().ServeUnderApache(root);
        log = StoreServers::Get().Apache().ErrorLog();
        for (const auto &entry : std::filesystem::recursive_directory_iterator(root + "/vtdata"))
            if (!server.rules && entry.path().filename() == ".htaccess")
                std::filesystem::remove(entry.path());
    } else {
        const EnvVar workers("PHP_CLI_SERVER_WORKERS", "4");
        own = std::make_unique<PhpServer>(root, false, "", server.rules ? root + "/router.php" : "");
        base = own->Url("");
        log = own->ErrorLog();
    }
    Publish(at.address ? at.address : canned->Url());
    std::filesystem::remove(root + "/vtdata/store/exposure.php");

    const bool open = (at.refuses || server.refuses) && (server.rules || !server.apache);
    for (const char *page : {"index.php", "viewitem.php?id=11"}) {
        const WebClient::Reply reply = WebClient().Get(Url(page));
        if (open) {
            EXPECT_EQ(reply.status, 200) << page << TempDir::Read(log);
            continue;
        }
        EXPECT_EQ(reply.status, 503) << page << reply.body;
        EXPECT_EQ(reply.body.rfind("<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"UTF-8\"/><title>The store is closed", 0), 0u)
            << page << reply.body;
        EXPECT_EQ(reply.body.find("Espresso"), std::string::npos) << page;
    }
    const std::string verdict = TempDir::Read(root + "/vtdata/store/exposure.php");
    EXPECT_EQ(verdict.find("\"exposed\":false") != std::string::npos, at.refuses) << verdict;
}

INSTANTIATE_TEST_SUITE_P(Answers, UndecidedCheck,
                         ::testing::Combine(::testing::ValuesIn(kAddresses), ::testing::ValuesIn(kWebServers)),
                         [](const ::testing::TestParamInfo<std::tuple<AddressCase, WebServerCase>> &info) {
                             return std::string(std::get<1>(info.param).name) + "_" + std::get<0>(info.param).name;
                         });

} // namespace
