// The saved store comes back after a restart: File → Save Shop, a copy of the project as it was
// saved, the program closed and started again, and the store opened from File → Recent Shops.
// Every value typed before shows again, the project's files hold the bytes that were saved, and
// the secrets typed show in the clear nowhere outside the dialogs that took them.
#include "road/ProductsGrid.h"
#include "road/ProjectFiles.h"
#include "road/RoadSteps.h"
#include "road/StoreRulesView.h"
#include "support/ServerSuite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// The paths below a folder whose names, or whose bytes, hold the text.
std::vector<std::string> PathsHolding(const std::string &folder, const std::string &text)
{
    std::vector<std::string> found;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(folder)) {
        bool holds = entry.path().filename().string().find(text) != std::string::npos;
        if (!holds && entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            holds = bytes.find(text) != std::string::npos;
        }
        if (holds)
            found.push_back(entry.path().string());
    }
    return found;
}

// The Recent Shops entry of a path: the path itself, its "/" written so that the menu command
// does not take them for submenus.
std::string RecentShopsItem(const std::string &path)
{
    std::string item = "File/Recent Shops/";
    for (const char c : path)
        item += c == '/' ? std::string("\\\\/") : std::string(1, c);
    return item;
}

// The catalogue typed in step 2: every product in the products grid with its title and its price,
// the price typed in the grid for the product edited there.
void ExpectCatalogue(Road &road)
{
    ProductsGrid grid(road, RoadStore::MainTitle);
    grid.Show();
    const std::vector<std::string> rows = grid.Rows();
    const auto holds = [](const std::string &row, const std::string &cell) {
        return ("\t" + row + "\t").find("\t" + cell + "\t") != std::string::npos;
    };
    for (const RoadStore::Product &product : RoadStore::Products) {
        const std::string price =
            product.title == RoadStore::GridEditedProduct ? RoadStore::GridEditedPrice : product.price;
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const std::string &line) { return holds(line, product.title); });
        ASSERT_TRUE(row != rows.end()) << product.title << " is missing from the products grid";
        EXPECT_TRUE(holds(*row, price)) << product.title << " does not cost " << price << ": " << *row;
    }
}

} // namespace

void SaveQuitAndReopen(Road &road)
{
    const std::string project = road.File(RoadStore::ProjectFile);
    StoreRulesView view(road);
    // Saving writes the project file anew under its name: a new file, not the one step 1 left.
    const fs::file_time_type before = fs::last_write_time(project);
    road.Menu(RoadStore::MainTitle, "File/Save Shop");
    road.WaitUntil([&] { return fs::last_write_time(project) != before; }, "the saved project file");
    // Answered once the command has run to its end.
    road.Tops();
    const ProjectFiles saved(project);
    const ProjectFiles reference = saved.CopyTo(road.Home() + "/reference");
    ASSERT_TRUE(saved.Differences(reference).empty());

    ASSERT_EQ(road.Close(), 0) << "the program did not end well after its window closed";
    const std::string title = road.Start();
    road.WaitForWindow("Tips Of The Day");
    road.Click("Tips Of The Day", "=Close");
    road.WaitGone("Tips Of The Day");
    road.Menu(title, RecentShopsItem(project));
    road.WaitForWindow(RoadStore::MainTitle, 60000);
    // Expected: the main window titled with the store's name, its category and products.
    road.Screenshot("04-reopened");

    view.ExpectAll();
    ExpectCatalogue(road);

    EXPECT_EQ(ProjectFiles(project).Differences(reference), std::vector<std::string>{})
        << "opening the store changed its files";
    // The secrets typed in step 3: in no file name, and in no file in the clear (the tracing log,
    // the settings, the project's files), nor in the screenshots' names.
    for (const std::string &secret : {RoadStore::TwoCheckoutKey, RoadStore::BackOfficePassword,
                                      ServerSuite::Get().User().Password()}) {
        EXPECT_EQ(PathsHolding(road.Home(), secret), std::vector<std::string>{}) << "a secret lies in the clear";
        EXPECT_EQ(PathsHolding(road.OutputDir(), secret), std::vector<std::string>{});
    }
}
