#include "site/StoreClock.h"

namespace {
// Set and read on the interface thread only, as every run is.
wxDateTime g_fixed;
} // namespace

namespace StoreClock {

wxDateTime Now()
{
    return g_fixed.IsValid() ? g_fixed : wxDateTime::Now();
}

void Fix(const wxDateTime &when)
{
    g_fixed = when;
}

} // namespace StoreClock
