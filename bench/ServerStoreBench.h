#pragma once
// What the PHP store benchmarks share: a program set up with a large catalogue, every product
// uploaded, and the server store of a mode generated from it with Tessaly's templates.
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/LanguageManager.h"
#include "foundation/UndoRedoManager.h"
#include "settings/ConfigWLM.h"
#include "site/WebManager.h"
#include "support/NoImageSkin.h"
#include "support/TessalyTheme.h"

#include "ProjectBench.h"

#include <cstdio>
#include <functional>

// A new shop holding the large catalogue, all of it to be published; false when the core fails.
inline bool SetUpLargeShop(const BenchFolder &folder, int categories, int products)
{
    // The placeholder picture, which a run needs for the store's logo and products without one.
    static NoImageSkin skin(wxSize(64, 64));
    CUndoRedoManager::GetInstance()->Init();
    if (CCore::GetInstance()->Init() != 0 || ProjectManager::GetInstance()->NewProject(true) != 0 ||
        CLanguageManager::GetInstance()->Init(wxString::FromUTF8(folder.Path("")), "English", {}) != 0)
        return false;
    const wxString images = wxString::FromUTF8(folder.Path("images/"));
    wxFileName::Mkdir(images, 0700);
    AddLargeCatalogue(categories, products, images);
    for (int p = 0; p < products; ++p)
        CProductManager::GetInstance()->SetUpload(p % categories, p, true);
    return true;
}

// The store's XML files and the whole server store of a mode in the run's output folder, with the
// shop's settings as change leaves them.
inline bool GenerateServerStore(WebManager::GenerationMode mode, const std::function<void(ShopSettingsRecord &)> &change)
{
    WebManager *web = WebManager::GetInstance();
    ShopSettingsRecord settings;
    ProjectManager::GetInstance()->GetProject(settings);
    change(settings);
    web->SetMode(mode);
    if (web->Init() != 0 || web->SetProject(settings) != 0 || web->GeneratePaths(web->GetShopWorkFolder(), false) != 0)
        return false;
    if (web->SaveShopFile() != 0 || web->SaveProducts(-1, -1) != 0 || web->SaveCategories() != 0 || web->SavePages() != 0) {
        std::fprintf(stderr, "the store's XML files: %s\n", web->GetLastError().utf8_str().data());
        return false;
    }
    if (!UseTessaly(*web) || web->GenerateServerFiles() != 0) {
        std::fprintf(stderr, "the store could not be generated: %s\n", web->GetServerMessage().utf8_str().data());
        return false;
    }
    return true;
}

// Ends what SetUpLargeShop began.
inline void TearDownShop()
{
    delete WebManager::GetInstance();
    delete CCore::GetInstance();
    delete CUndoRedoManager::GetInstance();
    ConfigWLM::DeleteInstance();
}
