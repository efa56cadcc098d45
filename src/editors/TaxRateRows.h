#pragma once
// The rows of the tax rates dialog, each remembering the rate it was filled with, so that OK
// removes exactly the rates whose rows went or were set to zero and hands the rest to the project
// in an order whose positions line up with its list. Nothing reaches the project before OK.
#include "foundation/FixedDecimal.h"

#include <optional>
#include <vector>

class ProjectManager;

class TaxRateRows
{
public:
    struct Row
    {
        std::optional<FixedDecimal> original;
        FixedDecimal value;
    };

    // Every rate of the project's list but the closing zero one; one zero row when there is none.
    void Fill(const std::vector<FixedDecimal> &projectRates);
    void Add(const FixedDecimal &value = FixedDecimal(0, 4));
    void SetValue(size_t row, const FixedDecimal &value);
    // Removes a row; the only row is cleared instead. False when there is no such row.
    bool Remove(size_t row);
    const std::vector<Row> &Rows() const { return m_rows; }

    // The rates OK hands to the project: every row's value but the zero ones, in row order.
    std::vector<FixedDecimal> Rates() const;
    // The rates of the project that OK removes: those of removed rows and of rows set to zero.
    std::vector<FixedDecimal> Removed() const;
    // Removes those rates (their cells fall to zero), then makes the rest the project's list; a
    // rate a row was filled with is replaced by that row's value wherever it is used.
    int Apply(ProjectManager *project) const;

    // Whether two texts are the same: the dialog refuses equal rows, zero rows included.
    static bool HasEqualTexts(const std::vector<wxString> &texts);

private:
    std::vector<Row> m_rows;
    std::vector<FixedDecimal> m_removed;
};
