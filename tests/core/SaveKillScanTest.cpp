// A save killed at any step of its commit (stopped through the commit's cut seam, as a kill would
// stop it): the next load finds the project as it was before the save or as the save made it,
// whole, and the save after that leaves no staging behind.
#include "support/ProjectFixture.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/ResultCodes.h"
#include "foundation/StagedTree.h"
#include "support/CaseName.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <list>
#include <map>
#include <string>
#include <vector>

namespace {

// What a load shows of the store: its name, the categories and the products in order.
struct StoreState
{
    wxString name;
    std::vector<wxString> categories;
    std::vector<wxString> products;
    bool operator==(const StoreState &o) const
    {
        return name == o.name && categories == o.categories && products == o.products;
    }
};

std::ostream &operator<<(std::ostream &out, const StoreState &s)
{
    out << s.name.utf8_string() << ": " << s.categories.size() << " categories, " << s.products.size() << " products";
    return out;
}

// Stops every commit at the step given, for as long as it lives.
class CutAt
{
public:
    explicit CutAt(size_t step)
    {
        StagedTree::SetCutHook([this, step](size_t at) {
            reached = reached || at == step;
            return at != step;
        });
    }
    ~CutAt() { StagedTree::SetCutHook(nullptr); }
    bool reached = false;
};

// Every entry below the folder that a save stages or journals with.
std::vector<wxString> Leftovers(const wxString &folder)
{
    std::vector<wxString> found;
    wxArrayString all;
    wxDir::GetAllFiles(folder, &all, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    for (const wxString &path : all)
        if (path.Contains(".wareloom-") || path.EndsWith(".journal"))
            found.push_back(path);
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
        if (name.Contains(".wareloom-"))
            found.push_back(name);
    return found;
}

struct Scan
{
    std::string name;
    bool overSavedProject; // else the project's first save
};

std::ostream &operator<<(std::ostream &out, const Scan &c)
{
    return out << c.name;
}

const Scan kScans[] = {{"over a saved project", true}, {"first save", false}};

class SaveKillScan : public ProjectTest, public ::testing::WithParamInterface<Scan>
{
protected:
    StoreState State()
    {
        StoreState state;
        state.name = Settings().name;
        std::list<int> order;
        CCategoriesManager::GetInstance()->GetCategoriesOrder(order);
        std::map<int, std::list<int>> products;
        CProductManager::GetInstance()->GetProductsOrder(products);
        for (int id : order) {
            CategoryRecord category;
            if (id < 0 || CCategoriesManager::GetInstance()->GetCategory(id, category) != WL_OK)
                continue;
            state.categories.push_back(category.name);
            for (int productId : products[id]) {
                ProductRecord product;
                CProductManager::GetInstance()->GetProduct(id, productId, product);
                if (!CProductManager::IsPlaceholder(product))
                    state.products.push_back(product.title);
            }
        }
        return state;
    }

    void AddStore(const wxString &name, int from, int to)
    {
        ShopSettingsRecord s = Settings();
        s.name = name;
        ASSERT_EQ(project->SetProject(s), WL_OK);
        for (int c = from; c < to; ++c) {
            ASSERT_EQ(CCategoriesManager::GetInstance()->AddCategory(c, wxString::Format("Category %d", c), -1), WL_OK);
            ProductRecord r;
            r.title = wxString::Format("Product %d", c);
            r.mainheaderisset = true;
            r.sku = wxString::Format("P-%d", c);
            r.status = 1;
            ASSERT_EQ(CProductManager::GetInstance()->AddProduct(c, c, r), WL_OK);
        }
    }
};

TEST_P(SaveKillScan, EveryStepOfTheCommitLeavesTheOldOrTheNewProjectWhole)
{
    bool completed = false;
    for (size_t step = 0; !completed; ++step) {
        ASSERT_LT(step, 100u) << "the commit never ends";
        const wxString folder = dir.File(wxString::Format("step%zu", step));
        ASSERT_TRUE(wxFileName::Mkdir(folder, 0700));
        const wxString shop = folder + "/Shop.wlm";
        ASSERT_EQ(project->NewProject(true), WL_OK);
        StoreState old;
        if (GetParam().overSavedProject) {
            AddStore("Old shop", 0, 3);
            ASSERT_EQ(project->SaveProject(shop), WL_OK) << project->GetLastError();
            old = State();
        }
        AddStore("New shop", 3, 5);
        const StoreState made = State();
        {
            CutAt cut(step);
            project->SaveProject(shop);
            completed = !cut.reached;
        }

        const int loaded = project->LoadProject(shop);
        if (loaded != WL_OK) {
            // Only a first save cut before its journal: nothing of the project is in place.
            EXPECT_FALSE(GetParam().overSavedProject) << "step " << step << ": " << project->GetLastError();
            EXPECT_FALSE(wxFileName::Exists(shop)) << "step " << step;
            EXPECT_FALSE(wxFileName::Exists(folder + "/Shop_files")) << "step " << step;
            ASSERT_EQ(project->NewProject(true), WL_OK);
            AddStore("New shop", 3, 5);
        } else {
            const StoreState found = State();
            EXPECT_TRUE(found == made || (GetParam().overSavedProject && found == old))
                << "step " << step << " loaded " << found;
            if (completed) {
                EXPECT_EQ(found, made);
            }
        }
        ASSERT_EQ(project->SaveProject(shop), WL_OK) << "step " << step << ": " << project->GetLastError();
        EXPECT_EQ(Leftovers(folder), std::vector<wxString>()) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveKillScan, ::testing::ValuesIn(kScans), NameFromField<&Scan::name>());

} // namespace
