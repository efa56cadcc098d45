/*
 * Checks how text files in the data folder's "locations" folder become named lists of places. Each
 * parameterized case writes its files to a temporary folder, points the manager there before Init,
 * and compares the resulting lists with the expected ones. The last test sets no data folder and
 * checks the lists found by default. Both delete the shared manager when done with it.
 */
#include "core/ProjectManager.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Definitions = ProjectManager::LocationDefinitions;

struct LocationFolder
{
    // Becomes the test name's suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char *name;
    std::vector<std::pair<const char *, std::string>> files; // name in "locations", bytes
    Definitions expected;
};

class LocationFiles : public ::testing::TestWithParam<LocationFolder>
{
protected:
    void TearDown() override { delete ProjectManager::GetInstance(); }
    TempDir dir;
};

TEST_P(LocationFiles, EachTextFileIsOneListNamedAfterIt)
{
    // Made explicitly because the EmptyFolder case writes no file that could bring the folder into
    // being.
    wxMkdir(dir.File("locations"));
    for (const auto &[name, bytes] : GetParam().files)
        dir.Write(wxString("locations/") + name, bytes);
    ProjectManager *project = ProjectManager::GetInstance();
    project->SetDataFolder(dir.Path() + "/");
    ASSERT_EQ(project->Init(), 0);
    EXPECT_EQ(project->GetAvailableLocations(), GetParam().expected);
}

// An underscore in a file name becomes a space in the list's name. The UTF-16 bytes need their
// explicit length, 2 for the mark and 8 for four characters, since the literal would otherwise end
// at its first zero byte.
INSTANTIATE_TEST_SUITE_P(
    Project, LocationFiles,
    ::testing::Values(
        LocationFolder{"EmptyFolder", {}, {}},
        LocationFolder{"LinesTrimmedBlankOnesKept",
                       {{"US_States.txt", "  Ohio \r\n\r\nTexas"}},
                       {{"US States", {"Ohio", "", "Texas"}}}},
        LocationFolder{"AnyLineEnd", {{"A.txt", "x\ry\nz\r\n"}}, {{"A", {"x", "y", "z"}}}},
        LocationFolder{"OnlyLowerCaseTxt",
                       {{"Upper.TXT", "x"}, {"Other.csv", "x"}, {".Hidden.txt", "x"}, {"Sub/In.txt", "x"}},
                       {}},
        LocationFolder{"EmptyFileAddsNothing", {{"Nothing.txt", ""}}, {}},
        LocationFolder{"ByteOrderMarks",
                       {{"Eight.txt", "\xEF\xBB\xBF" "M\xC3\xBCnchen"},
                        {"Sixteen.txt", std::string("\xFF\xFE" "K\0\xF6\0l\0n\0", 10)}},
                       {{"Eight", {wxString::FromUTF8("M\xC3\xBCnchen")}}, {"Sixteen", {wxString::FromUTF8("K\xC3\xB6ln")}}}},
        LocationFolder{"NotUtf8ReadsAsLatin1", {{"L.txt", "Z\xFCrich"}}, {{"L", {wxString::FromUTF8("Z\xC3\xBCrich")}}}}),
    [](const ::testing::TestParamInfo<LocationFolder> &info) { return info.param.name; });

TEST(LocationFilesShipped, CountriesAndTheStatesOfTwoCountries)
{
    ProjectManager *project = ProjectManager::GetInstance();
    ASSERT_EQ(project->Init(), 0);
    const Definitions lists = project->GetAvailableLocations();
    // The lists are a copy, so they outlive the manager.
    delete project;
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists.at("United States").size(), 51u);
    EXPECT_EQ(lists.at("Canada").size(), 13u);
    EXPECT_GT(lists.at("Countries").size(), 190u);
    for (const auto &[name, locations] : lists)
        for (const wxString &location : locations)
            EXPECT_FALSE(location.empty() || location.Contains("\"")) << name;
}

} // namespace
