#include "TableOnFile.h"

#include "settings/CfgAppHybridFavorites.h"
#include "settings/CfgAppRemoteFavorites.h"

#include <gtest/gtest.h>

namespace {
RemoteFavoriteRecord Favorite(const wxString &name, const wxString &folder, int server)
{
    RemoteFavoriteRecord f;
    f.NickName = name;
    f.RemoteFolder = folder;
    f.IDServer = server;
    return f;
}

struct FavoritesFile : TableOnFile<CfgAppRemoteFavorites>
{
    // The template's favourites are no concern of these tests.
    FavoritesFile() { file.Exec("DELETE FROM TRemoteFavorites"); }
};
}

TEST(CfgAppRemoteFavorites, SavedByNameAndReadBack)
{
    FavoritesFile f;
    RemoteFavoriteRecord shop = Favorite(wxString::FromUTF8("L\xC3\xA4" "den"), "/shop/", 3);
    const int id = f.table.SaveRemoteFavorite(shop.NickName, shop);
    ASSERT_GT(id, 0);
    EXPECT_EQ(shop.IDRemoteFavorite, id);

    // Saved under its old name, the favourite takes the record's name, server and folder.
    RemoteFavoriteRecord moved = Favorite("Store", "/store/", 4);
    EXPECT_EQ(f.table.SaveRemoteFavorite(shop.NickName, moved), id);
    EXPECT_EQ(moved.IDRemoteFavorite, -1);
    EXPECT_EQ(f.file.Value("SELECT NickName || RemoteFolder || IDServer || IDApp FROM TRemoteFavorites"),
              "Store/store/45");

    CfgAppRemoteFavorites reread;
    reread.SetDatabase(&f.db, false, 5);
    const RemoteFavoriteRecord found = reread.GetRemoteFavoriteByName("Store");
    EXPECT_EQ(found.IDRemoteFavorite, id);
    EXPECT_EQ(found.RemoteFolder, "/store/");
    EXPECT_EQ(found.IDServer, 4);
    const RemoteFavoriteRecord none = reread.GetRemoteFavoriteByName("store");
    EXPECT_EQ(none.IDRemoteFavorite, -1);
    EXPECT_EQ(none.IDServer, -1);
    EXPECT_TRUE(none.NickName.empty() && none.RemoteFolder.empty());

    // Another name is another favourite.
    RemoteFavoriteRecord second = Favorite(wxString::FromUTF8("L\xC3\xA4" "den"), "/x/", 4);
    EXPECT_GT(f.table.SaveRemoteFavorite(second.NickName, second), id);
    EXPECT_EQ(f.table.GetRemoteFavorites().size(), 2u);
    EXPECT_TRUE(f.db.reports.empty());
}

TEST(CfgAppRemoteFavorites, ServerDeletionRemovesOnlyThisApplicationsFavouritesOfIt)
{
    FavoritesFile f;
    for (const char *name : {"one", "two"}) {
        RemoteFavoriteRecord r = Favorite(name, "/", 3);
        f.table.SaveRemoteFavorite(name, r);
    }
    RemoteFavoriteRecord elsewhere = Favorite("three", "/", 9);
    f.table.SaveRemoteFavorite("three", elsewhere);
    f.file.Exec("INSERT INTO TRemoteFavorites (IDApp, IDServer, RemoteFolder, NickName) VALUES (4, 3, '/', 'theirs')");

    EXPECT_TRUE(f.table.OnDeleteServer(3));
    EXPECT_EQ(f.file.Value("SELECT group_concat(NickName) FROM TRemoteFavorites ORDER BY IDRemoteFavorite"),
              "three,theirs");
    EXPECT_EQ(f.table.GetRemoteFavorites().size(), 1u);
    EXPECT_TRUE(f.table.OnDeleteServer(3)); // none left: nothing to do

    f.file.Exec("INSERT INTO THybridFavorites (IDApp, IDLocalFavorite, IDRemoteFavorite, NickName) VALUES "
                "(5, 1, 20, 'a'), (5, 2, 21, 'b'), (4, 1, 20, 'c')");
    CfgAppHybridFavorites hybrids;
    hybrids.SetDatabase(&f.db, false, 5);
    EXPECT_TRUE(hybrids.OnDeleteRemoteFav(20));
    EXPECT_EQ(f.file.Value("SELECT group_concat(NickName) FROM THybridFavorites ORDER BY IDHybridFavorite"), "b,c");
}

TEST(CfgAppRemoteFavorites, FailedWritesAnswerMinusOneOrFalse)
{
    FavoritesFile f;
    RemoteFavoriteRecord kept = Favorite("kept", "/k/", 3);
    const int id = f.table.SaveRemoteFavorite("kept", kept);
    f.file.Exec("CREATE TRIGGER no_insert BEFORE INSERT ON TRemoteFavorites BEGIN SELECT RAISE(ABORT, 'no'); END;"
                "CREATE TRIGGER no_update BEFORE UPDATE ON TRemoteFavorites BEGIN SELECT RAISE(ABORT, 'no'); END;"
                "CREATE TRIGGER no_delete BEFORE DELETE ON TRemoteFavorites BEGIN SELECT RAISE(ABORT, 'no'); END;"
                "CREATE TRIGGER no_delete_h BEFORE DELETE ON THybridFavorites BEGIN SELECT RAISE(ABORT, 'no'); END;");
    RemoteFavoriteRecord fresh = Favorite("fresh", "/f/", 3);
    EXPECT_EQ(f.table.SaveRemoteFavorite("fresh", fresh), -1);
    EXPECT_EQ(fresh.IDRemoteFavorite, -1);
    RemoteFavoriteRecord changed = Favorite("kept", "/changed/", 3);
    EXPECT_EQ(f.table.SaveRemoteFavorite("kept", changed), -1);
    EXPECT_EQ(f.table.GetRemoteFavoriteByName("kept").RemoteFolder, "/k/");
    EXPECT_EQ(f.table.GetRemoteFavorites().size(), 1u);
    EXPECT_FALSE(f.table.OnDeleteServer(3));
    EXPECT_EQ(f.table.GetRemoteFavoriteByName("kept").IDRemoteFavorite, id);
    f.file.Exec("INSERT INTO THybridFavorites (IDApp, IDLocalFavorite, IDRemoteFavorite, NickName) VALUES (5, 1, 1, 'a')");
    CfgAppHybridFavorites hybrids;
    hybrids.SetDatabase(&f.db, false, 5);
    EXPECT_FALSE(hybrids.OnDeleteRemoteFav(1));
}
