/*
 * Checks how pictures get from a zip archive to the clients of a skin manager. Most tests write a
 * small archive with two skins to a temporary folder and start the manager with "Base" as the
 * fallback; clients then register with a list of names and fetch bitmaps by name. The width of a
 * bitmap tells which skin it came from, and the shared archive's count of entries read tells when
 * it was loaded. Init has to succeed before a client can register, and Done drops the clients and
 * restarts their numbering.
 */
#include "SkinClientFake.h"
#include "foundation/DataArchive.h"
#include "support/TempDir.h"
#include "support/TestZip.h"
#include "widgets/SkinArchive.h"
#include "widgets/SkinClientPictures.h"
#include "widgets/SkinManager.h"

#include <gtest/gtest.h>
#include <wx/image.h>

namespace {
// Encodes a square picture, so that its side alone identifies it.
std::string Encoded(int side, wxBitmapType type)
{
    return EncodedPicture(side, side, type);
}

// The base skin's pictures are 8 pixels wide, Other's 4: a client's picture tells where it came from.
std::string SkinArchiveBytes()
{
    const std::string base = Encoded(8, wxBITMAP_TYPE_PNG), other = Encoded(4, wxBITMAP_TYPE_PNG);
    return MakeTestZip({
        {"Skins/", ""},
        {"Skins/Base/", ""},
        {"Skins/Base/a.png", base},
        {"Skins/Base/b.png", base},
        {"Skins/Base/bad.png", base},
        {"Skins/Base/photo.JpG", Encoded(8, wxBITMAP_TYPE_JPEG)},
        {"Skins/Base/notes.txt", "not a picture"},
        {"Skins/Base/sub/deep.png", base},
        {"Skins/Other/a.png", other},
        {"Skins/Other/bad.png", "these bytes are no PNG"},
        {"StaticImages/a.png", base},
    });
}

// One client's request and its outcome. When registers is false, widths stays empty because no
// picture is fetched.
struct SkinCase
{
    const char *name;
    const char *skin;
    std::vector<wxString> wanted;
    bool registers;
    std::vector<int> widths; // of each wanted picture; 0 for an empty picture
};

class SkinRegistration : public ::testing::TestWithParam<SkinCase>
{
protected:
    // The setup stands here and not in a constructor because the fatal ASSERT macros return from
    // the function, which a constructor does not allow.
    void SetUp() override
    {
        m_archive = m_dir.Write("Wareloom.dat", SkinArchiveBytes());
        ASSERT_TRUE(m_manager.Init(m_archive, "Base"));
    }

    // Members are destroyed in reverse order, so the manager goes before the folder that holds its
    // archive.
    TempDir m_dir;
    wxString m_archive;
    SkinManager m_manager;
};
}

TEST_P(SkinRegistration, ClientGetsItsPicturesOrNothing)
{
    const SkinCase &c = GetParam();
    // This client takes number 0, so the one under test must get 1. That shows numbers being
    // handed out in turn and not just left at their start value.
    SkinClientFake first({"a.png"});
    ASSERT_TRUE(m_manager.RegisterClient(&first, "Base"));
    SkinClientFake client(c.wanted);
    EXPECT_EQ(m_manager.RegisterClient(&client, c.skin), c.registers);
    int number = -1;
    // The id query doubles as a test for being registered: it fails for a client that was turned
    // away.
    EXPECT_EQ(client.GetSkinClientId(number), c.registers);
    if (!c.registers) {
        // The failed registration left its number for the next client.
        SkinClientFake next({"a.png"});
        ASSERT_TRUE(m_manager.RegisterClient(&next, "Base"));
        ASSERT_TRUE(next.GetSkinClientId(number));
        EXPECT_EQ(number, 1);
        return;
    }
    EXPECT_EQ(number, 1);
    // Registering already tells the client once that its pictures have changed.
    EXPECT_EQ(client.changes, 1);
    for (size_t i = 0; i < c.wanted.size(); ++i) {
        wxBitmap picture;
        // The fetch succeeds even for a picture that could not be decoded. Such a bitmap is not
        // valid and has no width to ask for, so it is compared as 0.
        ASSERT_TRUE(client.GetSkinBitmap(c.wanted[i], picture)) << c.wanted[i];
        EXPECT_EQ(picture.IsOk() ? picture.GetWidth() : 0, c.widths[i]) << c.wanted[i];
    }
}

// The fallback depends on whether an entry exists, not on whether it is usable. "b.png" is absent
// from Other and comes from Base with width 8, while Other's undecodable "bad.png" hides the good
// one in Base and gives an empty picture. A name found in neither skin fails the whole
// registration, even if the others exist.
INSTANTIATE_TEST_SUITE_P(
    Archives, SkinRegistration,
    ::testing::Values(
        SkinCase{"OwnPictureFirst", "Other", {"a.png"}, true, {4}},
        SkinCase{"MissingTakenFromTheBase", "Other", {"a.png", "b.png"}, true, {4, 8}},
        SkinCase{"EmptySkinNameIsTheBase", "", {"a.png"}, true, {8}},
        SkinCase{"UnknownSkinServedWhollyFromTheBase", "Nowhere", {"a.png", "b.png"}, true, {8, 8}},
        SkinCase{"MissingInBothFails", "Other", {"a.png", "zzz.png"}, false, {}},
        SkinCase{"NamesKeepTheirCase", "Base", {"A.png"}, false, {}},
        SkinCase{"EmptyListRegisters", "Other", {}, true, {}},
        SkinCase{"JpgInAnyCaseIsJpeg", "Base", {"photo.JpG"}, true, {8}},
        SkinCase{"UndecodableIsEmptyNotTheBase", "Other", {"bad.png"}, true, {0}},
        SkinCase{"UnknownExtensionIsNoPicture", "Base", {"notes.txt"}, false, {}},
        SkinCase{"SubfolderEntriesAreIgnored", "Base", {"deep.png"}, false, {}}),
    [](const ::testing::TestParamInfo<SkinCase> &info) { return std::string(info.param.name); });

TEST_F(SkinRegistration, ApplyingTheBaseSkinReadsNothingAndAnotherIsReadAgain)
{
    SkinClientFake one({"a.png"}), two({"a.png", "b.png"});
    ASSERT_TRUE(m_manager.RegisterClient(&one, "Other"));
    ASSERT_TRUE(m_manager.RegisterClient(&two, "Other"));
    SkinArchive *archive = SkinArchive::GetInstance();
    // The count is kept as a starting point, so the checks below measure what each later step
    // adds.
    const size_t afterRegistering = archive->EntriesRead();

    ASSERT_TRUE(m_manager.ApplySkin("Base"));
    EXPECT_EQ(archive->EntriesRead(), afterRegistering);
    wxString skin;
    // ApplySkin moves clients that are already registered: this one came in with "Other".
    ASSERT_TRUE(m_manager.GetClientSkin(&two, skin));
    EXPECT_EQ(skin, "Base");

    // Other read afresh, even though it was the skin before, and once for both clients.
    ASSERT_TRUE(m_manager.ApplySkin("Other"));
    // One change from registering and one from each of the two ApplySkin calls.
    EXPECT_EQ(one.changes, 3);
    wxBitmap picture;
    ASSERT_TRUE(one.GetSkinBitmap("a.png", picture));
    ASSERT_TRUE(two.GetSkinBitmap("a.png", picture));
    EXPECT_EQ(picture.GetWidth(), 4);
    // Both clients fetched "a.png", yet the archive was read once, so they share the loaded
    // picture.
    EXPECT_EQ(archive->EntriesRead(), afterRegistering + 1);
}

// Start-up shows few of its pictures: each is read when a client first asks for it, and once.
TEST_F(SkinRegistration, APictureIsReadWhenFirstAskedForAndOnlyOnce)
{
    SkinArchive *archive = SkinArchive::GetInstance();
    SkinClientFake one({"a.png", "b.png"}), two({"b.png"});
    ASSERT_TRUE(m_manager.RegisterClient(&one, "Other"));
    ASSERT_TRUE(m_manager.RegisterClient(&two, "Base"));
    // Registering checks that the names exist but reads no picture.
    EXPECT_EQ(archive->EntriesRead(), 0u);
    wxBitmap picture;
    // Other has no "b.png", so the picture comes from Base. The client that uses Base directly
    // then gets it without a second read, and the count stays at 1.
    ASSERT_TRUE(one.GetSkinBitmap("b.png", picture));
    EXPECT_EQ(picture.GetWidth(), 8);
    ASSERT_TRUE(one.GetSkinBitmap("b.png", picture));
    ASSERT_TRUE(two.GetSkinBitmap("b.png", picture));
    EXPECT_EQ(archive->EntriesRead(), 1u);
    // The archive has "a.png", but this client did not list it when registering. The request is
    // refused before anything is read.
    EXPECT_FALSE(two.GetSkinBitmap("a.png", picture));
    EXPECT_EQ(archive->EntriesRead(), 1u);
}

TEST_F(SkinRegistration, NumbersRestartAfterDone)
{
    SkinClientFake one({"a.png"}), two({"a.png"});
    ASSERT_TRUE(m_manager.RegisterClient(&one, ""));
    m_manager.Done();
    wxString skin;
    EXPECT_FALSE(m_manager.GetClientSkin(&one, skin));
    ASSERT_TRUE(m_manager.Init(m_archive, "Base"));
    ASSERT_TRUE(m_manager.RegisterClient(&two, ""));
    int number = -1;
    ASSERT_TRUE(two.GetSkinClientId(number));
    // The earlier client had taken 0. Getting 0 again shows that Done cleared the numbering along
    // with the clients.
    EXPECT_EQ(number, 0);
    EXPECT_FALSE(m_manager.RegisterClient(&two, "")); // registered already
}

TEST_F(SkinRegistration, UnregisteredClientFindsNothing)
{
    SkinClientFake client({"a.png"});
    // A 3 by 3 bitmap goes in so that a failed fetch can be seen to leave the caller's picture as
    // it was.
    wxBitmap picture(3, 3);
    EXPECT_FALSE(client.GetSkinBitmap("a.png", picture));
    EXPECT_EQ(picture.GetWidth(), 3);
    ASSERT_TRUE(m_manager.RegisterClient(&client, ""));
    EXPECT_FALSE(client.GetSkinBitmap("b.png", picture));
    // After ResetSkin even a listed name is no longer found, just as before registering.
    client.ResetSkin();
    EXPECT_FALSE(client.GetSkinBitmap("a.png", picture));
}

TEST(SkinManager, NoArchiveOrNoBaseSkinNoManager)
{
    // One manager goes through both failures, a missing archive and a real archive without the
    // wanted skin. After them it must still refuse clients.
    SkinManager manager;
    EXPECT_FALSE(manager.Init("/nonexistent/Wareloom.dat", "Default_Pro"));
    EXPECT_FALSE(manager.Init(GetDataArchivePath(), "No_Such_Skin"));
    SkinClientFake client({"a.png"});
    EXPECT_FALSE(manager.RegisterClient(&client, ""));
}

// The program's own archive, as the build made it.
class BuiltSkins : public ::testing::Test
{
protected:
    SkinManager m_manager;
};

TEST_F(BuiltSkins, DataArchiveEntriesStillLoadAfterTheManagerEnds)
{
    const wxString archive = GetDataArchivePath();
    wxImage before;
    ASSERT_TRUE(LoadImageFromArchive(archive, "Skins/Default_Pro/info_32.png", wxBITMAP_TYPE_PNG, before));
    // Two full rounds of Init and Done, to show that ending the manager does not close the archive
    // for code that loads entries directly.
    ASSERT_TRUE(m_manager.Init(archive, "Default_Pro"));
    m_manager.Done();
    ASSERT_TRUE(m_manager.Init(archive, "Default_Pro"));
    m_manager.Done();
    wxImage after;
    // Loads a different entry than before, from another skin, so an image kept from the first load
    // could not satisfy the check.
    ASSERT_TRUE(LoadImageFromArchive(archive, "Skins/Default_Basic/alert_32.png", wxBITMAP_TYPE_PNG, after));
    EXPECT_EQ(after.GetWidth(), 32);
}

TEST_F(SkinRegistration, CatalogueTakesItsPicturesFromTheSkinClient)
{
    SkinClientFake client({"a.png", "bad.png"});
    ASSERT_TRUE(m_manager.RegisterClient(&client, "Other"));
    SkinClientPictures adapter(client);
    // Set installs the new source and answers the earlier one, which is kept so it can be put
    // back.
    SkinPictures *old = SkinPictures::Set(&adapter);
    EXPECT_EQ(SkinPictures::Picture("a.png").GetWidth(), 4);
    // Picture returns a bitmap and has no separate failure result. An undecodable picture and a
    // name the client never listed both come back as an invalid bitmap.
    EXPECT_FALSE(SkinPictures::Picture("bad.png").IsOk());
    EXPECT_FALSE(SkinPictures::Picture("b.png").IsOk());
    // The adapter is a local object, so the earlier source must be back in place before the test
    // ends; otherwise the shared pointer would outlive it.
    SkinPictures::Set(old);
}
