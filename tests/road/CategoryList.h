#pragma once
// The main window's list of categories as a person sees it: category bars stacked top to bottom,
// each with its products' tiles in rows below it. The list is drawn, without a window per tile, so
// the places are worked out as the eye finds them: from where the list window stands, the height
// of a bar and the size of a tile, and which tiles each category shows (kept here as the road
// adds, moves and deletes them).
#include "road/Road.h"

#include <string>
#include <vector>

class CategoryList
{
public:
    // The list of the main window of that title; its categories start empty.
    CategoryList(Road &road, std::string window);

    // What the list shows, as the road changed it: a category bar, its tiles' titles in order.
    void AddCategory() { m_panes.emplace_back(); }
    size_t Panes() const { return m_panes.size(); }
    void AddTile(size_t pane, const std::string &title) { m_panes.at(pane).push_back(title); }
    void MoveTile(const std::string &title, size_t toPane);
    void RemoveTile(const std::string &title);
    void InsertTile(size_t pane, size_t index, const std::string &title);
    size_t PaneOf(const std::string &title) const;
    size_t IndexOf(const std::string &title) const;

    // Places on the screen: the name on a category's bar, a tile's plain area (a click there
    // selects the product; the title, price and pictures have clicks of their own), and a free
    // place after a category's last tile.
    wxPoint CategoryName(size_t pane) const;
    wxPoint Tile(const std::string &title) const;
    wxPoint AfterLastTile(size_t pane) const;

private:
    wxPoint TileCell(size_t pane, size_t index) const;
    int PaneTop(size_t pane) const;
    int TilesPerRow() const;

    Road &m_road;
    std::string m_window;
    std::vector<std::vector<std::string>> m_panes;
};
