/*
 * Compares a table name with the fixed list; SharedSettsDB asks this before it runs a built INSERT
 * or UPDATE.
 */
#include "settings/SettingsTables.h"

namespace SettingsTables {
bool IsKnown(const std::string &table)
{
    for (const char *known : {Applications, GlobalSettings, EncryptedTables, EncryptedFields, ExtraSettings, Windows,
                              Proxies, Servers, LocalFavorites, RemoteFavorites, HybridFavorites, RecentProjects})
        if (table == known)
            return true;
    return false;
}
}
