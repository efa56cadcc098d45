#pragma once
// The tax matrix: one column per tax category (the closing "None" left out), a spacer (hidden by
// the grid), the tax on shipping and the " + Edit Category" column; one row per location and the
// " + Edit Location" row. Every value is read and written straight through the project manager.
#include "foundation/FixedDecimal.h"

#include <wx/grid.h>

class ProjectManager;

class TaxesTable : public wxGridTableBase
{
public:
    explicit TaxesTable(ProjectManager *project);

    // Rebuilds the labels from the project. With show-all off a location whose category rates are
    // all zero is left out, whatever its tax on shipping.
    void Update(bool showAll);
    bool ShowsAll() const { return m_showAll; }

    // A cell that holds a rate: not the last row, nor the spacer, nor the last column.
    bool IsRateCell(int row, int col) const;
    bool IsShippingColumn(int col) const { return col == GetNumberCols() - 2; }
    bool IsCategoryColumn(int col) const { return col >= 0 && col < GetNumberCols() - 3; }

    // Sets a rate cell from a rate (the pop-up menu); false for any other cell or an unknown pair.
    bool SetRate(int row, int col, const FixedDecimal &rate);
    // The rate of a cell text: every "," and "." removed, the leading digits read at 4 decimals;
    // no leading digits give 0.
    static FixedDecimal ParseRate(const wxString &text);

    int GetNumberRows() override { return static_cast<int>(m_rows.size()); }
    int GetNumberCols() override { return static_cast<int>(m_cols.size()); }
    int GetNumberRows() const { return static_cast<int>(m_rows.size()); }
    int GetNumberCols() const { return static_cast<int>(m_cols.size()); }
    bool IsEmptyCell(int, int) override { return false; }
    wxString GetValue(int row, int col) override;
    void SetValue(int row, int col, const wxString &text) override;
    // The index of a rate in the project's list (the default combo editor's choice).
    void SetValueAsLong(int row, int col, long index) override;
    void SetValueAsBool(int, int, bool) override {}
    wxString GetRowLabelValue(int row) override;
    wxString GetColLabelValue(int col) override;

private:
    ProjectManager *m_project;
    bool m_showAll = true;
    wxArrayString m_rows;
    wxArrayString m_cols;
};
