#pragma once
// Returns from a traced function with its return trace: WL_RETURN(-14997, "Bad Params").
#include "foundation/TraceLog.h"

#define WL_RETURN(result, message)             \
    do {                                       \
        const int wlResult_ = (result);        \
        WL_TRACE_RETURN(wlResult_, message);   \
        return wlResult_;                      \
    } while (0)
