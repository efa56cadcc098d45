// The CSV reader on a generated 20 MB product file, against reading the same file's bytes in
// large blocks: the ratio shows what the reader adds to the disk reads.
#include "foundation/CSVHelper.h"

#include <benchmark/benchmark.h>
#include <wx/file.h>
#include <wx/filename.h>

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
}

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_folder.empty())
        wxFileName::Rmdir(wxString::FromUTF8(g_folder), wxPATH_RMDIR_RECURSIVE);
    return 0;
}
