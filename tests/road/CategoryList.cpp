#include "road/CategoryList.h"

#include <algorithm>

namespace {
// The list window's id, and the list's measures in the program's own skin: the margin above a
// category bar, the bar's height, a tile's cell and where the first tile stands below the bar.
const std::string kListWindow = "#10004";
constexpr int kBarMargin = 10;
constexpr int kBarHeight = 38;
constexpr int kCellWidth = 139;
constexpr int kCellHeight = 182;
constexpr int kFirstTileLeft = 50;
constexpr int kFirstTileTop = 25;
// A category's tile area is one row high until its tiles need more.
constexpr int kOneRowHeight = 218;
// The width the properties panel takes beside the tiles.
constexpr int kReservedWidth = 400;
// A point inside a tile clear of its pictures, star and texts.
const wxPoint kPlainArea(120, 60);
// A point on a category bar's name.
const wxPoint kNameOnBar(60, kBarHeight / 2);
}

CategoryList::CategoryList(Road &road, std::string window) : m_road(road), m_window(std::move(window)) {}

void CategoryList::MoveTile(const std::string &title, size_t toPane)
{
    RemoveTile(title);
    AddTile(toPane, title);
}

void CategoryList::RemoveTile(const std::string &title)
{
    std::vector<std::string> &tiles = m_panes.at(PaneOf(title));
    tiles.erase(std::find(tiles.begin(), tiles.end(), title));
}

void CategoryList::InsertTile(size_t pane, size_t index, const std::string &title)
{
    std::vector<std::string> &tiles = m_panes.at(pane);
    tiles.insert(tiles.begin() + long(std::min(index, tiles.size())), title);
}

size_t CategoryList::PaneOf(const std::string &title) const
{
    for (size_t pane = 0; pane < m_panes.size(); ++pane)
        if (std::find(m_panes[pane].begin(), m_panes[pane].end(), title) != m_panes[pane].end())
            return pane;
    throw RoadError("no tile \"" + title + "\" in the list");
}

size_t CategoryList::IndexOf(const std::string &title) const
{
    const std::vector<std::string> &tiles = m_panes.at(PaneOf(title));
    return size_t(std::find(tiles.begin(), tiles.end(), title) - tiles.begin());
}

int CategoryList::TilesPerRow() const
{
    for (const TopWindow &top : m_road.Tops())
        if (top.shown && top.title == m_window)
            return std::max(1, (top.rect.width - kReservedWidth) / kCellWidth);
    throw RoadError("no window \"" + m_window + "\"");
}

int CategoryList::PaneTop(size_t pane) const
{
    const int perRow = TilesPerRow();
    int top = 0;
    for (size_t i = 0; i < pane; ++i) {
        const int rows = (std::max<int>(1, int(m_panes.at(i).size())) + perRow - 1) / perRow;
        top += kBarMargin + kBarHeight + 1 + kOneRowHeight + (rows - 1) * kCellHeight;
    }
    return top;
}

wxPoint CategoryList::TileCell(size_t pane, size_t index) const
{
    const int perRow = TilesPerRow();
    const wxRect list = m_road.Find(m_window, kListWindow).rect;
    return list.GetPosition() + wxPoint(kFirstTileLeft + int(index) % perRow * kCellWidth,
                                        PaneTop(pane) + kBarMargin + kBarHeight + 1 + kFirstTileTop +
                                            int(index) / perRow * kCellHeight);
}

wxPoint CategoryList::CategoryName(size_t pane) const
{
    const wxRect list = m_road.Find(m_window, kListWindow).rect;
    return list.GetPosition() + wxPoint(kBarMargin, PaneTop(pane) + kBarMargin) + kNameOnBar;
}

wxPoint CategoryList::Tile(const std::string &title) const
{
    return TileCell(PaneOf(title), IndexOf(title)) + kPlainArea;
}

wxPoint CategoryList::AfterLastTile(size_t pane) const
{
    return TileCell(pane, m_panes.at(pane).size()) + kPlainArea;
}
