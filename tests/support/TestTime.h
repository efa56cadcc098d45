#pragma once
// How long the tests wait. Every ceiling of a wait and every stall a test sets up is multiplied by
// one factor, WL_TEST_TIME_FACTOR (1 unless the environment gives a number above 0), so that a slow
// or busy machine gets longer without a test's own numbers changing.
#include <chrono>

// The factor, read once.
double TestTimeFactor();

// A duration of the tests scaled by the factor.
long ScaledMillis(long millis);
inline std::chrono::milliseconds Scaled(std::chrono::milliseconds wait)
{
    return std::chrono::milliseconds(ScaledMillis(long(wait.count())));
}

// The ceiling of a wait for something that a busy machine delays (a window shown, a key delivered,
// a file written, a server's answer), before the factor: the wait ends as soon as it comes.
constexpr long kEventWaitMillis = 30000;
