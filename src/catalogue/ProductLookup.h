#pragma once
// Inside a traced CProductManager operation: returns WL_NOT_INITIALISED before Init and WL_BAD_PARAMS for an absent
// category or product, else declares record as the stored product.
#include "foundation/TraceReturn.h"

#define WL_FIND_PRODUCT(record, categoryId, productId)          \
    if (!m_bInitialized)                                        \
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");    \
    ProductRecord *record = FindProduct(categoryId, productId); \
    if (!record)                                                \
    WL_RETURN(WL_BAD_PARAMS, "Bad Params")
