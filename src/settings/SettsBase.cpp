/*
 * Replaces or frees the held database; setting the same pointer again does not delete it.
 */
#include "settings/SettsBase.h"

#include "settings/SharedSettsDB.h"

SettsBase::~SettsBase()
{
    if (m_ownsDb)
        delete m_db;
}

void SettsBase::SetDatabase(SharedSettsDB *db, bool owns, int appId)
{
    if (m_ownsDb && m_db != db)
        delete m_db;
    m_db = db;
    m_ownsDb = owns;
    m_appId = appId;
}
