// The hosted store's database for a 10,000-product store. Two comparisons, each printed as a ratio:
// - the JSON export of generated store XML files, made by HostedDataExport and by xsltproc running
//   the stylesheet it was made with before (bench/data_json.xslt), both checked to give the same
//   bytes; goal: ours within 1.5 times xsltproc;
// - the database: StoreDataFileBuilder::Build over that export, and the sqlite3 shell running the
//   same rows as one SQL script in one transaction; goal: within 2 times the shell, under a second.
#include "foundation/CppSQLite3Buffer.h"
#include "site/HostedDataExport.h"
#include "site/storedb/SearchText.h"
#include "site/storedb/StoreDataFileBuilder.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// Every benchmark starts from Generated, which on its first call writes store XML into a temporary
// folder, exports it to JSON and turns that JSON into an SQL script. Two benchmarks do their work
// in this process, the other two start a command-line tool through Run, and all share those files.
// main prints the ratios from the times the reporter collected, then compares the export with the
// file xsltproc left behind, so DataJsonXsltproc must have run by then. Child processes get this
// program's environment through environ, which POSIX leaves to the program to declare.
extern char **environ;

namespace {
constexpr int Products = 10000;

// Generated fills this by position, so the order of the fields must match its initialiser list.
struct Files
{
    std::string folder, products, xsl, json, script;
};

// The streams close when the function returns, so the four files are complete before the export
// reads them. XML decodes no entities inside CDATA, so the shop's name is read as the literal text
// "Oak &amp; Teak".
void WriteStoreXml(const std::string &folder)
{
    std::ofstream shop(folder + "/shop.xml", std::ios::binary);
    shop << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><shop><name><![CDATA[Oak &amp; Teak]]></name>"
            "<currency>EUR</currency><paypal><paypaluser>seller@example.com</paypaluser><enable>1</enable></paypal>"
            "<locations><location name=\"Texas\"><category name=\"Food\"><value>62500</value><digits>4</digits>"
            "</category><shipping><value>0</value><digits>4</digits></shipping></location></locations>"
            "<extrashippings><extrashipping><description>Post</description><amount>500</amount><type>-1</type>"
            "<show>0</show></extrashipping></extrashippings><creditcards><card>cards/visa.png</card></creditcards>"
            "<serverloginuser>admin</serverloginuser><serverloginpassword>pw</serverloginpassword>"
            "<showprice>1</showprice></shop></root>\n";
    std::ofstream groups(folder + "/groups.xml", std::ios::binary);
    groups << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n";
    // The ids 0 to 39 are the values i % 40 gives the products below: product 85 belongs to group
    // 5, and each group gets 250 products.
    for (int g = 0; g < 40; ++g)
        groups << "<group><name>Group " << g << "</name><id>" << g << "</id><parentid>-1</parentid>"
               << "<content><![CDATA[Chairs &amp; tables]]></content></group>\n";
    groups << "</root>\n";
    std::ofstream pages(folder + "/pages.xml", std::ios::binary);
    pages << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><pages>\n";
    for (int p = 0; p < 10; ++p)
        pages << "<page><type>static</type><id>" << p << "</id><name>Page " << p << "</name><filename>page" << p
              << "</filename><pagehref>page" << p << ".php</pagehref><headertext>Page</headertext></page>\n";
    pages << "</pages></root>\n";
    std::ofstream products(folder + "/products.xml", std::ios::binary);
    products << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n";
    // The run of x varies the length of the long description: product 299 gets 299 of them,
    // product 300 none. The comparison needs its parentheses, as << binds tighter than ==; it
    // prints 1 for products 0, 10, 20 and so on, and 0 for the rest.
    for (int i = 0; i < Products; ++i)
        products << "<product><information><title><![CDATA[Chair &quot;Oslo&quot; " << i << "]]></title>"
                 << "<shortdescription><![CDATA[<b>Solid</b> oak]]></shortdescription><longdescription><![CDATA["
                 << "<p>Hand finished &amp; oiled.</p>\nShips flat. " << std::string(i % 300, 'x')
                 << "]]></longdescription><isstarred>" << (i % 10 == 0) << "</isstarred><metakeywords><![CDATA["
                 << "chair, oak]]></metakeywords><sku><![CDATA[CH-" << i << "]]></sku></information><pricing>"
                 << "<yourprice>" << 1000 + i << "</yourprice></pricing><extraoptions><option><label>Size</label>"
                 << "<items><item><label>S</label><price>0</price><id>0</id></item><item><label>L</label><price>250"
                 << "</price><id>1</id></item></items></option></extraoptions><internal><id>" << i << "</id><groupid>"
                 << i % 40 << "</groupid></internal><images><main><full>vtdata/images/imageMain_0_" << i
                 << ".jpg</full></main></images></product>\n";
    products << "</root>\n";
}

// The statements of the builder's product and search tables with literal values, in one
// transaction; the small tables are left out, as they cost nothing against ten thousand products.
void WriteScript(const Files &files)
{
    Json::Value root;
    Json::Reader().parse(TempDir::Read(files.json), root, false);
    std::ofstream sql(files.script, std::ios::binary);
    sql << ".output /dev/null\nPRAGMA synchronous = OFF;\nPRAGMA journal_mode = OFF;\nBEGIN TRANSACTION;\n"
           "CREATE TABLE products (productid VARCHAR(32) NOT NULL,groupid VARCHAR(32) NOT NULL,starred TINYINT NOT "
           "NULL,catprod VARCHAR(32) NOT NULL,object BLOB NOT NULL, PRIMARY KEY (productid));\n"
           "CREATE VIRTUAL TABLE searchproducts USING FTS3(productid ,groupid, name, price, shortdescr, longdescr, "
           "metakwords);\n";
    Json::FastWriter writer;
    for (const Json::Value &p : root["products"]) {
        const std::string id = p["productid"].asString(), group = p["groupid"].asString();
        // %Q puts the text in single quotes and doubles those inside it, so a title or JSON text
        // cannot end the literal early. catprod starts at 0 and gets its value from the updates
        // below.
        sql << SqlFormat("INSERT INTO products VALUES (%Q, %Q, %d, 0, %Q);\n", id.c_str(), group.c_str(),
                         p["isstarred"].asString() == "1", writer.write(p).c_str());
        // The text columns hold what SearchWords returns, not the raw texts. atoi stops at the
        // first character that is no digit, so "12.50" would be stored as 12.
        sql << SqlFormat("INSERT INTO searchproducts VALUES (%Q, %Q, %Q, %d, %Q, %Q, %Q);\n", id.c_str(),
                         group.c_str(), SearchWords(p["name"].asString()).c_str(),
                         std::atoi(p["yourprice"].asString().c_str()), SearchWords(p["shortdescription"].asString()).c_str(),
                         SearchWords(p["longdescription"].asString()).c_str(),
                         SearchWords(p["metakeywords"].asString()).c_str());
    }
    // Positions count from 1, so 0 still marks a product that categoryproducts does not list. The
    // updates must follow the inserts, as they change existing rows; a product listed twice keeps
    // its later position.
    int position = 1;
    for (const Json::Value &entry : root["categoryproducts"])
        sql << SqlFormat("UPDATE products SET catprod=%d WHERE productid =%Q;\n", position++,
                         entry["productid"].asString().c_str());
    sql << "COMMIT TRANSACTION;\n";
}

// Benchmarks call this before their timing loop, so making the inputs is not timed. The folder is
// declared before the paths, since the lambda that makes them uses it.
const Files &Generated()
{
    static const TempDir dir;
    static const Files files = [] {
        const std::string folder(dir.Path().utf8_str());
        // The stylesheet reads the other XML files from the folder above its own, as in a run.
        Files made{folder, folder + "/products.xml", folder + "/DataGen/data_json.xslt", folder + "/data.inc",
                   folder + "/rows.sql"};
        dir.Write("DataGen/data_json.xslt", TempDir::Read(SourcePath("bench/data_json.xslt")));
        WriteStoreXml(folder);
        std::string json;
        wxString error;
        if (!HostedDataExport::Make(dir.Path(), json, error))
            std::abort();
        // The unnamed stream is closed at the end of this statement, which WriteScript relies on
        // when it reads the file back.
        std::ofstream(made.json, std::ios::binary) << json;
        WriteScript(made);
        return made;
    }();
    return files;
}

// Takes the arguments by value so that it can add the null pointer that ends an argv. The strings
// stay the caller's and must live until the call returns.
bool Run(std::vector<const char *> argv)
{
    argv.push_back(nullptr);
    pid_t child;
    int status = -1;
    // posix_spawnp searches PATH and returns 0 on success; only then is there a child to wait for.
    // A status of 0 means a normal exit with code 0, so an exit code of 1 (status 256 on Linux) or
    // death by a signal counts as failure.
    return posix_spawnp(&child, argv[0], nullptr, nullptr, const_cast<char **>(argv.data()), environ) == 0 &&
           waitpid(child, &status, 0) == child && status == 0;
}

void DataJsonExport(benchmark::State &state)
{
    const Files &files = Generated();
    const wxString folder = wxString::FromUTF8(files.folder);
    std::string json;
    wxString error;
    for (auto _ : state)
        if (!HostedDataExport::Make(folder, json, error))
            state.SkipWithError(error.utf8_string().c_str());
}
BENCHMARK(DataJsonExport)->Iterations(5)->Unit(benchmark::kMillisecond);

// Each iteration starts a new process that loads the stylesheet and the XML again. The output file
// is overwritten each time, and the last one is what main compares.
void DataJsonXsltproc(benchmark::State &state)
{
    const Files &files = Generated();
    const std::string out = files.folder + "/theirs.inc";
    for (auto _ : state) {
        if (!Run({"xsltproc", "--param", "proversion", "1", "-o", out.c_str(), files.xsl.c_str(),
                  files.products.c_str()}))
            state.SkipWithError("xsltproc failed (is it installed?)");
    }
}
BENCHMARK(DataJsonXsltproc)->Iterations(5)->Unit(benchmark::kMillisecond);

void StoreDataFileBuild(benchmark::State &state)
{
    const Files &files = Generated();
    // Read once outside the loop, so only the builder's work is timed, not reading the JSON file.
    const std::string json = TempDir::Read(files.json);
    for (auto _ : state) {
        StoreDataFileBuilder builder(json, files.folder + "/ours.dat");
        if (!builder.Build())
            state.SkipWithError(builder.GetError().c_str());
    }
}
BENCHMARK(StoreDataFileBuild)->Iterations(5)->Unit(benchmark::kMillisecond);

void Sqlite3ShellScript(benchmark::State &state)
{
    const Files &files = Generated();
    const std::string db = files.folder + "/theirs.dat";
    const std::string read = ".read " + files.script;
    for (auto _ : state) {
        // Without this the second iteration would find the products table already there and its
        // CREATE TABLE would fail. On the first there is nothing to remove, and the result is
        // ignored.
        std::remove(db.c_str());
        // -bail stops the shell at the first SQL error, so that a broken script ends as a failed
        // run and not as a fast one.
        if (!Run({"sqlite3", "-bail", db.c_str(), read.c_str()}))
            state.SkipWithError("sqlite3 failed (is it installed?)");
    }
}
BENCHMARK(Sqlite3ShellScript)->Iterations(5)->Unit(benchmark::kMillisecond);

// Prints nothing when either benchmark has no time, for example because a command-line filter left
// it out. With 300 ms against 200 ms it prints "300 ms, 1.50 times".
void PrintRatio(const RatioReporter &reporter, const char *ours, const char *theirs, const char *what)
{
    // The library adds "/iterations:5" to the name of a benchmark registered with Iterations(5),
    // so a changed count there must be changed here too, or no ratio is printed.
    const auto a = reporter.times.find(std::string(ours) + "/iterations:5");
    const auto b = reporter.times.find(std::string(theirs) + "/iterations:5");
    if (a != reporter.times.end() && b != reporter.times.end() && b->second > 0)
        std::printf("%s: %.0f ms, %.2f times %s\n", what, a->second, a->second / b->second, theirs);
}
} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatio(reporter, "DataJsonExport", "DataJsonXsltproc", "JSON export");
    const Files &files = Generated();
    // Compares the whole contents byte for byte. The outcome is only printed; the exit code is 0
    // either way.
    std::printf("JSON export: %s\n", TempDir::Read(files.json) == TempDir::Read(files.folder + "/theirs.inc")
                                         ? "the same bytes as xsltproc's"
                                         : "NOT the same as xsltproc's");
    PrintRatio(reporter, "StoreDataFileBuild", "Sqlite3ShellScript", "Store database");
    return 0;
}
