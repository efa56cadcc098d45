#pragma once
// The main window's products grid, on the third tab of the items note book: its rows as the cells
// show them, and a cell typed over in place.
#include "road/Road.h"

#include <string>
#include <vector>

class ProductsGrid
{
public:
    // Columns as the grid shows them from the left.
    enum Column { Sku = 0, Title = 1 };

    ProductsGrid(Road &road, const std::string &mainTitle) : m_road(road), m_main(mainTitle) {}

    // Brings the grid's tab to the front, as a click on it does.
    void Show();
    // One line per product, its cells separated by tabs.
    std::vector<std::string> Rows();
    // The column of that label, counted from the left; throws when there is none.
    int ColumnOf(const std::string &label);
    // Types the text over what a cell holds and confirms it with Return.
    void Type(int row, int column, const std::string &text);

private:
    Road &m_road;
    std::string m_main;
};
