/*
 * Turns a list of upper bounds into range starts, labels and the list to store. It works on the
 * integer count behind each FixedDecimal, so bounds compared with each other must share one digit
 * count. Typed bounds pass AreValid first, then ToRanges.
 */
#include "editors/WeightRangeRules.h"

namespace WeightRangeRules {
FixedDecimal NextStart(const FixedDecimal &bound)
{
    return FixedDecimal(bound.GetValue() + 1, bound.GetDecimals());
}

std::vector<FixedDecimal> Starts(const std::vector<FixedDecimal> &bounds, int digits)
{
    std::vector<FixedDecimal> starts;
    FixedDecimal start(0, digits);
    for (const FixedDecimal &bound : bounds) {
        starts.push_back(start);
        // The start after the last bound is computed but not stored, so an open -1 is harmless
        // there: 5.000, 10.000, -1 give 0.000, 5.001, 10.001.
        start = NextStart(bound);
    }
    return starts;
}

FixedDecimal ShownBound(const FixedDecimal &stored, int digits)
{
    if (stored.GetValue() <= 0)
        return FixedDecimal(0, digits);
    FixedDecimal shown = stored;
    // A false result alone does not count as failure; the digits must also still differ.
    if (!shown.SetDecimals(digits) && shown.GetDecimals() != digits)
        return FixedDecimal(0, digits);
    return shown;
}

bool AreValid(const std::vector<FixedDecimal> &typed)
{
    const size_t n = typed.size();
    for (size_t i = 0; i < n; ++i) {
        const int64_t value = typed[i].GetValue();
        const bool last = i + 1 == n;
        if (value == 0 && !last)
            return false;
        // A last zero escapes the ascending test: 5000, 10000, 0 passes; 5000, 5000 does not.
        if (i > 0 && value <= typed[i - 1].GetValue() && !(last && value == 0))
            return false;
    }
    return n > 0;
}

std::vector<FixedDecimal> ToRanges(const std::vector<FixedDecimal> &typed, int digits)
{
    std::vector<FixedDecimal> ranges = typed;
    if (!ranges.empty() && ranges.back().GetValue() == 0)
        ranges.back() = FixedDecimal(kOpen, digits);
    return ranges;
}

wxString ColumnLabel(const std::vector<FixedDecimal> &bounds, size_t k, int digits, const wxString &unit)
{
    const FixedDecimal start = k == 0 ? FixedDecimal(0, digits) : NextStart(bounds[k - 1]);
    const wxString bound = bounds[k].ToText();
    if (bound.StartsWith("-"))
        return " > " + start.ToText() + " " + unit;
    return start.ToText() + " - " + bound + " " + unit;
}
}
