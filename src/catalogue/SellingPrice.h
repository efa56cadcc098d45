#pragma once
// The selling price of a product in hundredths, in integer arithmetic. A percentage discount is in
// hundredths of a per cent (1500 is 15.00 %); the reduction retail x discount / 10000 is rounded
// half away from zero to the hundredth. A discount above the price gives 0, never a negative price.
#include <cstdint>

int64_t SellingPrice(int64_t retail, int64_t discount, bool percent);
