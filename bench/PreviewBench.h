#pragma once
// What the benchmarks of the preview's generation share: a store saved by make_store's maker with
// the default theme in a throwaway folder, opened as the program opens it, and the generation
// that Preview Shop runs before it opens the browser.
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/UndoRedoManager.h"
#include "registry/RegistryFile.h"
#include "settings/ConfigWLM.h"
#include "site/WebManager.h"
#include "support/TessalyTheme.h"
#include "themes/StyleManager.h"

#include "ProjectBench.h"

#include <wx/filename.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace PreviewBench {

// The preview's message, which the generators are made with.
inline const wxString kPreviewMessage = "This is for previewing only. The shopping cart will not be functional.";

// The settings, the themes with Tessaly and the store's folder in the bench folder; the project's
// path in it. False when any cannot be made.
inline bool Prepare(BenchFolder &folder, wxString &project)
{
    const wxString themes = wxString::FromUTF8(folder.Path("themes"));
    project = wxString::FromUTF8(folder.Path("store/Bench Store.wlp"));
    return ConfigWLM::GetInstance()->OpenSettings()
           && StoreRegistryValue(MakerKey(WareloomThemesSubKey), "ThemesPath", themes) && InstallTessaly(themes)
           && wxFileName::Mkdir(wxString::FromUTF8(folder.Path("store")), 0700, wxPATH_MKDIR_FULL);
}

// Starts the engine and opens the store, as the program's start-up does.
inline bool Open(const wxString &project)
{
    CUndoRedoManager::GetInstance()->Init();
    if (CCore::GetInstance()->Init() == 0 && StyleManager::GetInstance()->Init() == 0
        && ProjectManager::GetInstance()->LoadProject(project) == 0 && WebManager::GetInstance()->Init() == 0)
        return true;
    std::fprintf(stderr, "the store could not be opened\n");
    return false;
}

// The preview's generation: what PreviewShop runs before it opens the browser.
inline bool Preview()
{
    WebManager *web = WebManager::GetInstance();
    ShopSettingsRecord settings;
    ProjectManager::GetInstance()->GetProject(settings);
    if (web->SetProject(settings) != 0)
        return false;
    web->SetMode(WebManager::HtmlPages);
    if (web->SaveShop(web->GetShopWorkFolder(), -1, -1, false) == 0)
        return true;
    std::fprintf(stderr, "the preview failed: %s\n", web->GetServerMessage().utf8_string().c_str());
    return false;
}

// The XML files and generators of a run copied into the folder xml, for a reference tool to read:
// a run removes its own at its end.
inline bool CopyRunFiles(const std::string &xml)
{
    WebManager *web = WebManager::GetInstance();
    HtmlGeneratorSet generators;
    if (web->GeneratePaths(web->GetShopWorkFolder(), false) != 0 || web->SaveShopFile() != 0
        || web->SaveProducts(-1, -1) != 0 || web->SaveCategories() != 0 || web->SavePages() != 0
        || web->PrepareHTMLGenerators(generators) != 0)
        return false;
    std::filesystem::copy(web->GetPaths().xml.utf8_string(), xml);
    return true;
}

// Ends what Open started.
inline void Close()
{
    delete WebManager::GetInstance();
    delete StyleManager::GetInstance();
    delete CCore::GetInstance();
    delete CUndoRedoManager::GetInstance();
    ConfigWLM::DeleteInstance();
}

} // namespace PreviewBench
