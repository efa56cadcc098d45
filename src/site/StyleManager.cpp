/*
 * Records that the theme manager was started; this cannot fail.
 */
#include "site/StyleManager.h"

#include "foundation/ResultCodes.h"

int StyleManager::Init()
{
    m_bInitialized = true;
    return WL_OK;
}
