#pragma once
// The rules of a weight-based shipping method's ranges, without windows. A method holds ascending
// upper bounds in the shop's weight unit; the last one may be -1, an open range. Range k runs from
// bound k-1 plus one unit in its last digit (zero for the first range) up to bound k.
#include "foundation/FixedDecimal.h"

#include <vector>

namespace WeightRangeRules {
// The bound of an open range.
constexpr int64_t kOpen = -1;

// The start of the range after the bound: one unit more in its last digit.
FixedDecimal NextStart(const FixedDecimal &bound);
// The start of every range of the bounds (open bounds included), zero with the digits for the first.
std::vector<FixedDecimal> Starts(const std::vector<FixedDecimal> &bounds, int digits);
// A stored bound in the digit count the unit has now, its amount kept; the open bound gives zero
// (the field then reads "Unlimited").
FixedDecimal ShownBound(const FixedDecimal &stored, int digits);
// Whether typed bounds (0 for an empty field) make ranges: at least one, ascending, and zero only
// in the last one (an open last range).
bool AreValid(const std::vector<FixedDecimal> &typed);
// The ranges to store for valid typed bounds: a last zero becomes the open bound.
std::vector<FixedDecimal> ToRanges(const std::vector<FixedDecimal> &typed, int digits);
// The label of range column k: "0.000 - 5.000 kg", or " > 10.001 kg" for an open range.
wxString ColumnLabel(const std::vector<FixedDecimal> &bounds, size_t k, int digits, const wxString &unit);
}
