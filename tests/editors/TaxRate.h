#pragma once
// A tax rate as the project keeps it: ten-thousandths of a percent.
#include "foundation/FixedDecimal.h"

inline FixedDecimal Rate(int64_t value)
{
    return FixedDecimal(value, 4);
}
