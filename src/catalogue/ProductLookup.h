#pragma once
// Inside a traced CProductManager operation: returns -14998 before Init and -14997 for an absent
// category or product, else declares record as the stored product.
#include "foundation/TraceReturn.h"

#define WL_FIND_PRODUCT(record, categoryId, productId)          \
    if (!m_bInitialized)                                        \
        WL_RETURN(-14998, "The Object is not initialized");    \
    ProductRecord *record = FindProduct(categoryId, productId); \
    if (!record)                                                \
    WL_RETURN(-14997, "Bad Params")
