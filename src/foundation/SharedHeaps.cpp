/*
 * Limits and trims the C library's heaps through mallopt and malloc_trim.
 */
#include "foundation/SharedHeaps.h"

#include <malloc.h>

void ShareHeaps()
{
    mallopt(M_ARENA_MAX, kSharedHeaps);
}

void ReturnFreePages()
{
    malloc_trim(0);
}
