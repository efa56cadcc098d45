// The detail panel's picture row over 100 products with five 12-megapixel JPEGs each: showing
// every product (decoding and fitting 500 files) against plain wxImage::LoadFile and
// ScaleImageToFit of the same files; showing them all again, which must decode nothing; and 100
// moves of pictures in one product, which may decode each picture at most once per box size.
// Goal: the first pass within 1.2 times the plain decoding.
// Needs a display: run under xvfb-run from the build's bin folder. WL_BENCH_PRODUCTS sets the
// number of products (100 unless told).
#include "GuiBench.h"
#include "foundation/ImageFit.h"
#include "views/BoxPictureCache.h"
#include "views/CThumbManager.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include <unistd.h>

namespace {
constexpr int kPictures = CThumbManager::kBoxes;

struct Fixture
{
    wxString folder;
    std::vector<std::vector<ImageRecord>> products;
    wxFrame *frame = nullptr;
    CThumbManager *row = nullptr;
};

Fixture &Get()
{
    static Fixture fixture;
    return fixture;
}

int ProductCount()
{
    const char *count = std::getenv("WL_BENCH_PRODUCTS");
    return count ? std::max(1, std::atoi(count)) : 100;
}

// Five distinct photos-like pictures, each linked under a name of its own per product, so that
// every product has five files of its own.
void MakeFiles()
{
    Fixture &f = Get();
    char pattern[] = "/tmp/wl-detail-bench-XXXXXX";
    f.folder = wxString(mkdtemp(pattern)) + "/";
    for (int k = 0; k < kPictures; ++k) {
        wxImage photo(4000, 3000);
        unsigned char *data = photo.GetData();
        for (int y = 0; y < 3000; ++y)
            for (int x = 0; x < 4000; ++x, data += 3) {
                data[0] = (unsigned char)(x * (k + 1) / 16);
                data[1] = (unsigned char)(y / 12 + k * 40);
                data[2] = (unsigned char)((x + y) / 28);
            }
        photo.SaveFile(f.folder + wxString::Format("source%d.jpg", k), wxBITMAP_TYPE_JPEG);
    }
    for (int p = 0; p < ProductCount(); ++p) {
        std::vector<ImageRecord> images(kPictures);
        for (int k = 0; k < kPictures; ++k) {
            images[k].full = f.folder + wxString::Format("p%d_%d.jpg", p, k);
            images[k].isset = true;
            if (::link(wxString(f.folder + wxString::Format("source%d.jpg", k)).utf8_str(),
                       images[k].full.utf8_str()) != 0)
                std::fprintf(stderr, "cannot link %s\n", static_cast<const char *>(images[k].full.utf8_str()));
        }
        f.products.push_back(images);
    }
}

void PlainDecoding(benchmark::State &state)
{
    for (auto _ : state) {
        long fitted = 0;
        for (const auto &product : Get().products)
            for (int k = 0; k < kPictures; ++k) {
                wxImage image, result;
                wxPoint topLeft, bottomRight;
                const int side = k == 0 ? 248 : 56;
                if (image.LoadFile(product[k].full, wxBITMAP_TYPE_ANY) &&
                    ScaleImageToFit(image, side, side, topLeft, bottomRight, *wxWHITE, true, wxIMAGE_QUALITY_HIGH,
                                    result))
                    ++fitted;
            }
        if (fitted != long(Get().products.size()) * kPictures)
            state.SkipWithError("a picture was not decoded");
    }
}
BENCHMARK(PlainDecoding)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

void ShowAll()
{
    for (const auto &product : Get().products)
        Get().row->SetAllImages(product);
}

void FirstPass(benchmark::State &state)
{
    BoxPictureCache::Get().Clear();
    for (auto _ : state)
        ShowAll();
    if (BoxPictureCache::Get().Decodes() != long(Get().products.size()) * kPictures)
        state.SkipWithError("every picture decodes once");
}
BENCHMARK(FirstPass)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

void SecondPass(benchmark::State &state)
{
    BoxPictureCache::Get().Clear();
    ShowAll();
    const long before = BoxPictureCache::Get().Decodes();
    for (auto _ : state)
        ShowAll();
    state.counters["decodes"] = double(BoxPictureCache::Get().Decodes() - before);
    if (BoxPictureCache::Get().Decodes() != before)
        state.SkipWithError("showing again decoded pictures");
}
BENCHMARK(SecondPass)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

void Reorders(benchmark::State &state)
{
    BoxPictureCache::Get().Clear();
    Get().row->SetAllImages(Get().products[0]);
    const long before = BoxPictureCache::Get().Decodes();
    std::mt19937 random(7);
    for (auto _ : state)
        for (int i = 0; i < 100; ++i) {
            const int source = int(random() % kPictures);
            const int target = (source + 1 + int(random() % (kPictures - 1))) % kPictures;
            Get().row->Rearrange(target, source);
        }
    const long decodes = BoxPictureCache::Get().Decodes() - before;
    state.counters["decodes"] = double(decodes);
    // Each picture at most once for the other box size.
    if (decodes > kPictures)
        state.SkipWithError("a move decoded a picture again");
}
BENCHMARK(Reorders)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
    if (!StartGuiBench(argc, argv))
        return 2;
    wxInitAllImageHandlers();
    MakeFiles();
    Fixture &f = Get();
    f.frame = new wxFrame(nullptr, wxID_ANY, "pictures", wxDefaultPosition, wxSize(400, 400));
    f.row = new CThumbManager(f.frame, wxBitmap(wxImage(248, 248)), wxBitmap(wxImage(56, 56)), nullptr, nullptr,
                              nullptr, wxPoint(0, 0));
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatio(reporter, "FirstPass/iterations:1/repeats:3_median", "PlainDecoding/iterations:1/repeats:3_median",
               "Showing every product the first time", 1.2);
    delete f.row;
    f.frame->Destroy();
    wxFileName::Rmdir(f.folder, wxPATH_RMDIR_RECURSIVE);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
