// Skins from the program's data archive: SkinManager::Init with one client registering every
// picture of Default_Pro, then ApplySkin("Default_Free"), against decoding the same PNG files from
// a plain folder with wxImage. Goal: the manager within 1.5 times the plain decoding.
//
// A grid of 10,000 rows drawn cell by cell into a bitmap with the program's five renderers, against
// the same grid drawn with the toolkit's string renderer in every column. Goal: within 1.2 times.
//
// A separator key released at the end of a 256-character in-place field with spelling on, against
// the same key in a 16-character field (Debian's en_US dictionary). Goal: within 2 times.
// Needs a display for the bitmaps: run under xvfb-run from the build's bin folder.
#include "GuiBench.h"
#include "foundation/DataArchive.h"
#include "spell/SpellChecker.h"
#include "widgets/CCustomTextCtrl.h"
#include "widgets/GridCellComboBox.h"
#include "widgets/GridCellCustomNumeric.h"
#include "widgets/GridCellCustomText.h"
#include "widgets/GridCellEmpty.h"
#include "widgets/GridCellNumericalCombo.h"
#include "widgets/ISkinClient.h"
#include "widgets/SkinArchive.h"
#include "widgets/SkinManager.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/frame.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <cstdio>
#include <functional>
#include <map>

namespace {
class AllPictures : public ISkinClient
{
public:
    explicit AllPictures(std::vector<wxString> wanted) : m_wanted(std::move(wanted)) {}
    void OnSkinImagesChanged() override {}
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

constexpr int kGridRows = 10000;
const char *const kGridValues[] = {"Wool socks", "12.50", "7.25 %", "Standard", ""};

// Draws every cell of the grid's 10,000 rows, one renderer per column, into one row's bitmap.
void DrawGrid(benchmark::State &state, const std::function<wxGridCellRenderer *(int)> &renderer)
{
    auto *frame = new wxFrame(nullptr, wxID_ANY, "grid");
    auto *grid = new wxGrid(frame, wxID_ANY);
    grid->CreateGrid(kGridRows, 5);
    for (int row = 0; row < kGridRows; ++row)
        for (int col = 0; col < 5; ++col)
            grid->SetCellValue(row, col, kGridValues[col]);
    wxGridCellRenderer *renderers[5];
    for (int col = 0; col < 5; ++col)
        renderers[col] = renderer(col);
    wxBitmap canvas(5 * 100, 20);
    wxMemoryDC dc(canvas);
    for (auto _ : state)
        for (int row = 0; row < kGridRows; ++row)
            for (int col = 0; col < 5; ++col) {
                wxGridCellAttr *attr = grid->GetOrCreateCellAttr(row, col);
                renderers[col]->Draw(*grid, *attr, dc, wxRect(col * 100, 0, 100, 20), row, col, false);
                attr->DecRef();
            }
    const wxImage drawn = canvas.ConvertToImage();
    if (drawn.GetRed(410, 10) != 255)
        state.SkipWithError("the empty cell was not drawn white");
    for (wxGridCellRenderer *r : renderers)
        r->DecRef();
    dc.SelectObject(wxNullBitmap);
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

void GridWithOurRenderers(benchmark::State &state)
{
    DrawGrid(state, [](int col) -> wxGridCellRenderer * {
        switch (col) {
        case 0:
            return new GridCellCustomTextRenderer;
        case 1:
            return new GridCellCustomNumericRenderer;
        case 2:
            return new GridCellNumericalComboRenderer;
        case 3:
            return new GridCellComboBoxRenderer;
        default:
            return new GridCellEmptyRenderer;
        }
    });
}
BENCHMARK(GridWithOurRenderers)->Unit(benchmark::kMillisecond);

void GridWithStringRenderers(benchmark::State &state)
{
    DrawGrid(state, [](int) { return new wxGridCellStringRenderer; });
}
BENCHMARK(GridWithStringRenderers)->Unit(benchmark::kMillisecond);

// The key-up of a blank typed at the end of a field of that many characters.
void SeparatorAtTheEnd(benchmark::State &state)
{
    const size_t length = size_t(state.range(0));
    wxString text;
    while (text.length() < length)
        text += "wool socks teh ";
    text.Truncate(length - 1);
    text += " ";
    auto *frame = new wxFrame(nullptr, wxID_ANY, "field");
    auto *field = new CCustomTextCtrl(frame, wxID_ANY, "", wxDefaultPosition, wxSize(600, 200),
                                      wxTE_MULTILINE | wxTE_RICH, CCustomTextCtrl::Options{false, true, true, true});
    field->ChangeValue(text);
    field->SetSpellChecking(true);
    field->CheckSpelling();
    field->SetInsertionPointEnd();
    wxKeyEvent release(wxEVT_KEY_UP);
    release.m_keyCode = WXK_SPACE;
    release.m_uniChar = ' ';
    for (auto _ : state)
        field->ProcessWindowEvent(release);
    wxTextAttr style;
    field->GetStyle(long(text.find("teh")), style);
    if (length > 16 && style.GetBackgroundColour() != wxColour(255, 255, 0))
        state.SkipWithError("the misspelt word is not marked");
    delete frame;
}
BENCHMARK(SeparatorAtTheEnd)->Arg(16)->Arg(256)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char **argv)
{
    if (!StartGuiBench(argc, argv))
        return 2;
    wxInitAllImageHandlers();
    SpellFolders folders;
    folders.searchFolders = {"/usr/share/hunspell"};
    SpellChecker::GetInstance()->SetFolders(folders);
    SpellChecker::GetInstance()->Init();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double ours = reporter.times["SkinManagerInitAndApply"], plain = reporter.times["PlainFolderDecoding"];
    if (ours > 0 && plain > 0)
        std::printf("SkinManager Init + ApplySkin takes %.2f times as long as plain decoding (goal: at most 1.5)\n",
                    ours / plain);
    const double grid = reporter.times["GridWithOurRenderers"], strings = reporter.times["GridWithStringRenderers"];
    if (grid > 0 && strings > 0)
        std::printf("The grid with our renderers takes %.2f times as long as with string renderers (goal: at most "
                    "1.2)\n",
                    grid / strings);
    const double longField = reporter.times["SeparatorAtTheEnd/256"], shortField = reporter.times["SeparatorAtTheEnd/16"];
    if (longField > 0 && shortField > 0)
        std::printf("A separator in a 256-character field takes %.2f times as long as in a 16-character one (goal: "
                    "at most 2)\n",
                    longField / shortField);
    delete SpellChecker::GetInstance();
    wxFileName::Rmdir(PlainFolder(), wxPATH_RMDIR_RECURSIVE);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
