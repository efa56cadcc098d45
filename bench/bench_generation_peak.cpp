// The memory a preview's generation takes on a large store that make_store's maker saves (10,000
// products unless told otherwise, two pictures each: small PNGs, every tenth a camera's 2000 x 1500
// JPEG), with the default theme, as Preview Shop runs it up to the browser. The store is made in a
// child process and loaded here as the program loads it at its start; then the process's peak of
// resident memory (VmHWM) is reset and read after each step:
// - the load itself (the resident memory it leaves),
// - the first generation: every picture and page written,
// - three generations with every page written (the record of the kept pages removed before each),
// beside xsltproc writing the same category and product pages from the run's own XML files and
// generators in one run per generator, its peak (by /usr/bin/time) and CPU time. The goal:
// the whole process's peak under 1 GB at 30,000 products. CPU and wall time are printed beside.
// Needs the themes and data archive beside it and xsltproc.
// Usage: bench_generation_peak [products]
#include "support/NoImageSkin.h"
#include "support/StoreMaker.h"

#include "PreviewBench.h"
#include "WallAndCpu.h"
#include "XsltprocPages.h"

#include <wx/image.h>
#include <wx/init.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
constexpr int kRounds = 3;
using PreviewBench::kPreviewMessage;
using PreviewBench::Preview;

// A line of /proc/self/status in megabytes ("VmHWM", "VmRSS").
double StatusMegabytes(const std::string &field)
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::atof(line.c_str() + field.size() + 1) / 1024.0;
    return -1;
}

// Starts the peak of resident memory again from what is resident now.
bool ResetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}

// The store made in a child process of its own, so that what making it takes stays out of this
// process's memory.
bool MakeStoreApart(const wxString &project, int products)
{
    const pid_t child = fork();
    if (child == 0) {
        wxString error;
        const bool made = MakeStore(project, "Bench Store", false, products, error, true);
        if (!made)
            std::fprintf(stderr, "the store could not be made: %s\n", error.utf8_string().c_str());
        std::fflush(stderr);
        _exit(made ? 0 : 1);
    }
    int status = -1;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void PrintPeaks(const char *what, const std::vector<double> &peaks)
{
    std::printf("  %-44s %8.0f MB (%.0f-%.0f)\n", what, Median(peaks), *std::min_element(peaks.begin(), peaks.end()),
                *std::max_element(peaks.begin(), peaks.end()));
}
} // namespace

int main(int argc, char **argv)
{
    wxInitializer init(argc, argv);
    wxInitAllImageHandlers();
    const int products = argc > 1 ? std::atoi(argv[1]) : 10000;
    BenchFolder folder;
    NoImageSkin skin(wxSize(240, 120), wxColour(10, 200, 10));
    if (!folder.Make())
        return 1;
    wxString project;
    if (!PreviewBench::Prepare(folder, project) || !MakeStoreApart(project, products))
        return 1;

    const double beforeLoad = StatusMegabytes("VmRSS");
    WebManager *web = WebManager::GetInstance();
    if (!PreviewBench::Open(project))
        return 1;
    const double loadPeak = StatusMegabytes("VmHWM"), loaded = StatusMegabytes("VmRSS");

    if (!ResetPeak()) {
        std::fprintf(stderr, "the peak of resident memory cannot be reset (/proc/self/clear_refs)\n");
        return 1;
    }
    Side first;
    bool done = false;
    first.Add(Measure(RUSAGE_SELF, [&] { done = Preview(); }));
    if (!done)
        return 1;
    const double firstPeak = StatusMegabytes("VmHWM");

    // xsltproc's side reads the run's XML files and generators.
    const std::string store = web->GetPaths().files.utf8_string();
    const std::string xml = folder.Path("xml"), pages = folder.Path("xsltproc");
    fs::create_directories(pages);
    if (!PreviewBench::CopyRunFiles(xml))
        return 1;
    XsltprocPages::WriteDrivers(xml, pages);

    const std::string peakLog = folder.Path("xsltproc-peaks");
    Side everyPage, xsltproc;
    std::vector<double> peaks, rest;
    for (int round = 0; round < kRounds; ++round) {
        fs::remove(store + ".pages");
        ResetPeak();
        everyPage.Add(Measure(RUSAGE_SELF, [&] { done = Preview(); }));
        if (!done)
            return 1;
        peaks.push_back(StatusMegabytes("VmHWM"));
        rest.push_back(StatusMegabytes("VmRSS"));
        xsltproc.Add(Measure(RUSAGE_CHILDREN, [&] { done = XsltprocPages::WriteAll(xml, kPreviewMessage, peakLog); }));
        if (!done) {
            std::fprintf(stderr, "xsltproc failed\n");
            return 1;
        }
    }
    std::printf("%d products with pictures, resident memory in MB, %d runs; build: %s\n", products, kRounds,
                WL_BENCH_BUILD_TYPE);
    std::printf("  %-44s %8.0f MB\n", "before the load", beforeLoad);
    std::printf("  %-44s %8.0f MB (peak %.0f MB)\n", "after the load", loaded, loadPeak);
    std::printf("  %-44s %8.0f MB\n", "peak of the first generation (pictures too)", firstPeak);
    PrintPeaks("peak of a generation, every page written", peaks);
    PrintPeaks("resident after it", rest);
    std::printf("  %-44s %8.0f MB\n", "xsltproc's peak, one run per generator",
                XsltprocPages::PeakMegabytes(peakLog));
    std::printf("goal at 30,000 products: a peak under 1024 MB; the highest here: %.0f MB\n",
                std::max(firstPeak, Median(peaks)));
    first.Print("first generation");
    Side::Compare("every page written against xsltproc", "generation, every page written", everyPage,
                  "xsltproc, one run per generator", xsltproc);
    PreviewBench::Close();
    return 0;
}
