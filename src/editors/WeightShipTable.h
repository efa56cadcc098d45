#pragma once
// The data of the weight-based shipping grid: one row per tax location and one column per weight
// range of a method, each cell the price of shipping that far for that weight, read and written
// straight through the project manager. A last row and a last column hold nothing: their labels
// open the dialogs that edit the locations and the ranges.
#include "foundation/FixedDecimal.h"

#include <wx/grid.h>

#include <vector>

class WeightShipTable : public wxGridTableBase
{
public:
    // Takes the method's ranges and the shop's locations from the project.
    void SetMethod(const wxString &method);
    const wxString &GetMethod() const { return m_method; }
    const std::vector<FixedDecimal> &GetRanges() const { return m_ranges; }

    int GetNumberRows() override { return int(m_rowLabels.size()) + 1; }
    int GetNumberCols() override { return int(m_colLabels.size()) + 1; }
    bool IsEmptyCell(int, int) override { return false; }
    // "0.00" for a price the project does not hold; the empty text in the edit row and column.
    wxString GetValue(int row, int col) override;
    // A price text with "." or "," (or none) as decimal character: "12" is 12.00.
    void SetValue(int row, int col, const wxString &text) override;
    wxString GetRowLabelValue(int row) override;
    wxString GetColLabelValue(int col) override;

    bool IsPriceCell(int row, int col) const;
    bool IsEditRangeColumn(int col) const { return col == int(m_colLabels.size()); }
    bool IsEditLocationRow(int row) const { return row == int(m_rowLabels.size()); }

    // The selected cells' texts (row by row, left to right): TAB between cells of a row, LF
    // between rows.
    wxString BuildClipboardText(const wxGridCellCoordsArray &cells);
    // Writes copied text over the selected cells, repeating its lines and values where the
    // selection is larger, so one value fills every cell.
    void PasteText(const wxGridCellCoordsArray &cells, const wxString &text);

    // Stores new ranges; origins[k] is the index of the old range that new range k was (-1 for a
    // new one), so each location's prices stay with their ranges.
    bool StoreRanges(const std::vector<FixedDecimal> &ranges, const std::vector<int> &origins);

private:
    wxString m_method;
    std::vector<FixedDecimal> m_ranges;
    std::vector<wxString> m_rowLabels;
    std::vector<wxString> m_colLabels;
};
