// The shop settings dialog on a store of 10,000 products and 200 theme packages: opening and OK
// with nothing changed, and with one tax category renamed, against what they cannot avoid (filling
// the Themes page, which shows the chosen theme's previews, and SetProject; for the rename also
// UpdateProductTaxes alone). Then the Themes page filled again, against a bare tree control given
// the themes' names. Goals: an unchanged open and OK within 1.5 times the Themes fill and a
// SetProject (nothing walks the products), the rename's extra cost within 2 times
// UpdateProductTaxes with SetProject, a second Themes fill within 20 times the bare tree (it reads
// no package again, only the chosen theme's previews).
// Needs a display: run under xvfb-run from the build's bin folder.
#include "GuiBench.h"
#include "ProjectBench.h"
#include "RatioReporter.h"
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/UndoRedoManager.h"
#include "registry/RegistryFile.h"
#include "settings/ConfigWLM.h"
#include "shopsettings/CShopSettings.h"
#include "shopsettings/ThemesPage.h"
#include "themes/StyleManager.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/treectrl.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cstdio>

namespace {
constexpr int kProducts = 10000;
constexpr int kThemes = 200;
CShopSettings *g_dialog = nullptr;
int g_rename = 0;

bool AddStore()
{
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    CProductManager *products = CProductManager::GetInstance();
    ProjectManager *project = ProjectManager::GetInstance();
    if (project->UpdateTaxCategory({"Goods", "Food"}) != 0)
        return false;
    for (int c = 0; c < 20; ++c)
        categories->AddCategory(c, wxString::Format("Category %d", c), -1);
    for (int p = 0; p < kProducts; ++p) {
        ProductRecord r;
        r.title = wxString::Format("Product %d", p);
        r.mainheaderisset = true;
        r.sku = wxString::Format("SKU-%d", p);
        r.status = 1;
        r.tax = p % 2 ? "Goods" : "Food";
        if (products->AddProduct(p % 20, p, r) != 0)
            return false;
    }
    return true;
}

// 200 usable packages with three 320 x 200 previews each.
bool AddThemes(const wxString &folder)
{
    const wxString base = folder + "/Pro Themes - 1024px";
    if (!wxFileName::Mkdir(base, 0700, wxPATH_MKDIR_FULL))
        return false;
    wxImage preview(320, 200);
    preview.SetRGB(wxRect(0, 0, 320, 200), 40, 90, 160);
    wxMemoryOutputStream png;
    preview.SaveFile(png, wxBITMAP_TYPE_PNG);
    std::string bytes(png.GetLength(), '\0');
    png.CopyTo(bytes.data(), bytes.size());
    if (bytes.empty())
        return false;
    const std::string descriptor =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><application><name>Wareloom</name><version>3.9</version>"
        "<styler><layoutstyleformatversion>1.2.0</layoutstyleformatversion></styler></application><basestyle>"
        "<imagepreview>p.png</imagepreview><detailimagepreview>p.png</detailimagepreview>"
        "<cartimagepreview>p.png</cartimagepreview></basestyle></root>";
    for (int t = 0; t < kThemes; ++t) {
        wxFileOutputStream file(base + wxString::Format("/Theme %03d.wlt", t));
        wxZipOutputStream zip(file);
        zip.PutNextEntry("descriptor.xml");
        zip.Write(descriptor.data(), descriptor.size());
        zip.PutNextEntry("p.png");
        zip.Write(bytes.data(), bytes.size());
        if (!zip.Close() || !file.IsOk())
            return false;
    }
    return StoreRegistryValue(MakerKey(WareloomThemesSubKey), "ThemesPath", folder)
           && StyleManager::GetInstance()->Init() == 0;
}

void OpenAndOkUnchanged(benchmark::State &state)
{
    for (auto _ : state) {
        g_dialog->FillData();
        g_dialog->SaveData();
    }
}
BENCHMARK(OpenAndOkUnchanged)->Unit(benchmark::kMillisecond);

void SetProjectAlone(benchmark::State &state)
{
    ProjectManager *project = ProjectManager::GetInstance();
    ShopSettingsRecord record;
    project->GetProject(record);
    for (auto _ : state)
        project->SetProject(record);
}
BENCHMARK(SetProjectAlone)->Unit(benchmark::kMillisecond);

// The category "Goods" takes a new name in each round, through the project as the grid does.
void OpenAndOkRenamed(benchmark::State &state)
{
    ProjectManager *project = ProjectManager::GetInstance();
    for (auto _ : state) {
        g_dialog->FillData();
        const std::vector<wxString> categories = project->GetTaxCategories();
        const wxString now = wxString::Format("Goods %d", ++g_rename);
        project->UpdateTaxCategory({now, "Food"});
        g_dialog->Snapshot().NoteCategoryRenames({{categories[0], now}, {"Food", "Food"}});
        g_dialog->SaveData();
    }
}
BENCHMARK(OpenAndOkRenamed)->Unit(benchmark::kMillisecond);

void SetProjectAndUpdateTaxes(benchmark::State &state)
{
    ProjectManager *project = ProjectManager::GetInstance();
    CProductManager *products = CProductManager::GetInstance();
    ShopSettingsRecord record;
    project->GetProject(record);
    for (auto _ : state) {
        const wxString before = record.taxcategories[0];
        record.taxcategories[0] = wxString::Format("Goods %d", ++g_rename);
        products->UpdateProductTaxes({before, "Food"}, {record.taxcategories[0], "Food"});
        project->SetProject(record);
    }
}
BENCHMARK(SetProjectAndUpdateTaxes)->Unit(benchmark::kMillisecond);

void ThemesFillAgain(benchmark::State &state)
{
    ShopSettingsRecord record;
    ProjectManager::GetInstance()->GetProject(record);
    ThemesPage *page = g_dialog->GetThemesPage();
    page->Fill(record);
    for (auto _ : state)
        page->Fill(record);
}
BENCHMARK(ThemesFillAgain)->Unit(benchmark::kMillisecond);

void BareTreeOfNames(benchmark::State &state)
{
    wxTreeCtrl tree(g_dialog, wxID_ANY, wxDefaultPosition, wxSize(240, 275), wxTR_HIDE_ROOT | wxTR_SINGLE);
    for (auto _ : state) {
        tree.DeleteAllItems();
        const wxTreeItemId root = tree.AddRoot("Root");
        for (int t = 0; t < kThemes; ++t)
            tree.AppendItem(root, wxString::Format("Theme %03d", t));
        tree.SelectItem(tree.GetFirstVisibleItem());
    }
}
BENCHMARK(BareTreeOfNames)->Unit(benchmark::kMillisecond);

int Run(BenchFolder &folder)
{
    wxInitAllImageHandlers();
    if (!folder.Make() || !ConfigWLM::GetInstance()->OpenSettings())
        return 1;
    CUndoRedoManager::GetInstance()->Init();
    if (CCore::GetInstance()->Init() != 0 || ProjectManager::GetInstance()->NewProject(true) != 0 || !AddStore()
        || !AddThemes(wxString::FromUTF8(folder.Path("themes")))) {
        std::fprintf(stderr, "the store did not start\n");
        return 1;
    }
    g_dialog = new CShopSettings(nullptr, "Shop Settings");
    g_dialog->FillData(); // the first listing reads every package once
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto &t = reporter.times;
    if (t["OpenAndOkUnchanged"] > 0 && t["ThemesFillAgain"] > 0)
        std::printf("Open and OK on an unchanged store take %.2f times the Themes fill and SetProject (goal: at most "
                    "1.5)\n",
                    t["OpenAndOkUnchanged"] / (t["ThemesFillAgain"] + t["SetProjectAlone"]));
    if (t["OpenAndOkRenamed"] > 0 && t["SetProjectAndUpdateTaxes"] > 0)
        std::printf("A renamed category adds %.2f times UpdateProductTaxes and SetProject (goal: at most 2)\n",
                    (t["OpenAndOkRenamed"] - t["OpenAndOkUnchanged"]) / t["SetProjectAndUpdateTaxes"]);
    PrintRatio(reporter, "ThemesFillAgain", "BareTreeOfNames", "Filling the Themes page again", 20);
    g_dialog->Destroy();
    delete StyleManager::GetInstance();
    delete CCore::GetInstance();
    delete CUndoRedoManager::GetInstance();
    ConfigWLM::DeleteInstance();
    return reporter.times.empty() ? 1 : 0;
}
}

int main(int argc, char **argv)
{
    return RunGuiBench<BenchFolder>(argc, argv, Run);
}
