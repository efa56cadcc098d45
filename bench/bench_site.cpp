// The site generator on a large store and on many pictures, each against another tool, each side
// repeated with median and spread of CPU and wall time (judge by CPU time on a shared machine):
// - the four XML files of an HTML run over 10,000 products with options, against Python's
//   ElementTree building the same trees and writing them (bench/etree_site.py);
// - the whole run up to its pages (XML files, pictures and project files), with the products'
//   placeholder pictures and without them (the skin has no placeholder, so "images" stay empty),
//   each measured, beside `cp -r` of the images folder that the run with pictures wrote;
// - the whole run of a publication to the own server (the PHP store with the default theme, every
//   product with two pictures of its own) again after one price changed, and again with nothing
//   changed: what a publication after an edit waits for before its transfer (process CPU, the
//   run's threads included, beside wall; after the cases that read the products, as these give
//   them pictures);
// - thumbnails of 1,000 JPEGs of 1600 x 1200 against one `mogrify -thumbnail` over them;
// - emptying an output of 20,000 files against `rm -rf`;
// - the walk after a run over an output of 50,000 files that the run all made, most of them in one
//   folder of pictures, on its own.
// Needs python3 and mogrify (imagemagick).
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "support/NoImageSkin.h"
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/OutputTree.h"
#include "foundation/UndoRedoManager.h"
#include "registry/RegistryFile.h"
#include "settings/ConfigWLM.h"
#include "site/WebManager.h"
#include "support/TessalyTheme.h"
#include "themes/StyleManager.h"

#include "ProjectBench.h"
#include "RunProgram.h"
#include "ScriptRounds.h"
#include "SideReporter.h"

#include <benchmark/benchmark.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {
constexpr int kCategories = 20;
constexpr int kProducts = 10000;
constexpr int kPhotos = 1000;
constexpr int kFilesToErase = 20000;
BenchFolder g_folder;


NoImageSkin g_skin(wxSize(300, 300), wxColour(230, 230, 230));

void BuildLargeStore()
{
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    CProductManager *products = CProductManager::GetInstance();
    const wxString picture = wxString::FromUTF8(g_folder.Path("category.png"));
    wxImage small(64, 48);
    small.SaveFile(picture, wxBITMAP_TYPE_PNG);
    for (int c = 0; c < kCategories; ++c) {
        categories->AddCategory(c, wxString::Format("Category %d", c), -1);
        categories->SetImage(c, small, picture);
    }
    for (int p = 0; p < kProducts; ++p) {
        ProductRecord r;
        r.id = p;
        r.title = wxString::Format("Product %d", p);
        r.mainheaderisset = true;
        r.shortdescription = "A product of the large store";
        r.longdescription = "Its long description,\nover two lines with 'quotes'.";
        r.sku = wxString::Format("SKU-%d", p);
        r.retailprice = 1000 + p;
        r.yourprice = 900 + p;
        r.status = 1;
        r.prevstatus = 1;
        r.flags = ProductRecord::kUploaded | (p % 7 == 0 ? ProductRecord::kStarred : 0);
        r.options = {{"Size", {{"Small", 0}, {"Medium", 150}, {"Large", 300}}}, {"Colour", {{"Red", 0}, {"Blue", 50}}}};
        r.optionslots = {"Size", "Colour", "", "", ""};
        products->AddProduct(p % kCategories, p, r);
    }
}

wxString WorkFolder()
{
    return WebManager::GetInstance()->GetShopWorkFolder();
}

// The steps of an HTML run up to its pages (which need a theme): the four XML files, the pictures
// they name and the project files.
bool XmlSteps()
{
    WebManager *web = WebManager::GetInstance();
    const bool done = web->GeneratePaths(WorkFolder(), false) == 0 && web->SaveShopFile() == 0 &&
                      web->SaveProducts(-1, -1) == 0 && web->SaveCategories() == 0 && web->SavePages() == 0 &&
                      web->SaveProjectFiles() == 0;
    if (!done)
        std::fprintf(stderr, "the run failed: %s\n", web->GetLastError().utf8_str().data());
    return done;
}

const char *const kXmlFiles[] = {"shop.xml", "products.xml", "groups.xml", "pages.xml"};

// The four XML files alone, without the products' pictures, in a freshly made run folder.
void XmlFiles(benchmark::State &state)
{
    WebManager *web = WebManager::GetInstance();
    g_skin.present = false;
    for (auto _ : state) {
        state.PauseTiming();
        const bool paths = web->GeneratePaths(WorkFolder(), false) == 0;
        state.ResumeTiming();
        if (!paths || web->SaveShopFile() != 0 || web->SaveProducts(-1, -1) != 0 || web->SaveCategories() != 0 ||
            web->SavePages() != 0)
            state.SkipWithError("the XML files failed");
    }
    g_skin.present = true;
}
BENCHMARK(XmlFiles)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

// ElementTree building and writing the trees of the files that XmlFiles wrote, timed by the script.
void ElementTreeFiles(benchmark::State &state)
{
    const std::string xml = WebManager::GetInstance()->GetPaths().xml.utf8_string();
    const std::string out = g_folder.Path("etree"), results = g_folder.Path("etree-rounds.txt");
    wxFileName::Mkdir(wxString::FromUTF8(out), 0700, wxPATH_MKDIR_FULL);
    std::vector<std::string> args = {"/usr/bin/python3", WL_BENCH_SOURCE_DIR "/etree_site.py",
                                     std::to_string(state.max_iterations), out, results};
    for (const char *name : kXmlFiles)
        args.push_back(xml + "/" + name);
    ReportRounds(state, RunProgram(args), results, "python3 could not write the files with ElementTree");
}
BENCHMARK(ElementTreeFiles)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void RunWithPictures(benchmark::State &state)
{
    for (auto _ : state)
        if (!XmlSteps())
            state.SkipWithError("the run failed");
}
BENCHMARK(RunWithPictures)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

void RunWithoutPictures(benchmark::State &state)
{
    g_skin.present = false;
    RunWithPictures(state);
    g_skin.present = true;
}
BENCHMARK(RunWithoutPictures)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

void CopyImagesFolder(benchmark::State &state)
{
    XmlSteps();
    const std::string images = std::string(WebManager::GetInstance()->GetPaths().images.utf8_str());
    const std::string copy = g_folder.Path("images-copy");
    RunProgram({"rm", "-rf", copy});
    ChildCpu children(state);
    for (auto _ : state)
        if (!RunProgram({"cp", "-r", images, copy}))
            state.SkipWithError("cp failed");
}
BENCHMARK(CopyImagesFolder)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

std::string PhotosFolder()
{
    const std::string folder = g_folder.Path("photos");
    if (!wxFileName::DirExists(folder)) {
        wxFileName::Mkdir(folder, 0700);
        wxImage photo(1600, 1200);
        for (int y = 0; y < 1200; y += 100)
            photo.SetRGB(wxRect(0, y, 1600, 100), y / 5, 100, 255 - y / 5);
        const wxString first = wxString::FromUTF8(folder + "/photo0.jpg");
        photo.SaveFile(first, wxBITMAP_TYPE_JPEG);
        for (int i = 1; i < kPhotos; ++i)
            wxCopyFile(first, wxString::FromUTF8(folder + "/photo" + std::to_string(i) + ".jpg"));
    }
    return folder;
}

void ThumbnailsOfPhotos(benchmark::State &state)
{
    const std::string photos = PhotosFolder();
    const wxString out = wxString::FromUTF8(g_folder.Path("thumbs"));
    wxFileName::Mkdir(out, 0700, wxPATH_MKDIR_FULL);
    StyleRecord style;
    for (auto _ : state) {
        StorePictures pictures;
        pictures.StartRun(out, out, style);
        for (int i = 0; i < kPhotos; ++i) {
            const wxString source = wxString::FromUTF8(photos + "/photo" + std::to_string(i) + ".jpg");
            wxImage photo(source);
            wxString full, thumb = wxString::Format("small%d", i);
            pictures.SaveBitmap(full, photo, source, thumb, wxSize(100, 100));
        }
    }
}
BENCHMARK(ThumbnailsOfPhotos)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void MogrifyThumbnails(benchmark::State &state)
{
    const std::string photos = PhotosFolder();
    const std::string out = g_folder.Path("mogrified");
    wxFileName::Mkdir(out, 0700, wxPATH_MKDIR_FULL);
    std::vector<std::string> args = {"mogrify", "-path", out, "-thumbnail", "100x100"};
    for (int i = 0; i < kPhotos; ++i)
        args.push_back(photos + "/photo" + std::to_string(i) + ".jpg");
    ChildCpu children(state);
    for (auto _ : state)
        if (!RunProgram(args))
            state.SkipWithError("mogrify failed (is imagemagick installed?)");
}
BENCHMARK(MogrifyThumbnails)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void MakeManyFiles(const std::string &folder)
{
    for (int d = 0; d < 20; ++d) {
        const std::string sub = folder + "/dir" + std::to_string(d);
        wxFileName::Mkdir(sub, 0700, wxPATH_MKDIR_FULL);
        for (int f = 0; f < kFilesToErase / 20; ++f)
            std::ofstream(sub + "/file" + std::to_string(f) + ".html") << "x";
    }
}

void EraseOutput(benchmark::State &state)
{
    const std::string folder = g_folder.Path("erase");
    MakeManyFiles(folder);
    for (auto _ : state)
        WebManager::GetInstance()->EraseRecursiveDirectories(wxString::FromUTF8(folder));
}
BENCHMARK(EraseOutput)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void RmRf(benchmark::State &state)
{
    const std::string folder = g_folder.Path("rmrf");
    MakeManyFiles(folder);
    ChildCpu children(state);
    for (auto _ : state)
        if (!RunProgram({"rm", "-rf", folder}))
            state.SkipWithError("rm failed");
}
BENCHMARK(RmRf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Every product with two pictures of its own, each a file of one name, as a real store has.
void GiveProductsPictures()
{
    static bool given = false;
    if (given)
        return;
    given = true;
    const wxString folder = wxString::FromUTF8(g_folder.Path("product-pictures/"));
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    wxImage picture(64, 48);
    picture.SetRGB(wxRect(0, 0, 64, 48), 120, 60, 30);
    const wxString first = folder + "first.png";
    picture.SaveFile(first, wxBITMAP_TYPE_PNG);
    CProductManager *products = CProductManager::GetInstance();
    for (int p = 0; p < kProducts; ++p) {
        ProductRecord r = *products->PeekProduct(p % kCategories, p);
        r.secondaryheaderisset = true;
        for (int slot = 0; slot < 2; ++slot) {
            r.images[slot].full = folder + wxString::Format("picture%d_%d.png", slot, p);
            r.images[slot].isset = true;
            wxCopyFile(first, r.images[slot].full);
        }
        products->SetProduct(p % kCategories, p, r);
    }
}

// A whole run of the own server's store, as a publication makes it before its transfer.
bool PublicationRun()
{
    WebManager *web = WebManager::GetInstance();
    ShopSettingsRecord settings;
    ProjectManager::GetInstance()->GetProject(settings);
    web->SetMode(WebManager::ServerStore);
    const bool done = web->SetProject(settings) == 0 && web->SaveShop(WorkFolder(), -1, -1, false) == 0;
    if (!done)
        std::fprintf(stderr, "the publication's run failed: %s %s\n", web->GetLastError().utf8_str().data(),
                     web->GetServerMessage().utf8_str().data());
    web->SetMode(WebManager::HtmlPages);
    return done;
}

// The run again after the one before it, with one price changed first or nothing.
void RunAgain(benchmark::State &state, bool onePrice)
{
    GiveProductsPictures();
    // The first run makes the pictures, the second finds them made: the runs after a change
    // follow one that found its store as it was.
    if (!PublicationRun() || !PublicationRun()) {
        state.SkipWithError("the runs before failed");
        return;
    }
    CProductManager *products = CProductManager::GetInstance();
    for (auto _ : state) {
        if (onePrice) {
            state.PauseTiming();
            ProductRecord r = *products->PeekProduct(3, 4323);
            r.yourprice += 1;
            products->SetProduct(3, 4323, r);
            state.ResumeTiming();
        }
        if (!PublicationRun())
            state.SkipWithError("the run failed");
    }
}

void RunAgainAfterOnePrice(benchmark::State &state)
{
    RunAgain(state, true);
}
BENCHMARK(RunAgainAfterOnePrice)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void RunAgainWithNothingChanged(benchmark::State &state)
{
    RunAgain(state, false);
}
BENCHMARK(RunAgainWithNothingChanged)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// Nothing is removed, so every iteration walks the same tree: that of a run with nothing changed.
void RemoveUnmade(benchmark::State &state)
{
    const std::string folder = g_folder.Path("pruned");
    OutputTree tree(wxString::FromUTF8(folder));
    for (const auto &[sub, count] : {std::pair<const char *, int>{"images", 40000}, {"pages", 10000}}) {
        const std::string inside = folder + "/" + sub;
        wxFileName::Mkdir(inside, 0700, wxPATH_MKDIR_FULL);
        for (int f = 0; f < count; ++f) {
            const std::string file = inside + "/product-picture-" + std::to_string(f) + ".jpg";
            std::ofstream(file) << "x";
            OutputTree::Made(wxString::FromUTF8(file));
        }
    }
    for (auto _ : state)
        tree.RemoveUnmade({});
}
BENCHMARK(RemoveUnmade)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->MeasureProcessCPUTime();
} // namespace

int main(int argc, char **argv)
{
    wxInitializer init(argc, argv);
    wxInitAllImageHandlers();
    benchmark::Initialize(&argc, argv);
    // The default theme where a new project finds it, and the interface language, for the
    // publication's runs.
    const wxString themes = wxString::FromUTF8(g_folder.Path("themes"));
    if (!g_folder.Make() || !ConfigWLM::GetInstance()->OpenSettings() ||
        !StoreRegistryValue(MakerKey(WareloomThemesSubKey), "ThemesPath", themes) || !InstallTessaly(themes))
        return 1;
    CUndoRedoManager::GetInstance()->Init();
    if (CCore::GetInstance()->Init() != 0 || StyleManager::GetInstance()->Init() != 0 || !StartInterfaceLanguage() ||
        ProjectManager::GetInstance()->NewProject(false) != 0)
        return 1;
    BuildLargeStore();
    WebManager *web = WebManager::GetInstance();
    ShopSettingsRecord settings;
    ProjectManager::GetInstance()->GetProject(settings);
    if (web->Init() != 0 || web->SetProject(settings) != 0)
        return 1;
    web->SetMode(WebManager::HtmlPages);

    SideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.Compare("the four XML files against ElementTree", "XmlFiles", "ElementTreeFiles");
    std::printf("the run up to its pages, with and without the products' placeholder pictures, and cp -r of the "
                "images folder it wrote:\n");
    for (const char *side : {"RunWithPictures", "RunWithoutPictures", "CopyImagesFolder"})
        if (reporter.Has(side))
            reporter.Print(side);
    reporter.Compare("thumbnails of 1,000 photos against mogrify", "ThumbnailsOfPhotos", "MogrifyThumbnails");
    reporter.Compare("emptying 20,000 files against rm -rf", "EraseOutput", "RmRf");
    std::printf("the publication's whole run again, after one price changed and with nothing changed:\n");
    for (const char *side : {"RunAgainAfterOnePrice", "RunAgainWithNothingChanged"})
        if (reporter.Has(side))
            reporter.Print(side);
    if (reporter.Has("RemoveUnmade")) {
        std::printf("the walk after a run over 50,000 files it made:\n");
        reporter.Print("RemoveUnmade");
    }
    delete web;
    delete CCore::GetInstance();
    delete CUndoRedoManager::GetInstance();
    ConfigWLM::DeleteInstance();
    return 0;
}
