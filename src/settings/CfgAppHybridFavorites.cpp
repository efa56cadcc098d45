/*
 * Deletes the pairings of one remote favourite with a single bound statement, limited to this
 * application's id.
 */
#include "settings/CfgAppHybridFavorites.h"

#include "settings/SharedSettsDB.h"

#include <string>

bool CfgAppHybridFavorites::OnDeleteRemoteFav(int idRemoteFavorite)
{
    return m_db && m_db->ExecDML("DELETE FROM THybridFavorites WHERE IDApp=? AND IDRemoteFavorite=?",
                                 {std::to_string(m_appId), std::to_string(idRemoteFavorite)});
}
