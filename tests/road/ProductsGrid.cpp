#include "road/ProductsGrid.h"

namespace {
const std::string ItemsNoteBook = "#10037";
constexpr int GridTab = 2;
// The grid is the only one on the main window while its tab is shown.
const std::string Grid = "wxGrid:0";

wxPoint Middle(const wxRect &rect)
{
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}
} // namespace

void ProductsGrid::Show()
{
    if (m_road.Find(m_main, ItemsNoteBook).value == m_road.Items(m_main, ItemsNoteBook)[GridTab])
        return;
    // A click while the window is busy (loading a store) is lost: it is given again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_road.FocusWindow(m_main);
        m_road.Click(Middle(m_road.TabRect(m_main, ItemsNoteBook, GridTab)));
        try {
            m_road.WaitUntil([&] { return m_road.Exists(m_main, Grid); }, "", 3000);
            return;
        } catch (const RoadError &) {
        }
    }
    throw RoadError("the products grid did not show");
}

std::vector<std::string> ProductsGrid::Rows()
{
    Show();
    return m_road.Items(m_main, Grid);
}

int ProductsGrid::ColumnOf(const std::string &label)
{
    Show();
    // Each column's label comes after its shown flag and a blank.
    const std::vector<std::string> columns = m_road.Parts("columns", m_main, Grid);
    for (size_t c = 0; c < columns.size(); ++c)
        if (columns[c].substr(2) == label)
            return int(c);
    throw RoadError("no grid column " + label);
}

void ProductsGrid::Type(int row, int column, const std::string &text)
{
    Show();
    m_road.FocusWindow(m_main);
    m_road.Click(Middle(m_road.CellRect(m_main, Grid, row, column)));
    // F2 opens the current cell's editor; a typed first letter would only open it.
    m_road.Key("F2");
    m_road.Key("ctrl+a");
    m_road.Type(text);
    m_road.Key("Return");
}
