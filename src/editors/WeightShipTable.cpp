/*
 * Serves the grid with prices looked up in the project by method, location name and range index.
 * SetMethod caches the ranges and both label lists, and the row and column counts follow from
 * those lists, so it must run again when the project's ranges or locations change. The prices are
 * not cached: GetValue and SetValue go to the project on each call, and pasting goes through
 * SetValue.
 */
#include "editors/WeightShipTable.h"

#include "core/ProjectManager.h"
#include "editors/WeightRangeRules.h"
#include "editors/PriceText.h"
#include "foundation/Vocabulary.h"
#include "settings/ConfigWLM.h"

#include <wx/tokenzr.h>

#include <map>

namespace {
// Runs of separators count as one, so "\r\n" ends a single line and no piece is empty.
std::vector<wxString> SplitDropEmpty(const wxString &text, const wxString &separators)
{
    std::vector<wxString> pieces;
    wxStringTokenizer tokens(text, separators, wxTOKEN_STRTOK);
    while (tokens.HasMoreTokens())
        pieces.push_back(tokens.GetNextToken());
    return pieces;
}
}

void WeightShipTable::SetMethod(const wxString &method)
{
    ProjectManager *project = ProjectManager::GetInstance();
    m_method = method;
    m_ranges.clear();
    project->GetRangeForMethod(method, m_ranges);
    ShopSettingsRecord shop;
    project->GetProject(shop);
    const wxString unit = WeightUnitText(shop.weightunit);
    const int digits = WeightUnitDigits(shop.weightunit);
    m_colLabels.clear();
    for (size_t k = 0; k < m_ranges.size(); ++k)
        m_colLabels.push_back(WeightRangeRules::ColumnLabel(m_ranges, k, digits, unit));
    m_rowLabels = project->GetLocations();
}

// False for the edit row and column and for negative indexes. GetValue and SetValue both check it,
// so callers may pass a selection unfiltered.
bool WeightShipTable::IsPriceCell(int row, int col) const
{
    return row >= 0 && col >= 0 && row < int(m_rowLabels.size()) && col < int(m_colLabels.size());
}

wxString WeightShipTable::GetValue(int row, int col)
{
    if (!IsPriceCell(row, col))
        return wxString();
    FixedDecimal price(0, 2);
    // A result other than 0 means no price was found, which shows as 0.00.
    if (ProjectManager::GetInstance()->GetPriceForWeightMethod(m_method, m_rowLabels[size_t(row)], col, price) != 0)
        return FixedDecimal(0, 2).ToText();
    return price.ToText();
}

void WeightShipTable::SetValue(int row, int col, const wxString &text)
{
    if (!IsPriceCell(row, col))
        return;
    const FixedDecimal price(ReadPriceText(text), 2);
    ProjectManager::GetInstance()->SetPriceForWeightMethod(m_method, m_rowLabels[size_t(row)], col, price);
}

wxString WeightShipTable::GetRowLabelValue(int row)
{
    if (row >= 0 && row < int(m_rowLabels.size()))
        return m_rowLabels[size_t(row)];
    return wxString();
}

wxString WeightShipTable::GetColLabelValue(int col)
{
    if (col >= 0 && col < int(m_colLabels.size()))
        return m_colLabels[size_t(col)];
    return wxString();
}

wxString WeightShipTable::BuildClipboardText(const wxGridCellCoordsArray &cells)
{
    wxString text;
    wxString separator = "\n";
    for (size_t i = 0; i < cells.size(); ++i) {
        text += GetValue(cells[i].GetRow(), cells[i].GetCol());
        // The next cell's row decides between TAB and LF, so the cells must come sorted by row.
        if (i + 1 < cells.size())
            separator = cells[i + 1].GetRow() == cells[i].GetRow() ? "\t" : "\n";
        text += separator;
    }
    return text;
}

void WeightShipTable::PasteText(const wxGridCellCoordsArray &cells, const wxString &text)
{
    std::vector<std::vector<wxString>> lines;
    for (const wxString &line : SplitDropEmpty(text, "\r\n")) {
        std::vector<wxString> values = SplitDropEmpty(line, "\t");
        if (!values.empty())
            lines.push_back(values);
    }
    // Without this the modulo below would divide by zero; lines without values were left out above
    // for the same reason.
    if (lines.empty())
        return;
    size_t line = 0;
    size_t value = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        // A new row takes the next copied line from its first value, and both indexes wrap. Lines
        // "1, 2" and "3" pasted over three rows of three cells give 1 2 1, then 3 3 3, then 1 2 1.
        if (i > 0 && cells[i].GetRow() != cells[i - 1].GetRow()) {
            line = (line + 1) % lines.size();
            value = 0;
        } else if (i > 0) {
            value = (value + 1) % lines[line].size();
        }
        SetValue(cells[i].GetRow(), cells[i].GetCol(), lines[line][value]);
    }
}

bool WeightShipTable::StoreRanges(const std::vector<FixedDecimal> &ranges, const std::vector<int> &origins)
{
    ProjectManager *project = ProjectManager::GetInstance();
    std::map<wxString, std::vector<FixedDecimal>> before;
    // The old prices are read before the ranges change, and if that fails the ranges are not
    // touched.
    if (project->GetPricesForMethod(m_method, before) != 0 || project->SetRangeForMethod(m_method, ranges) != 0)
        return false;
    for (const auto &location : before) {
        for (size_t k = 0; k < ranges.size(); ++k) {
            // With origins 0, 2, -1 the first range keeps its price, the second takes that of old
            // range 2, the third starts at 0.00, and old range 1's price is dropped.
            const int origin = k < origins.size() ? origins[k] : -1;
            const bool kept = origin >= 0 && size_t(origin) < location.second.size();
            project->SetPriceForWeightMethod(m_method, location.first, int(k),
                                             kept ? location.second[size_t(origin)] : FixedDecimal(0, 2));
        }
    }
    SetMethod(m_method);
    return true;
}
