#pragma once
// The tables of the shared settings file. Table names end up in SQL text, so they come only from
// this fixed list; values never do (they are bound).
#include <string>

namespace SettingsTables {
inline constexpr char Applications[] = "TApplications";
inline constexpr char GlobalSettings[] = "TGlobalSettings";
inline constexpr char EncryptedTables[] = "TEncryptedTables";
inline constexpr char EncryptedFields[] = "TEncryptedFields";
inline constexpr char ExtraSettings[] = "TExtraSettings";
inline constexpr char Windows[] = "tWindows";
inline constexpr char Proxies[] = "TProxies";
inline constexpr char Servers[] = "TServers";
inline constexpr char LocalFavorites[] = "TLocalFavorites";
inline constexpr char RemoteFavorites[] = "TRemoteFavorites";
inline constexpr char HybridFavorites[] = "THybridFavorites";
inline constexpr char RecentProjects[] = "TRecentProjects";

// Whether the name is one of the above, letter for letter.
bool IsKnown(const std::string &table);
}
