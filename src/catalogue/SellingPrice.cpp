/*
 * Works in 128 bits so that neither the product nor the difference can overflow.
 */
#include "catalogue/SellingPrice.h"

#include <cstdint>
#include <limits>

int64_t SellingPrice(int64_t retail, int64_t discount, bool percent)
{
    __int128 reduction = discount;
    if (percent) {
        const __int128 scaled = __int128(retail) * discount;
        // Division truncates, so half the divisor is added first: 999 at 1500 gives 1498500, then
        // 150.
        const __int128 half = scaled >= 0 ? 5000 : -5000;
        reduction = (scaled + half) / 10000;
    }
    const __int128 price = __int128(retail) - reduction;
    if (price <= 0)
        return 0;
    if (price > std::numeric_limits<int64_t>::max())
        return std::numeric_limits<int64_t>::max();
    return int64_t(price);
}
