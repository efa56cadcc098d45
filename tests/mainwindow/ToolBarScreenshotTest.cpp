// What the screen shows of the main tool bar: a disabled Inventory tool is drawn grey.
#include "MainWindowFixture.h"
#include "support/RunUntil.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/toolbar.h>

namespace {
bool IsBackground(const wxImage &shot, int x, int y, const wxImage::RGBValue &background)
{
    return std::abs(shot.GetRed(x, y) - background.red) < 8 && std::abs(shot.GetGreen(x, y) - background.green) < 8 &&
           std::abs(shot.GetBlue(x, y) - background.blue) < 8;
}

// The columns [first, last] of the drawn groups of the shot, from the right: tools are apart by at
// least a few empty columns.
std::vector<std::pair<int, int>> GroupsFromTheRight(const wxImage &shot, size_t count)
{
    const wxImage::RGBValue background(shot.GetRed(0, 0), shot.GetGreen(0, 0), shot.GetBlue(0, 0));
    std::vector<std::pair<int, int>> groups;
    int x = shot.GetWidth() - 1, empty = 0, last = -1;
    for (; x >= 0 && groups.size() < count; --x) {
        bool drawn = false;
        for (int y = 0; y < shot.GetHeight() && !drawn; ++y)
            drawn = !IsBackground(shot, x, y, background);
        if (drawn) {
            if (last < 0)
                last = x;
            empty = 0;
        } else if (last >= 0 && ++empty >= 3) {
            groups.push_back({x + empty, last});
            last = -1;
        }
    }
    return groups;
}

// The largest difference between the colour channels of a pixel in the columns, above the rows
// of the tool labels (whose text takes the theme's colour).
int LargestColourSpread(const wxImage &shot, std::pair<int, int> columns, int rows)
{
    int spread = 0;
    for (int x = columns.first; x <= columns.second; ++x)
        for (int y = 0; y < rows; ++y) {
            const int r = shot.GetRed(x, y), g = shot.GetGreen(x, y), b = shot.GetBlue(x, y);
            spread = std::max(spread, std::max({r, g, b}) - std::min({r, g, b}));
        }
    return spread;
}
}

TEST_F(MainWindowFixture, DisabledInventoryToolIsDrawnGreyAndPublishInColour)
{
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created) << window.GetLastError();
    wxToolBar *tools = window.GetToolBar();
    // The whole bar is wider than the screen: the tools before the switch make room for the last ones.
    for (int id : {0, 1, 91, 92, 33, 5, 8, 87, 88, 89})
        tools->DeleteTool(id);
    tools->Realize();
    tools->EnableTool(95, false);
    window.Show();
    RunUntil([&] { return window.IsShownOnScreen(); });
    RunUntil([] { return false; }, 500);
    window.Update();

    const wxRect area = tools->GetScreenRect();
    wxBitmap picture(area.GetSize());
    {
        wxMemoryDC memory(picture);
        wxScreenDC screen;
        memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    }
    const wxImage shot = picture.ConvertToImage();
    const auto groups = GroupsFromTheRight(shot, 2);
    ASSERT_EQ(groups.size(), 2u);
    const int iconRows = shot.GetHeight() - tools->GetCharHeight() - 4;
    // Grey up to the blending of its edges with the tool bar's background.
    EXPECT_LE(LargestColourSpread(shot, groups[0], iconRows), 4) << "Inventory";
    EXPECT_GT(LargestColourSpread(shot, groups[1], iconRows), 30) << "Publish";
}
