#include "editors/TaxesTable.h"

#include "core/ProjectManager.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceLog.h"

#include <wx/intl.h>

namespace {
constexpr int kRateDigits = 4;
}

TaxesTable::TaxesTable(ProjectManager *project) : m_project(project) {}

void TaxesTable::Update(bool showAll)
{
    m_showAll = showAll;
    m_rows.clear();
    m_cols.clear();

    // The project keeps "None" last: left out by place, so a store saved in another language shows
    // no column of its own "None".
    const std::vector<wxString> categories = m_project->GetTaxCategories();
    for (size_t i = 0; i + 1 < categories.size(); ++i)
        if (!categories[i].empty())
            m_cols.push_back(categories[i]);
    m_cols.push_back(wxString());
    m_cols.push_back(_("Shipping"));
    m_cols.push_back(_("Add Category"));

    // Asked per pair rather than copying the whole table: with show-all the first rate found
    // decides, otherwise the first one set.
    for (const wxString &location : m_project->GetLocations()) {
        bool listed = false;
        bool anySet = false;
        for (size_t i = 0; i < categories.size() && !anySet && !(listed && showAll); ++i) {
            FixedDecimal rate;
            if (m_project->GetTaxValue(location, categories[i], rate) == WL_OK) {
                listed = true;
                anySet = rate.GetValue() != 0;
            }
        }
        if (!listed) {
            WL_TRACE_WRITE(TS_MESSAGE, "Couldn't find location in the data grid" + location);
            continue;
        }
        if (!location.empty() && (showAll || anySet))
            m_rows.push_back(location);
    }
    m_rows.push_back(_("Add Location"));
}

bool TaxesTable::IsRateCell(int row, int col) const
{
    const int cols = GetNumberCols();
    return row >= 0 && row < GetNumberRows() - 1 && col >= 0 && col < cols - 1 && col != cols - 3;
}

bool TaxesTable::SetRate(int row, int col, const FixedDecimal &rate)
{
    if (!IsRateCell(row, col))
        return false;
    const int rc = IsShippingColumn(col) ? m_project->SetShippingTaxValue(m_rows[row], rate)
                                         : m_project->SetTaxValue(m_rows[row], m_cols[col], rate);
    return rc == WL_OK;
}

FixedDecimal TaxesTable::ParseRate(const wxString &text)
{
    wxString digits = text;
    digits.Replace(",", "");
    digits.Replace(".", "");
    // Leading digits only, as far as a 64-bit count reaches.
    int64_t value = 0;
    size_t i = 0;
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative || (!digits.empty() && digits[0] == '+'))
        i = 1;
    for (; i < digits.size() && wxIsdigit(digits[i]); ++i) {
        const int digit = digits[i] - '0';
        if (value > (INT64_MAX - digit) / 10)
            break;
        value = value * 10 + digit;
    }
    return FixedDecimal(negative ? -value : value, kRateDigits);
}

wxString TaxesTable::GetValue(int row, int col)
{
    if (!IsRateCell(row, col))
        return wxString();
    FixedDecimal rate;
    const int rc = IsShippingColumn(col) ? m_project->GetShippingTaxValue(m_rows[row], rate)
                                         : m_project->GetTaxValue(m_rows[row], m_cols[col], rate);
    return rc < 0 ? wxString() : rate.ToText() + " %";
}

void TaxesTable::SetValue(int row, int col, const wxString &text)
{
    if (!IsRateCell(row, col))
        return;
    const FixedDecimal rate = ParseRate(text);
    // A rate typed in a cell is offered from then on (once: an equal rate stays as it is).
    m_project->AddTaxRate(rate);
    SetRate(row, col, rate);
}

void TaxesTable::SetValueAsLong(int row, int col, long index)
{
    const std::vector<FixedDecimal> rates = m_project->GetTaxRates();
    if (index >= 0 && static_cast<size_t>(index) < rates.size())
        SetRate(row, col, rates[index]);
}

wxString TaxesTable::GetRowLabelValue(int row)
{
    return row >= 0 && row < GetNumberRows() ? m_rows[row] : wxString();
}

wxString TaxesTable::GetColLabelValue(int col)
{
    return col >= 0 && col < GetNumberCols() ? m_cols[col] : wxString();
}
