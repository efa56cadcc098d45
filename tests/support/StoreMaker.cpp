#include "support/StoreMaker.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"

#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/UndoRedoManager.h"

#include <wx/filename.h>

const std::vector<wxString> &StoreSecrets()
{
    static const std::vector<wxString> secrets = {"PayPalPw-7f3a91", "GoogleKey-52c8e0", "AuthorizeKey-9d41b7",
                                                  "Secret2CO-c03e55", "WorldPayPw-61aa2f", "ServerPw-e4b90d"};
    return secrets;
}

namespace {
constexpr int kCategories = 20;

void AddProducts(int count)
{
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    CProductManager *products = CProductManager::GetInstance();
    for (int c = 0; c < kCategories && count > 0; ++c)
        categories->AddCategory(1000 + c, wxString::Format("Category %d", c), -1);
    for (int p = 0; p < count; ++p) {
        ProductRecord r;
        r.title = wxString::Format("Product %d", p);
        r.mainheaderisset = true;
        r.shortdescription = "A product of the store";
        r.secondaryheaderisset = true;
        r.sku = wxString::Format("SKU-%d", p);
        r.retailprice = 1000 + p;
        r.yourprice = 900 + p;
        // Filled in: a category takes one empty product only, and empty ones are not saved.
        r.status = 1;
        // Published, as a shop owner's products are: a generated store holds their pages.
        r.flags = ProductRecord::kUploaded;
        products->AddProduct(1000 + p % kCategories, 1000 + p, r);
    }
}
}

bool MakeStore(const wxString &path, const wxString &name, bool withSecrets, int products, wxString &error)
{
    CUndoRedoManager::GetInstance()->Init();
    CCore *core = CCore::GetInstance();
    ProjectManager *project = ProjectManager::GetInstance();
    auto step = [&](bool ok, const char *what) {
        if (!ok && error.empty())
            error = wxString(what) + ": " + core->GetLastError() + project->GetLastError();
        return ok;
    };
    bool ok = step(core->Init() == 0, "core") && step(project->NewProject(true) == 0, "new project");
    if (ok) {
        ShopSettingsRecord settings;
        project->GetProject(settings);
        settings.name = name;
        if (withSecrets) {
            const std::vector<wxString> &s = StoreSecrets();
            settings.paypalpassword = s[0];
            settings.googlekey = s[1];
            settings.authorizekey = s[2];
            settings.secret2CO = s[3];
            settings.passwordworldpay = s[4];
            settings.serverloginpassword = s[5];
        }
        project->SetProject(settings);
        AddProducts(products);
    }
    wxString folder, images;
    ok = ok && step(project->GeneratePaths(path, folder, images) == 0, "paths") &&
         step(project->SaveCategories(wxFileName(folder, "categories.xml").GetFullPath(), false) == 0, "categories") &&
         step(project->SaveProducts(folder, false) == 0, "products") &&
         step(project->SavePages(wxFileName(folder, "pages.xml").GetFullPath()) == 0, "pages") &&
         step(project->SaveProjectFile(path, images, false) == 0, "project file");
    delete core;
    CUndoRedoManager::DeleteInstance();
    return ok;
}
