// Skins from the program's data archive: SkinManager::Init with one client registering every
// picture of Default_Pro, then ApplySkin("Default_Free"), against decoding the same PNG files from
// a plain folder with wxImage. Goal: the manager within 1.5 times the plain decoding.
// Needs a display for the bitmaps: run under xvfb-run from the build's bin folder.
#include "RatioReporter.h"
#include "foundation/DataArchive.h"
#include "widgets/ISkinClient.h"
#include "widgets/SkinArchive.h"
#include "widgets/SkinManager.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <cstdio>
#include <map>

namespace {
class AllPictures : public ISkinClient
{
public:
    explicit AllPictures(std::vector<wxString> wanted) : m_wanted(std::move(wanted)) {}
    void OnSkinImagesChanged(const SkinImageMap &) override {}
    bool GetSkinImageNames(std::vector<wxString> &names) override
    {
        names = m_wanted;
        return true;
    }

private:
    std::vector<wxString> m_wanted;
};

std::vector<wxString> ProNames()
{
    SkinManager manager;
    manager.Init(GetDataArchivePath(), "Default_Pro");
    std::vector<wxString> names;
    SkinArchive::GetInstance()->ListSkinImages("Default_Pro", names);
    return names;
}

// Default_Pro and Default_Free written out as plain files once.
const wxString &PlainFolder()
{
    static const wxString folder = [] {
        const wxString root = wxFileName::CreateTempFileName("wl-skins");
        wxRemoveFile(root);
        for (const char *skin : {"Default_Pro", "Default_Free"}) {
            wxFileName::Mkdir(root + "/" + skin, 0700, wxPATH_MKDIR_FULL);
            for (const wxString &name : ProNames())
                DecompressFileZippedToFile(GetDataArchivePath(), wxString("Skins/") + skin + "/" + name,
                                           root + "/" + skin + "/" + name);
        }
        return root;
    }();
    return folder;
}

void SkinManagerInitAndApply(benchmark::State &state)
{
    const std::vector<wxString> names = ProNames();
    for (auto _ : state) {
        SkinManager manager;
        AllPictures client(names);
        if (!manager.Init(GetDataArchivePath(), "Default_Pro") || !manager.RegisterClient(&client, "Default_Pro") ||
            !manager.ApplySkin("Default_Free"))
            state.SkipWithError("the skins did not load");
    }
}
BENCHMARK(SkinManagerInitAndApply)->Unit(benchmark::kMillisecond);

void PlainFolderDecoding(benchmark::State &state)
{
    const std::vector<wxString> names = ProNames();
    const wxString folder = PlainFolder();
    for (auto _ : state) {
        for (const char *skin : {"Default_Pro", "Default_Free"})
            for (const wxString &name : names) {
                wxImage image(folder + "/" + skin + "/" + name, wxBITMAP_TYPE_PNG);
                benchmark::DoNotOptimize(image);
            }
    }
}
BENCHMARK(PlainFolderDecoding)->Unit(benchmark::kMillisecond);

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};
}

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "no display: run under xvfb-run\n");
        return 2;
    }
    wxInitAllImageHandlers();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double ours = reporter.times["SkinManagerInitAndApply"], plain = reporter.times["PlainFolderDecoding"];
    if (ours > 0 && plain > 0)
        std::printf("SkinManager Init + ApplySkin takes %.2f times as long as plain decoding (goal: at most 1.5)\n",
                    ours / plain);
    wxFileName::Rmdir(PlainFolder(), wxPATH_RMDIR_RECURSIVE);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
