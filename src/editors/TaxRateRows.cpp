/*
 * Keeps the edited tax rates next to the rates they came from and works out what OK has to do with
 * them. A row set to zero counts as removed: Removed reports its original and Rates leaves it out.
 * Apply must remove first and update second, since the update matches rates by position.
 */
#include "editors/TaxRateRows.h"

#include "core/ProjectManager.h"

namespace {
const FixedDecimal kZeroRate(0, 4);
}

void TaxRateRows::Fill(const std::vector<FixedDecimal> &projectRates)
{
    m_rows.clear();
    m_removed.clear();
    // The closing zero rate is left out: a list of 5, 8 and 0 gives two rows. Writing i + 1 also
    // keeps an empty list from wrapping around.
    for (size_t i = 0; i + 1 < projectRates.size(); ++i)
        m_rows.push_back({projectRates[i], projectRates[i]});
    if (m_rows.empty())
        Add();
}

void TaxRateRows::Add(const FixedDecimal &value)
{
    m_rows.push_back({std::nullopt, value});
}

void TaxRateRows::SetValue(size_t row, const FixedDecimal &value)
{
    if (row < m_rows.size())
        m_rows[row].value = value;
}

bool TaxRateRows::Remove(size_t row)
{
    if (row >= m_rows.size())
        return false;
    if (m_rows.size() == 1) {
        // The original stays in the cleared row, so Removed still reports it.
        m_rows[0].value = kZeroRate;
        return true;
    }
    // A row added in the dialog has no original, so the project has nothing to remove for it.
    if (m_rows[row].original)
        m_removed.push_back(*m_rows[row].original);
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(row));
    return true;
}

std::vector<FixedDecimal> TaxRateRows::Rates() const
{
    std::vector<FixedDecimal> rates;
    for (const Row &row : m_rows)
        if (row.value != kZeroRate)
            rates.push_back(row.value);
    return rates;
}

std::vector<FixedDecimal> TaxRateRows::Removed() const
{
    std::vector<FixedDecimal> removed = m_removed;
    for (const Row &row : m_rows)
        if (row.original && row.value == kZeroRate)
            removed.push_back(*row.original);
    return removed;
}

int TaxRateRows::Apply(ProjectManager *project) const
{
    for (const FixedDecimal &rate : Removed())
        project->RemoveTaxRate(rate);
    // What is left of the project's list are the originals of the kept rows, in row order, and
    // rows made in the dialog come after them: the positions line up.
    return project->UpdateTaxRates(Rates());
}

bool TaxRateRows::HasEqualTexts(const std::vector<wxString> &texts)
{
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (texts[i] == texts[j])
                return true;
    return false;
}
