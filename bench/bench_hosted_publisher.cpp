// The hosted publisher's local work on a store of 20,000 files (a tenth of them PHP): the upload
// list with the digest of every local file, against find running md5sum over the non-PHP files;
// and an inventory reply of 10,000 lines read and written into a catalogue of 10,000 products,
// against awk computing the same counts. Prints median and spread of three runs and the ratios
// (goals: 1.3 and 2). WL_BENCH_FILES makes the store smaller. Not run in CI.
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/UndoRedoManager.h"
#include "publish/NLKFileList.h"
#include "publish/StockReply.h"
#include "publish/WLMNimbrel.h"
#include "support/TempDir.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

// Passed to posix_spawnp so that find and awk run with this process's environment.
extern char **environ;

namespace
{
// MakeStore and main both divide this by 100 to get the number of folders, so a count is rounded
// down to whole hundreds: 250 gives 2 folders and 200 files.
const int kFiles = getenv("WL_BENCH_FILES") ? atoi(getenv("WL_BENCH_FILES")) : 20000;
const int kProducts = 10000;

double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both in seconds; the spread is the slowest run less the fastest.
struct Timing
{
    double median;
    double spread;
};

// Calls run three times and sorts what it returns: 1.2, 0.9 and 1.0 give a median of 1.0 and a
// spread of 0.3.
template <class Run> Timing Measure(Run run)
{
    std::vector<double> times;
    for (int i = 0; i < 3; ++i)
        times.push_back(run());
    std::sort(times.begin(), times.end());
    return {times[1], times[2] - times[0]};
}

// Runs a program (no shell) with its output thrown away; its time, or -1 when it failed.
double TimeQuiet(const std::vector<std::string> &args)
{
    // These pointers lead into the strings of args, which must outlive the spawn. The list has to
    // end with a null pointer.
    std::vector<char *> argv;
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output is redirected, so a program's error messages still show.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child;
    int status = -1;
    // The wait happens only after a successful spawn. A status of 0 means a normal exit with code
    // 0, so a signal or any other exit code gives -1.
    const bool ran = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
                     waitpid(child, &status, 0) == child && status == 0;
    posix_spawn_file_actions_destroy(&actions);
    return ran ? Since(start) : -1;
}

// 200 folders of files of 1 to 4 KiB; every tenth a PHP script.
void MakeStore(const wxString &store)
{
    for (int d = 0; d < kFiles / 100; ++d) {
        const wxString folder = wxString::Format("%s/d%d", store, d);
        wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
        // The size is 1024 plus a remainder below 3072: file 0 of folder 1 has number 100, 3700 %
        // 3072 = 628, so 1652 bytes. Main repeats this formula for the expected total, so change
        // both together. Files 0, 10, 20 and so on are the PHP ones.
        for (int f = 0; f < 100; ++f)
            std::ofstream(wxString::Format("%s/f%d.%s", folder, f, f % 10 ? "html" : "php").utf8_string(),
                          std::ios::binary)
                << std::string(size_t(1024 + (d * 100 + f) * 37 % 3072), char('a' + f % 26));
    }
}

// Times the list's building and a digest from every local file in it. An empty digest, or a total
// other than expectedBytes, makes the run return -1 instead of a time.
double OurList(const wxString &store, int64_t expectedBytes)
{
    const auto start = std::chrono::steady_clock::now();
    WLMNimbrel *publisher = WLMNimbrel::GetInstance();
    publisher->SetStore(store, "Basic800", {});
    NLKFileList list;
    publisher->BuildUploadList(&list, store);
    for (FileItem *item : list.Items())
        if (item->kind == ItemLocalFile && item->GetDigest().empty())
            return -1;
    // The clock is read before the total is checked, so the check costs nothing in the result.
    const double seconds = Since(start);
    return list.TotalBytes() == expectedBytes ? seconds : -1;
}

// The reply of a store where product i has sold i % 7 of its 100 units.
std::string InventoryReply()
{
    std::ostringstream reply;
    reply << "productid\tstock\tsold\n";
    for (int id = 0; id < kProducts; ++id)
        reply << id << "\t100\t" << id % 7 << "\n";
    return reply.str();
}

// Parses the reply, works out the remaining units and applies them to the catalogue, which main
// must have filled first. The sum that proves the counts right is taken after the clock is read.
double OurInventory(const std::string &reply, int64_t expectedSum)
{
    const auto start = std::chrono::steady_clock::now();
    StockReply parsed;
    parsed.Init();
    std::map<int, int> remaining;
    if (parsed.Parse(reply) != StockReply::Ok || parsed.GetRemaining(remaining) != StockReply::Ok)
        return -1;
    CProductManager::GetInstance()->ApplySoldUnits(remaining, true);
    const double seconds = Since(start);
    int64_t sum = 0;
    for (const auto &entry : remaining)
        sum += entry.second;
    return sum == expectedSum ? seconds : -1;
}
} // namespace

int main(int argc, char **argv)
{
    // Set before wxInitializer, so that the toolkit starts with this console application object;
    // it also deletes it when it shuts down.
    wxApp::SetInstance(new wxAppConsole);
    wxInitializer init(argc, argv);
    TempDir work;
    const wxString store = work.File("store");
    MakeStore(store);
    // Expected size of the upload list: the sizes MakeStore used, with the PHP files left out.
    int64_t bytes = 0;
    for (int d = 0; d < kFiles / 100; ++d)
        for (int f = 0; f < 100; ++f)
            if (f % 10)
                bytes += 1024 + (d * 100 + f) * 37 % 3072;
    const Timing ours = Measure([&] { return OurList(store, bytes); });
    // The closing "+" lets find pass many files to each md5sum instead of starting one per file.
    // With no shell between, the *.php pattern reaches find unexpanded.
    const Timing find = Measure([&] {
        return TimeQuiet({"find", store.utf8_string(), "-type", "f", "!", "-name", "*.php", "-exec", "md5sum", "{}",
                          "+"});
    });
    printf("upload list of %d files with digests: %.3f s (spread %.3f), find -exec md5sum %.3f s (spread %.3f), "
           "ratio %.2f (goal 1.3)\n",
           kFiles, ours.median, ours.spread, find.median, find.spread, ours.median / find.median);

    // The managers are initialised and category 1 is added before the products that are put into
    // it.
    CUndoRedoManager::GetInstance()->Init();
    CCategoriesManager::GetInstance()->Init();
    CProductManager *products = CProductManager::GetInstance();
    products->Init();
    CCategoriesManager::GetInstance()->AddCategory(1, "All", -1);
    for (int id = 0; id < kProducts; ++id) {
        ProductRecord record;
        record.title = wxString::Format("Product %d", id);
        record.sku = wxString::Format("P%d", id);
        record.storeunits = 100;
        products->AddProduct(1, id, record);
    }
    const std::string reply = InventoryReply();
    const std::string replyFile = work.File("reply.txt").utf8_string();
    std::ofstream(replyFile, std::ios::binary) << reply;
    // Product 10 has sold 10 % 7 = 3 and keeps 97. Over 10,000 products 29,994 units are sold,
    // which leaves a sum of 970,006.
    int64_t sum = 0;
    for (int id = 0; id < kProducts; ++id)
        sum += 100 - id % 7;
    const Timing parse = Measure([&] { return OurInventory(reply, sum); });
    // NR > 1 skips the header line, and the counts are kept by product id, as in the map that
    // OurInventory fills.
    const Timing awk = Measure([&] {
        return TimeQuiet({"awk", "-F", "\t",
                          "NR > 1 { r = $2 - $3; if (r < 0) r = 0; c[$1] = r } END { s = 0; for (k in c) s += c[k]; "
                          "print s }",
                          replyFile});
    });
    printf("inventory of %d lines read and applied: %.4f s (spread %.4f), awk %.4f s (spread %.4f), ratio %.2f "
           "(goal 2)\n",
           kProducts, parse.median, parse.spread, awk.median, awk.spread, parse.median / awk.median);
    delete products;
    delete CCategoriesManager::GetInstance();
    delete WLMNimbrel::GetInstance();
    // The exit code reports failed runs of the publisher's own work; a ratio above its goal is
    // only printed.
    return ours.median < 0 || parse.median < 0 ? 1 : 0;
}
