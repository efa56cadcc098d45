// A fresh user's first start: the splash, then the main window with its menus and tool bar and a
// tip; a new store is named "Road Test" in its settings and saved beside the shop owner's files.
#include "road/RoadSteps.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

void FirstStart(Road &road)
{
    const std::string title = road.Start();
    EXPECT_TRUE(road.Saw("WareloomSplash")) << "no splash before the main window";
    EXPECT_EQ(title, "Vantorell Wareloom Pro");
    const std::vector<std::string> menus = road.Ask("menus " + ProbeTitle(title));
    EXPECT_EQ(std::vector<std::string>(menus.begin() + 1, menus.end()),
              (std::vector<std::string>{"File", "Edit", "Actions", "Web Shop", "View", "Help"}));
    EXPECT_TRUE(road.Find(title, "#10055").shown) << "no tool bar";
    // Expected: the main window with the menu bar, the tool bar, a category pane with one blank
    // product tile, and the tip of the day over it.
    road.WaitForWindow("Tips Of The Day");
    road.Screenshot("01-first-start");
    road.Click("Tips Of The Day", "=Close");
    road.WaitGone("Tips Of The Day");

    road.Menu(title, "File/New Shop");
    road.Menu(title, "Web Shop/Your Shop...");
    road.WaitForWindow("Shop Settings");
    road.Fill("Shop Settings", ">Shop Name:", RoadStore::Name);
    EXPECT_EQ(road.Find("Shop Settings", ">Shop Name:").value, RoadStore::Name);
    road.Click("Shop Settings", "=OK");
    road.WaitGone("Shop Settings");
    road.WaitUntil([&] { return road.HasWindow(RoadStore::MainTitle); }, "the store's name in the title");

    // Saving proposes the store's name as the file's.
    const std::string project = road.File(RoadStore::ProjectFile);
    road.Menu(RoadStore::MainTitle, "File/Save Shop As...");
    road.ChooseFile("Save File As", project);
    road.WaitUntil([&] { return wxFileName::FileExists(project); }, "the saved project");
    road.Screenshot("01-saved");
}
