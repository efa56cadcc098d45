#include "catalogue/ProjectChangeCounter.h"

namespace {
// Only the interface thread runs the managers, so no lock is needed.
unsigned long long g_changes = 0;
}

void ProjectChangeCounter::Bump()
{
    ++g_changes;
}

unsigned long long ProjectChangeCounter::Value()
{
    return g_changes;
}
