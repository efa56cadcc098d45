#pragma once
// Returns from a traced function with its return trace: WL_RETURN(WL_BAD_PARAMS, "Bad Params").
#include "foundation/TraceLog.h"

#define WL_RETURN(result, message)             \
    do {                                       \
        const int wlResult_ = (result);        \
        WL_TRACE_RETURN(wlResult_, message);   \
        return wlResult_;                      \
    } while (0)

// A result and its trace message, from a helper whose caller returns it under its own name:
// WL_RETURN(outcome.code, outcome.message).
struct TraceOutcome
{
    int code;
    const char *message;
};
