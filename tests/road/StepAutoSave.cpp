// Auto-save at the shortest interval the program options offer: after an edit and one tick of the
// clock the program is killed outright. The copy beside the project opens through File → Open and
// holds the edit, while the saved project keeps every byte it had.
#include "road/ProductsGrid.h"
#include "road/ProjectFiles.h"
#include "road/RoadSteps.h"
#include "road/SavedStore.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

namespace {

const std::string OptionsTitle = "General Settings";
const std::string EnableAutoSave = "#12002";
const std::string IntervalMinutes = "#12008";
const std::string StatusBar = "#10003";

bool ShowsTitle(const std::vector<std::string> &rows, const std::string &title)
{
    for (const std::string &row : rows)
        if (row.find('\t' + title + '\t') != std::string::npos)
            return true;
    return false;
}

// The modification time of a file in nanoseconds; 0 while there is none.
long long ModifiedAt(const std::string &path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return 0;
    return info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
}

} // namespace

void AutoSaveSurvivesAKill(Road &road)
{
    const std::string main = RoadStore::MainTitle;
    road.Menu(main, "Edit/Settings...");
    road.WaitForWindow(OptionsTitle);
    if (road.Find(OptionsTitle, EnableAutoSave).value != "1")
        road.Click(OptionsTitle, EnableAutoSave);
    // The field takes whole minutes from 1 to 10.
    road.Fill(OptionsTitle, IntervalMinutes, "1");
    road.Screenshot("11-auto-save-interval");
    road.Click(OptionsTitle, "=OK");
    road.WaitGone(OptionsTitle);

    const ProjectFiles saved(road.File(RoadStore::ProjectFile));
    ASSERT_GT(saved.Files().size(), 1u) << "no saved project beside " << RoadStore::ProjectFile;
    const std::string copy = road.File("AutoSave_Road_Test/AutoSave.wlm");
    const long long copiedBefore = ModifiedAt(copy);
    ProductsGrid grid(road, main);
    grid.Type(0, ProductsGrid::Title, RoadStore::AutoSavedTitle);
    road.WaitUntil([&] { return ShowsTitle(grid.Rows(), RoadStore::AutoSavedTitle); },
                   "the edited title in the grid");
    // The tick writes the copy on the interface thread, which answers the probe only when it is
    // done; its status line then says no more that it is saving.
    road.WaitUntil(
        [&] {
            return ModifiedAt(copy) > copiedBefore &&
                   road.Find(main, StatusBar).value.find("Autosaving") == std::string::npos;
        },
        "an auto-save after the edit", 150000);
    road.Kill(SIGKILL);

    SavedStore::StartAndOpen(road, copy);
    ProductsGrid reopened(road, main);
    road.WaitUntil([&] { return ShowsTitle(reopened.Rows(), RoadStore::AutoSavedTitle); },
                   "the auto-saved edit in the grid");
    road.Screenshot("11-auto-save-opened");
    EXPECT_EQ(ProjectFiles(road.File(RoadStore::ProjectFile)).Differences(saved), std::vector<std::string>{})
        << "the saved project changed";
}
