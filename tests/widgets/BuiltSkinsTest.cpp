// The skins that the build made into the program's data archive, against the picture table.
#include "SkinClientFake.h"
#include "foundation/DataArchive.h"
#include "widgets/SkinArchive.h"
#include "widgets/SkinManager.h"
#include "widgets/tools/SkinTable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {
// Reads the picture table and starts the manager on the built archive, so each test compares what
// the table promises with what the archive holds.
class BuiltSkinsTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wxString error;
        std::vector<SkinPictureRow> rows;
        ASSERT_TRUE(ReadSkinTable(WL_SKIN_TABLE, rows, error)) << error;
        // Rows with a fixed folder are left out; the tests expect only the others among a skin's
        // own pictures.
        for (const SkinPictureRow &row : rows)
            if (row.fixedFolder.empty())
                m_rows.push_back(row);
        ASSERT_TRUE(m_manager.Init(GetDataArchivePath(), "Default_Pro"));
        for (const SkinPictureRow &row : m_rows)
            m_names.push_back(row.name);
    }

    std::vector<SkinPictureRow> m_rows;
    std::vector<wxString> m_names;
    SkinManager m_manager;
};
}

TEST_F(BuiltSkinsTable, EveryPictureIsInProAndFreeAtItsSize)
{
    SkinArchive *archive = SkinArchive::GetInstance();
    for (const char *skin : {"Default_Pro", "Default_Free"}) {
        std::vector<wxString> listed;
        ASSERT_TRUE(archive->ListSkinImages(skin, listed));
        // Compared as sets, so order does not matter, but a picture missing from the skin and one
        // the table does not know both fail.
        EXPECT_EQ(std::set<wxString>(listed.begin(), listed.end()), std::set<wxString>(m_names.begin(), m_names.end()))
            << skin;
        for (const SkinPictureRow &row : m_rows) {
            wxBitmap picture;
            ASSERT_TRUE(archive->LoadSkinImage(skin, row.name, picture)) << skin << " " << row.name;
            ASSERT_TRUE(picture.IsOk()) << skin << " " << row.name;
            EXPECT_EQ(picture.GetSize(), wxSize(row.width, row.height)) << skin << " " << row.name;
        }
    }
}

TEST_F(BuiltSkinsTable, BasicLacksItsFewAndTakesThemFromTheBase)
{
    std::vector<wxString> listed;
    ASSERT_TRUE(SkinArchive::GetInstance()->ListSkinImages("Default_Basic", listed));
    size_t lacking = 0;
    for (const SkinPictureRow &row : m_rows)
        lacking += row.inBasic ? 0 : 1;
    EXPECT_GE(lacking, 8u);
    // Only the numbers are compared: with 100 rows of which 8 are not in Basic, the skin must list
    // 92 pictures.
    EXPECT_EQ(listed.size() + lacking, m_rows.size());
}

TEST_F(BuiltSkinsTable, TheWholeListRegistersOnEverySkin)
{
    // Each client asks for the full list of names. Basic has fewer pictures of its own, so its
    // registration succeeds only if the lacking ones are found elsewhere.
    SkinClientFake pro(m_names), basic(m_names), free(m_names);
    ASSERT_TRUE(m_manager.RegisterClient(&pro, "Default_Pro"));
    ASSERT_TRUE(m_manager.RegisterClient(&basic, "Default_Basic"));
    ASSERT_TRUE(m_manager.RegisterClient(&free, "Default_Free"));
    wxBitmap splash;
    ASSERT_TRUE(free.GetSkinBitmap("About&SplashImage.png", splash));
    EXPECT_EQ(splash.GetSize(), wxSize(600, 350));
    // Free's drawings are its own: the same picture in another colour.
    wxBitmap proSplash;
    ASSERT_TRUE(pro.GetSkinBitmap("About&SplashImage.png", proSplash));
    const wxImage a = splash.ConvertToImage(), b = proSplash.ConvertToImage();
    // One pixel's red value is enough to tell the two drawings apart; equal values would suggest
    // that Free was handed Pro's picture.
    EXPECT_NE(a.GetRed(20, 20), b.GetRed(20, 20));
    // Applied while all three clients are registered, so the change has to succeed for the ones
    // that started on other skins too.
    ASSERT_TRUE(m_manager.ApplySkin("Default_Free"));
}

TEST_F(BuiltSkinsTable, TheListWindowsBarsAndTilesHaveTheirSizes)
{
    // These sizes are checked against the table, not the pictures. The test of Pro and Free ties
    // the table to the pictures themselves.
    const std::map<wxString, wxSize> expected = {
        {"enabledHeader.png", {1, 38}},       {"enabledHeaderL.png", {6, 38}},   {"highLightedHeaderR.png", {6, 38}},
        {"selectedHeader24.png", {1, 26}},    {"enabledHeader24L.png", {6, 26}}, {"enabledPulldown.png", {11, 11}},
        {"selectedPullRight.png", {11, 11}},  {"AddSubCategory16.png", {16, 16}}, {"UploadItem.png", {16, 16}},
        {"GroupEnabledUpEnabled.png", {20, 20}}, {"GroupHighLightedDownDisabled.png", {20, 20}},
        {"EmptyProduct.png", {139, 182}},     {"ActiveProduct.png", {139, 182}}, {"NoImageNormal.png", {65, 65}},
    };
    // Counts the matches, because a name missing from the table would otherwise go unnoticed: the
    // loop walks the table's rows, not the expected names.
    size_t found = 0;
    for (const SkinPictureRow &row : m_rows) {
        auto size = expected.find(row.name);
        if (size == expected.end())
            continue;
        ++found;
        EXPECT_EQ(wxSize(row.width, row.height), size->second) << row.name;
    }
    EXPECT_EQ(found, expected.size());
}
