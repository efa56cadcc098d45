#pragma once
// What the project benchmarks share: a throwaway folder of the run's own for the project files,
// the settings and the sealed secrets' key, a large catalogue, xmllint as the reader to compare
// loads against and Python's ElementTree as the writer to compare saves against.
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "core/ProjectManager.h"

#include "RunProgram.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

class BenchFolder
{
public:
    // False when the folder cannot be made.
    bool Make()
    {
        const char *base = std::getenv("TMPDIR");
        m_path = std::string(base && *base ? base : "/tmp") + "/wareloom-bench-XXXXXX";
        if (!mkdtemp(m_path.data()))
            return false;
        setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
        setenv("XDG_DATA_HOME", Path("data").c_str(), 1);
        return true;
    }
    ~BenchFolder()
    {
        if (!m_path.empty())
            wxFileName::Rmdir(wxString::FromUTF8(m_path), wxPATH_RMDIR_RECURSIVE);
    }
    std::string Path(const char *name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Whether `xmllint --noout` reads the file without complaint.
inline bool XmllintReads(const std::string &file)
{
    return RunProgram({"xmllint", "--noout", file});
}

// Python's ElementTree writing the trees of the files again into the folder (bench/etree_write.py):
// each iteration is one round of writing all of them, timed by the script itself (manual time, and
// its CPU time as the counter "cpu"). The parse before is not timed. The files must be in place.
inline void ElementTreeWrites(benchmark::State &state, const std::vector<std::string> &files,
                              const std::string &folder)
{
    wxFileName::Mkdir(wxString::FromUTF8(folder), 0700, wxPATH_MKDIR_FULL);
    const std::string results = folder + "/rounds.txt";
    std::vector<std::string> args = {"/usr/bin/python3", WL_BENCH_SOURCE_DIR "/etree_write.py",
                                     std::to_string(state.max_iterations), folder, results};
    args.insert(args.end(), files.begin(), files.end());
    std::vector<double> walls, cpus;
    std::ifstream rounds;
    if (RunProgram(args))
        rounds.open(results);
    double wall, cpu, bytes = 0;
    while (rounds >> wall >> cpu >> bytes) {
        walls.push_back(wall);
        cpus.push_back(cpu);
    }
    if (walls.size() != size_t(state.max_iterations)) {
        state.SkipWithError("python3 could not write the files with ElementTree");
        return;
    }
    double cpuTotal = 0;
    size_t next = 0;
    for (auto _ : state) {
        state.SetIterationTime(walls[next]);
        cpuTotal += cpus[next++];
    }
    state.counters["cpu"] = benchmark::Counter(cpuTotal, benchmark::Counter::kAvgIterations);
    state.counters["bytes"] = bytes;
}

// A new store with one category of count plain products ("Shirt <n>" at 19.99); added sees each
// product as it joins and may refuse it. False when the store refuses anything.
inline bool NewStoreOfShirts(int count, const std::function<bool(int category, int id)> &added = {})
{
    if (ProjectManager::GetInstance()->NewProject(true) != 0)
        return false;
    CCategoriesManager *cm = CCategoriesManager::GetInstance();
    CProductManager *pm = CProductManager::GetInstance();
    int category = -1;
    cm->GetNextFreeId(category);
    if (cm->AddCategory(category, "Bench", -1) != 0)
        return false;
    for (int i = 0; i < count; ++i) {
        ProductRecord r;
        int id = -1;
        pm->GetNextFreeId(id);
        pm->GetNextFreeSKU(r.sku);
        r.title = wxString::Format("Shirt %d", i);
        r.retailprice = r.yourprice = 1999;
        r.status = 1;
        if (pm->AddProduct(category, id, r) != 0 || (added && !added(category, id)))
            return false;
    }
    return true;
}

// A large catalogue: the products spread over the categories in turn, each with two option lists
// and two pictures already in the images folder (made there once).
inline void AddLargeCatalogue(int categoryCount, int productCount, const wxString &images)
{
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    CProductManager *products = CProductManager::GetInstance();
    wxImage picture(64, 48);
    picture.SetRGB(wxRect(0, 0, 64, 48), 120, 60, 30);
    for (int c = 0; c < categoryCount; ++c)
        categories->AddCategory(c, wxString::Format("Category %d", c), -1);
    for (int p = 0; p < productCount; ++p) {
        const int c = p % categoryCount;
        ProductRecord r;
        r.id = p; // the generator writes the record's own id into the store
        r.title = wxString::Format("Product %d", p);
        r.mainheaderisset = true;
        r.shortdescription = "A product of the large store";
        r.secondaryheaderisset = true;
        r.longdescription = "Its long description,\nover two lines.";
        r.sku = wxString::Format("SKU-%d", p);
        r.retailprice = 1000 + p;
        r.yourprice = 900 + p;
        r.status = 1;
        r.options = {{"Size", {{"Small", 0}, {"Medium", 150}, {"Large", 300}}}, {"Colour", {{"Red", 0}, {"Blue", 50}}}};
        r.optionslots = {"Size", "Colour", "", "", ""};
        for (int slot = 0; slot < 2; ++slot) {
            r.images[slot].full = images + wxString::Format("image%d_%d_%d.png", slot, c, p);
            r.images[slot].isset = true;
            if (!wxFileName::FileExists(r.images[slot].full))
                picture.SaveFile(r.images[slot].full, wxBITMAP_TYPE_PNG);
        }
        products->AddProduct(c, p, r);
    }
}
