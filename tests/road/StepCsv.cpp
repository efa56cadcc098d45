// The catalogue out to a CSV file through the export dialog and into a new store through the
// import dialog: the products grid shows the same rows. A file with one broken line is refused
// with a message that names it, and the catalogue stays as it was. The road's store is opened
// again afterwards from the recent shops.
#include "road/ProductsGrid.h"
#include "road/RoadSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

const std::string ExportTitle = "Export to .csv";
const std::string ImportTitle = "Import From .csv";
const std::string ErrorTitle = "Import Error";
// The dialog's folder button, its action (Export or Import) and the error dialog's details.
const std::string Browse = "#10003";
const std::string Action = "#5100";
const std::string ErrorDetails = "#10001";

std::string Read(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A grid row without the category's place in the category list (" <n>" after its name), which
// depends on the categories the store had before.
std::string WithoutCategoryPlace(const std::string &row)
{
    const size_t start = row.find('\t', row.find('\t') + 1) + 1;
    const size_t end = row.find('\t', start);
    const size_t place = row.rfind(" <", end);
    if (start == 0 || end == std::string::npos || place == std::string::npos || place < start)
        return row;
    return row.substr(0, place) + row.substr(end);
}

// Whether the grid shows every row of the road's store, up to the places of their categories. A
// new store starts with a blank product of its own, which stays beside them unless the import
// took its SKU.
bool ShowsEveryRow(const std::vector<std::string> &grid, const std::vector<std::string> &rows)
{
    std::vector<std::string> left;
    for (const std::string &row : grid)
        left.push_back(WithoutCategoryPlace(row));
    for (const std::string &row : rows) {
        const auto found = std::find(left.begin(), left.end(), WithoutCategoryPlace(row));
        if (found == left.end())
            return false;
        left.erase(found);
    }
    return left.size() <= 1;
}

// Fills the dialog's file through its chooser and runs its action.
void RunCsvDialog(Road &road, const std::string &title, const std::string &chooser, const std::string &path)
{
    road.WaitForWindow(title);
    road.Click(title, Browse);
    road.ChooseFile(chooser, path);
    road.WaitUntil([&] { return road.Find(title, Action).enabled; }, "the " + title + " action to be enabled");
    road.Click(title, Action);
    road.WaitGone(title);
}

// Answers the program's question whether to save the store, if it asks, before the main window's
// title changes from the one it had.
void AnswerSavePrompt(Road &road, const std::string &before, const std::string &answer)
{
    road.WaitUntil([&] { return road.HasWindow("Warning") || !road.HasWindow(before); }, "the store to change");
    if (road.HasWindow("Warning")) {
        road.Click("Warning", "=" + answer);
        road.WaitUntil([&] { return !road.HasWindow(before); }, "the store to change");
    }
}

// File → New Shop, saving what the road's store holds; answers the new main window's title.
std::string NewStore(Road &road)
{
    road.Menu(RoadStore::MainTitle, "File/New Shop");
    AnswerSavePrompt(road, RoadStore::MainTitle, "Yes");
    for (const TopWindow &top : road.Tops())
        if (top.shown && top.title.rfind("Vantorell Wareloom Pro", 0) == 0)
            return top.title;
    throw RoadError("no main window after File/New Shop");
}

// The road's store again, from File → Recent Shops, leaving the imported store unsaved.
void ReopenRoadStore(Road &road, const std::string &current)
{
    // The menu item is the file's path; its slashes are escaped twice, for the request's text and
    // for the menu path.
    std::string path;
    for (const char c : road.File(RoadStore::ProjectFile))
        path += c == '/' ? std::string("\\\\/") : std::string(1, c);
    road.Menu(current, "File/Recent Shops/" + path);
    AnswerSavePrompt(road, current, "No");
    road.WaitForWindow(RoadStore::MainTitle);
}

// File → Import From .csv into the open store, which is not to be saved first.
void Import(Road &road, const std::string &main, const std::string &path)
{
    road.Menu(main, "File/Import From .csv");
    road.WaitUntil([&] { return road.HasWindow(ImportTitle) || road.HasWindow("Warning"); }, "the import dialog");
    if (road.HasWindow("Warning"))
        road.Click("Warning", "=No");
    RunCsvDialog(road, ImportTitle, "Select File", path);
}

} // namespace

void CsvRoundTrip(Road &road)
{
    const std::string main = RoadStore::MainTitle;
    const std::vector<std::string> rows = ProductsGrid(road, main).Rows();
    ASSERT_FALSE(rows.empty());

    const std::string csv = road.File("catalogue.csv");
    road.Menu(main, "File/Export to .csv");
    RunCsvDialog(road, ExportTitle, "Save File As", csv);
    road.WaitUntil([&] { return !Read(csv).empty(); }, "the exported file");
    const std::string exported = Read(csv);

    const std::string newTitle = NewStore(road);
    Import(road, newTitle, csv);
    road.WaitUntil([&] { return ShowsEveryRow(ProductsGrid(road, newTitle).Rows(), rows); },
                   "the imported rows in the grid");
    road.Screenshot("10-csv-imported");
    const std::vector<std::string> imported = ProductsGrid(road, newTitle).Rows();

    // A last line whose fields do not fit the header: the record after the products.
    const std::string broken = exported + "ROAD-BROKEN,Broken line\r\n";
    const std::string brokenCsv = road.File("broken.csv");
    std::ofstream(brokenCsv, std::ios::binary) << broken;
    Import(road, newTitle, brokenCsv);
    road.WaitForWindow(ErrorTitle);
    const std::string details = road.Find(ErrorTitle, ErrorDetails).value;
    road.Screenshot("10-csv-refused");
    EXPECT_NE(details.find("Record not valid.\nReason: It has 2 fields"), std::string::npos) << details;
    road.Click(ErrorTitle, "=OK");
    road.WaitGone(ErrorTitle);
    EXPECT_EQ(ProductsGrid(road, newTitle).Rows(), imported) << "the refused file changed the catalogue";

    ReopenRoadStore(road, newTitle);
    road.WaitUntil([&] { return ProductsGrid(road, main).Rows() == rows; }, "the road's store back in the grid");
}
