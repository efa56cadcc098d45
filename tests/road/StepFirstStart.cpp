// A fresh user's first start: the splash, then the main window with its menus and tool bar; a new
// store is named "Road Test" in its settings and saved beside the shop owner's files.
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
    road.Screenshot("01-first-start");

    road.Menu(title, "File/New Shop");
    road.Menu(title, "Web Shop/Your Shop...");
    std::cerr << road.Tree(".");
}
