// The CSV reader on a generated 20 MB product file, against reading the same file's bytes in
// large blocks: the ratio shows what the reader adds to the disk reads.
//
// The product export of a store of 100,000 products (WL_BENCH_PRODUCTS sets another count; 50
// categories under 5 parents, no pictures)
// and the import of that file into an empty store, each in one go, against the sqlite3 shell
// writing the same rows with ".mode csv" and reading the file with ".import --csv" into an
// in-memory table, and against Python's csv reader. Each side runs three times; prints median,
// spread and ratios at the end, with the build type and the exported file's size and MD5 digest
// (to hold one build's file against another's). Only a Release build's figures count: the
// reference tools are the system's optimised programs, and the program's side built for
// debugging spends about three times the CPU time on the same rows.
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/CSVHelper.h"
#include "foundation/Md5Digest.h"
#include "foundation/RegularFile.h"
#include "foundation/UndoRedoManager.h"
#include "settings/ConfigWLM.h"

#include "ProjectBench.h"
#include "RunProgram.h"
#include "SideReporter.h"

#include <benchmark/benchmark.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {
constexpr size_t FileSize = 20 * 1024 * 1024;

// A product export as the program writes it: every field enclosed, quotes doubled, some long
// descriptions with line breaks.
std::string g_folder;

const wxString &CsvFile()
{
    static const wxString path = [] {
        const char *base = std::getenv("TMPDIR");
        std::string folder = std::string(base && *base ? base : "/tmp") + "/wareloom-bench-XXXXXX";
        if (!mkdtemp(folder.data()))
            std::abort();
        g_folder = folder;
        const std::string file = folder + "/products.csv";
        std::ofstream out(file, std::ios::binary);
        out << "\"sku\";\"title\";\"longdescription\";\"retailprice\";\"category\"\r\n";
        size_t written = 0;
        for (int i = 0; written < FileSize; ++i) {
            std::string line = "\"SKU-" + std::to_string(i) + "\";\"Chair \"\"Oslo\"\" " + std::to_string(i)
                               + "\";\"<p>Solid oak; hand finished.</p>" + (i % 5 == 0 ? "\r\n<p>Ships flat.</p>" : "")
                               + std::string(i % 200, 'x') + "\";\"" + std::to_string(i % 997) + ",50\";\"Furniture\"\r\n";
            out << line;
            written += line.size();
        }
        return wxString::FromUTF8(file);
    }();
    return path;
}

void ReadRecords(benchmark::State &state)
{
    const wxString path = CsvFile();
    for (auto _ : state) {
        CCSVHelper csv;
        if (!csv.Init(path))
            state.SkipWithError("cannot open");
        std::vector<wxString> fields;
        size_t records = 0;
        while (csv.MoreRows() && csv.GetNextRegisterFields(fields)) {
            for (wxString &field : fields)
                csv.ClearField(field);
            ++records;
        }
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * wxFileName::GetSize(path).GetValue());
}
BENCHMARK(ReadRecords)->Unit(benchmark::kMillisecond);

void ReadBytesInBlocks(benchmark::State &state)
{
    const wxString path = CsvFile();
    std::vector<char> block(64 * 1024);
    for (auto _ : state) {
        wxFile file(path);
        size_t total = 0;
        for (ssize_t got; (got = file.Read(block.data(), block.size())) > 0;)
            total += got;
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * wxFileName::GetSize(path).GetValue());
}
BENCHMARK(ReadBytesInBlocks)->Unit(benchmark::kMillisecond);

const int kProducts = [] {
    const char *count = std::getenv("WL_BENCH_PRODUCTS");
    return count ? std::max(1, std::atoi(count)) : 100000;
}();
BenchFolder g_store;


// 5 parents with 10 categories each, and the products spread over those 50.
void MakeStore()
{
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    CProductManager *products = CProductManager::GetInstance();
    std::vector<int> leaves;
    int id = 0;
    for (int p = 0; p < 5; ++p) {
        const int parent = id++;
        categories->AddCategory(parent, wxString::Format("Department %d", p), -1);
        for (int c = 0; c < 10; ++c) {
            leaves.push_back(id);
            categories->AddCategory(id++, wxString::Format("Category %d.%d", p, c), parent);
        }
    }
    for (int i = 0; i < kProducts; ++i) {
        ProductRecord r;
        r.sku = wxString::Format("SKU-%06d", i);
        r.status = r.prevstatus = 1;
        r.title = wxString::Format("Chair \"Oslo\" %d", i);
        r.mainheaderisset = r.secondaryheaderisset = true;
        r.shortdescription = "Solid oak; hand finished";
        r.longdescription = i % 5 ? "<p>Solid oak.</p>" : "<p>Solid oak.</p>\r\n<p>Ships flat.</p>";
        r.retailprice = 100 + i % 99700;
        r.weight = FixedDecimal(1500 + i % 100, 3);
        products->AddProduct(leaves[i % leaves.size()], i, r);
    }
}

void ExportProducts(benchmark::State &state)
{
    ProjectManager *project = ProjectManager::GetInstance();
    for (auto _ : state)
        if (project->ExportToCSV(wxString::FromUTF8(g_store.Path("products.csv")), ",", "\n", "") != 0)
            state.SkipWithError("the export failed");
}
BENCHMARK(ExportProducts)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void ImportProducts(benchmark::State &state)
{
    ProjectManager *project = ProjectManager::GetInstance();
    const wxString file = wxString::FromUTF8(g_store.Path("products.csv"));
    for (auto _ : state) {
        state.PauseTiming();
        project->NewProject(true);
        state.ResumeTiming();
        if (project->ImportFromCSV(file, ',', 2) != 0)
            state.SkipWithError("the import failed");
    }
    int count = 0;
    CProductManager::GetInstance()->GetTotalNumProducts(count);
    if (count != kProducts)
        state.SkipWithError("the import lost products");
}
BENCHMARK(ImportProducts)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void Sqlite3ImportCsv(benchmark::State &state)
{
    ChildCpu cpu(state);
    for (auto _ : state)
        if (!RunProgram({"sqlite3", ":memory:", ".import --csv " + g_store.Path("products.csv") + " products"}))
            state.SkipWithError("sqlite3 failed (is sqlite3 installed?)");
}
BENCHMARK(Sqlite3ImportCsv)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void Sqlite3ExportCsv(benchmark::State &state)
{
    const std::string db = g_store.Path("products.db");
    if (!wxFileName::FileExists(wxString::FromUTF8(db)) &&
        !RunProgram({"sqlite3", db, ".import --csv " + g_store.Path("products.csv") + " products"}))
        state.SkipWithError("sqlite3 failed (is sqlite3 installed?)");
    ChildCpu cpu(state);
    for (auto _ : state)
        if (!RunProgram({"sqlite3", db, ".headers on", ".mode csv", ".output " + g_store.Path("sqlite.csv"),
                  "SELECT * FROM products;"}))
            state.SkipWithError("sqlite3 failed");
}
BENCHMARK(Sqlite3ExportCsv)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void PythonCsvReader(benchmark::State &state)
{
    ChildCpu cpu(state);
    for (auto _ : state)
        if (!RunProgram({"/usr/bin/python3", "-c",
                  "import csv, sys\nwith open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                  "    rows = list(csv.reader(f))",
                  g_store.Path("products.csv")}))
            state.SkipWithError("python3 failed");
}
BENCHMARK(PythonCsvReader)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
}

int main(int argc, char **argv)
{
    wxInitializer init(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!g_store.Make() || !ConfigWLM::GetInstance()->OpenSettings())
        return 1;
    CUndoRedoManager::GetInstance()->Init();
    if (CCore::GetInstance()->Init() != 0 || ProjectManager::GetInstance()->NewProject(true) != 0)
        return 1;
    // The limit of an interactive import is far below this store.
    ProjectManager::GetInstance()->SetCsvProductLimit(kProducts);
    MakeStore();

    SideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::string exported;
    wxString unread;
    ReadRegularFile(wxString::FromUTF8(g_store.Path("products.csv")), exported, unread, kMaxDocumentBytes);
    std::printf("build: %s; %d products; product file: %zu bytes, MD5 %s\n", WL_BENCH_BUILD_TYPE, kProducts,
                exported.size(), Md5HexText(exported).c_str());
    reporter.Compare("export against sqlite3 .mode csv", "ExportProducts", "Sqlite3ExportCsv");
    reporter.Compare("import against sqlite3 .import", "ImportProducts", "Sqlite3ImportCsv");
    reporter.Compare("import against Python's csv reader", "ImportProducts", "PythonCsvReader");
    delete CCore::GetInstance();
    ConfigWLM::DeleteInstance();
    delete CUndoRedoManager::GetInstance();
    if (!g_folder.empty())
        wxFileName::Rmdir(wxString::FromUTF8(g_folder), wxPATH_RMDIR_RECURSIVE);
    return 0;
}
