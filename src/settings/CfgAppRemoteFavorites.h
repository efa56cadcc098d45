#pragma once
// The application's remote favourites (its rows of TRemoteFavorites): a server profile's folder
// under a nickname. The list is read on first use; an empty list is read again each time.
#include "settings/RemoteFavoriteRecord.h"
#include "settings/SettsBase.h"

#include <vector>

class CfgAppRemoteFavorites : public SettsBase
{
public:
    void LoadFromTable();
    std::vector<RemoteFavoriteRecord> GetRemoteFavorites();
    // The first favourite of exactly that name; a record with empty texts and ids -1 when none.
    RemoteFavoriteRecord GetRemoteFavoriteByName(const wxString &name);
    // Updates the favourite named name with the record's values (its name may change), or inserts
    // the record and writes its new id into it. The favourite's id, or -1 when nothing was written.
    int SaveRemoteFavorite(const wxString &name, RemoteFavoriteRecord &record);
    // Removes the application's favourites on that server; false when they could not be deleted.
    bool OnDeleteServer(int idServer);

private:
    void LoadWhenEmpty();

    std::vector<RemoteFavoriteRecord> m_favorites;
};
