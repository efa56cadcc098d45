// The program's save under kill -9, for bench/save_kill.sh:
//   save_kill_driver save <project> <rounds>: opens the project and saves it again and again, each
//     round marking the shop's name, its first category and its first product "Round <n>" and
//     printing "saved <n>" once the save is in place;
//   save_kill_driver check <project>: opens the project and prints "whole <marker>" when the three
//     marks agree (the project as one save left it), else "mixed" or "unopenable" with the reason.
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/UndoRedoManager.h"
#include "settings/ConfigWLM.h"

#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <list>
#include <map>
#include <string>

namespace {

struct Marks
{
    wxString shop, category, product;
};

// The first category of the display order and the first product in it.
bool FirstOfEach(int &category, int &product)
{
    std::list<int> order;
    CCategoriesManager::GetInstance()->GetCategoriesOrder(order);
    std::map<int, std::list<int>> products;
    CProductManager::GetInstance()->GetProductsOrder(products);
    for (int id : order)
        if (id >= 0 && !products[id].empty()) {
            category = id;
            product = products[id].front();
            return true;
        }
    return false;
}

bool Read(Marks &marks)
{
    int category = -1, product = -1;
    if (!FirstOfEach(category, product))
        return false;
    ShopSettingsRecord shop;
    ProjectManager::GetInstance()->GetProject(shop);
    CategoryRecord c;
    ProductRecord p;
    CCategoriesManager::GetInstance()->GetCategory(category, c);
    CProductManager::GetInstance()->GetProduct(category, product, p);
    marks = {shop.name, c.name, p.title};
    return true;
}

bool Mark(const wxString &text)
{
    int category = -1, product = -1;
    if (!FirstOfEach(category, product))
        return false;
    ProjectManager *project = ProjectManager::GetInstance();
    ShopSettingsRecord shop;
    project->GetProject(shop);
    shop.name = text;
    ProductRecord p;
    CProductManager::GetInstance()->GetProduct(category, product, p);
    p.title = text;
    return project->SetProject(shop) == 0 && CCategoriesManager::GetInstance()->SetCategoryLabel(category, text) == 0 &&
           CProductManager::GetInstance()->ModifyProduct(category, product, p) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    wxInitializer init(argc, argv);
    const std::string mode = argc >= 3 ? argv[1] : "";
    if (!init.IsOk() || (mode != "save" && mode != "check") || (mode == "save" && argc < 4)) {
        std::fprintf(stderr, "usage: save_kill_driver save <project> <rounds> | check <project>\n");
        return 2;
    }
    const wxString path = wxString::FromUTF8(argv[2]);
    CUndoRedoManager::GetInstance()->Init();
    CCore *core = CCore::GetInstance();
    ProjectManager *project = ProjectManager::GetInstance();
    if (!ConfigWLM::GetInstance()->OpenSettings() || core->Init() != 0) {
        std::fprintf(stderr, "save_kill_driver: the core does not start\n");
        return 1;
    }
    if (project->LoadProject(path) != 0) {
        std::printf("unopenable %s\n", static_cast<const char *>(project->GetLastError().utf8_str()));
        return 1;
    }
    if (mode == "check") {
        Marks marks;
        const bool whole = Read(marks) && marks.shop == marks.category && marks.shop == marks.product;
        std::printf("%s %s | %s | %s\n", whole ? "whole" : "mixed", static_cast<const char *>(marks.shop.utf8_str()),
                    static_cast<const char *>(marks.category.utf8_str()),
                    static_cast<const char *>(marks.product.utf8_str()));
        return whole ? 0 : 1;
    }
    const int rounds = std::atoi(argv[3]);
    for (int n = 1; n <= rounds; ++n) {
        if (!Mark(wxString::Format("Round %d", n)) || project->SaveProject(path) != 0) {
            std::fprintf(stderr, "save_kill_driver: %s\n", static_cast<const char *>(project->GetLastError().utf8_str()));
            return 1;
        }
        std::printf("saved %d\n", n);
        std::fflush(stdout);
    }
    return 0;
}
