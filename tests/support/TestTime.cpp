#include "support/TestTime.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

double TestTimeFactor()
{
    static const double factor = [] {
        const char *text = std::getenv("WL_TEST_TIME_FACTOR");
        if (!text || !*text)
            return 1.0;
        char *end = nullptr;
        const double value = std::strtod(text, &end);
        if (*end == '\0' && std::isfinite(value) && value > 0)
            return value;
        std::fprintf(stderr, "WL_TEST_TIME_FACTOR=%s is not a number above 0: the tests wait as with 1\n", text);
        return 1.0;
    }();
    return factor;
}

long ScaledMillis(long millis)
{
    return std::lround(double(millis) * TestTimeFactor());
}
