/*
 * Runs the unpacking core inside the test process against packages and registries made by the
 * fixture, and checks result codes, reported folders and the files on disk. The helper Unpack
 * configures a new unpacker and collects its output parameters, so a test compares one returned
 * value. One test looks at a complete installation, a table covers faulty packages and registries,
 * and the version rules are then tried directly without a package. The tables also fix which error
 * wins when more than one thing is wrong.
 */
#include "installer/UnPackerCore.h"

#include "InstallerFixture.h"
#include "installer/UnpackingOutcome.h"
#include "registry/RegistryFile.h"
#include "support/TempDir.h"

#include <wx/filename.h>

namespace {
// What one run of the unpacker returned and wrote to its output parameters.
struct Unpacking
{
    int result;
    wxArrayString packs;
    wxString themesFolder;
    wxString imageFolder;
};

// Each call uses a new UnPackerCore, so nothing is carried over from an earlier run. SetConfig
// comes first because it supplies the key names under which the registry is searched. The list
// called other is required by the signature but not passed on to the tests.
Unpacking Unpack(const wxString &package)
{
    UnPackerCore unpacker;
    unpacker.SetConfig("Wareloom", "Wareloom Themes", "Wareloom Themes", "Wareloom");
    Unpacking done;
    wxArrayString other;
    done.result = unpacker.Unpack(package, done.packs, other, done.themesFolder, done.imageFolder);
    return done;
}

// The section header of the themes key. Tests append value lines to it, and a registry text
// without this line has no themes key.
std::string ThemesKeyLine()
{
    return "[" + MakerKey(WareloomThemesSubKey).utf8_string() + "]\n";
}
}

class UnPackerCoreTest : public InstallerFixture
{
};

TEST_F(UnPackerCoreTest, InstallsThemesAndImageFilesOfTheUsualPackage)
{
    const Unpacking done = Unpack(Package(PackDescriptor(UsualPack())));
    ASSERT_EQ(done.result, UnpackedWithImageFiles);
    // Copied into a vector so that both contents and order are compared; the order is that of the
    // themes in the descriptor.
    EXPECT_EQ(std::vector<wxString>(done.packs.begin(), done.packs.end()),
              (std::vector<wxString>{"Pro - Blue", "Dark Blue"}));
    EXPECT_EQ(done.themesFolder, themes);
    EXPECT_EQ(done.imageFolder, imageFolder);
    // The theme's archive folder is dropped and the rest of the path is kept: "themes/Blue/Pro
    // Themes - 1024px/Autumn/Blue.wlt" ends as "/Pro Themes - 1024px/Autumn/Blue.wlt". Both themes
    // therefore meet in one "Autumn" folder. Blue.wlt is packed with 0755 and must arrive without
    // its execute bits.
    EXPECT_EQ(Snapshot(themes), (std::map<std::string, std::string>{
                                    {"/Pro Themes - 1024px/", " 0755"},
                                    {"/Pro Themes - 1024px/Autumn/", " 0755"},
                                    {"/Pro Themes - 1024px/Autumn/Blue.wlt", "blue theme 0644"},
                                    {"/Pro Themes - 1024px/Autumn/Dark Blue.wlt", "dark blue theme 0644"},
                                    {"/Pro Themes - 1024px/Autumn/preview/", " 0755"},
                                    {"/Pro Themes - 1024px/Autumn/preview/dark.png", "picture 0644"}}));
    // Here "pxf/" is dropped and the subfolder "more" is kept. The stricter mode 0600 of bark.pxf
    // must survive and not be widened to 0644.
    EXPECT_EQ(Snapshot(imageFolder), (std::map<std::string, std::string>{{"/leaves.pxf", "leaves 0644"},
                                                                         {"/more/", " 0755"},
                                                                         {"/more/bark.pxf", "bark 0600"}}));
}

// One table of what a package or the registry gets wrong and the result it gives.
struct ResultCase
{
    const char *name;
    std::string descriptor;  // empty: the package has no descriptor
    std::string registry;    // empty: the usual registry
    int result;
    // The status the program would exit with, which is 0 for both kinds of success.
    int exitStatus;
};

// InstallerFixture is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UnpackResults : public InstallerFixture, public ::testing::WithParamInterface<ResultCase>
{
};

TEST_P(UnpackResults, GiveTheirCode)
{
    const ResultCase &c = GetParam();
    // The constructor has already written the usual registry, so an empty field leaves that one in
    // place.
    if (!c.registry.empty())
        Registry(c.registry);
    // Package would always add a descriptor, so the archive without one is written directly.
    const wxString package = c.descriptor.empty() ? folders.Root().Write("package.wlp", MakeTestZip(UsualEntries()))
                                                  : Package(c.descriptor);
    // Taken after the registry and the package are written, so both belong to the state that must
    // not change. It covers the whole temporary root, including home, data and configuration.
    const auto before = Snapshot(folders.Root().Path());
    EXPECT_EQ(Unpack(package).result, c.result);
    EXPECT_EQ(ExitStatusOf(c.result), c.exitStatus);
    // Failures are negative codes. For them even a partial installation, such as a first theme
    // unpacked before a second one failed, would show up as a difference.
    if (c.result < 0) {
        EXPECT_EQ(Snapshot(folders.Root().Path()), before) << "a failed package changes nothing";
    }
}

// One theme without a prefix, for cases that need a valid theme but no image files.
const std::string Themes = "<theme><name>Blue</name><theme_folder>themes/Blue</theme_folder></theme>";
// Only the bounds; package_version is left out so that each case can set or omit it.
const std::string Versions = "<appversion_major>3.5</appversion_major><appversion_minor>3.9</appversion_minor>";

// Several rows settle precedence. "NoThemesKey" also lacks a version, yet the missing key is
// reported; "NoVersionKey" has the key but no version in it, and the program version is refused.
// In "ThemeFolderWithoutEntries" two good themes precede the bad one, and still nothing may be
// installed. The same holds for a bad image folder after a good theme. A folder given as "." or
// left empty must not select the whole archive. A package with no themes at all still counts as
// unpacked.
INSTANTIATE_TEST_SUITE_P(
    Packages, UnpackResults,
    ::testing::Values(
        ResultCase{"NoDescriptor", "", "", UnpackArchiveInvalid, 27},
        ResultCase{"NotXml", "not xml at all", "", UnpackDescriptorInvalid, 26},
        ResultCase{"RootNotRoot", "<pack><x/></pack>", "", UnpackDescriptorInvalid, 26},
        ResultCase{"RootWithoutChildren", "<root/>", "", UnpackDescriptorInvalid, 26},
        ResultCase{"FirstChildNotPack", "<root><theme/><pack/></root>", "", UnpackDescriptorInvalid, 26},
        ResultCase{"InstalledAboveTheBounds",
                   PackDescriptor("<appversion_major>3.5</appversion_major><appversion_minor>3.8</appversion_minor>"
                                  "<package_version>1.0</package_version>" + Themes),
                   "", UnpackProgramVersionRefused, 25},
        ResultCase{"NoVersionKey", PackDescriptor(UsualPack()),
                   "[" + MakerKey("Other").utf8_string() + "]\nVersion=3.9\n" + ThemesKeyLine() + "ThemesPath=/\n",
                   UnpackProgramVersionRefused, 25},
        ResultCase{"PackageVersion101", PackDescriptor(Versions + "<package_version>1.01</package_version>" + Themes),
                   "", UnpackPackageVersionRefused, 24},
        ResultCase{"PackageVersionAbsent", PackDescriptor(Versions + Themes), "", UnpackPackageVersionRefused, 24},
        ResultCase{"PackageVersionEmpty", PackDescriptor(Versions + "<package_version/>" + Themes), "",
                   UnpackPackageVersionRefused, 24},
        ResultCase{"PackageVersion100", PackDescriptor(Versions + "<package_version>1.00</package_version>" + Themes),
                   "", Unpacked, 0},
        ResultCase{"NoThemesKey", PackDescriptor(UsualPack()), "[" + MakerKey("Other").utf8_string() + "]\n",
                   UnpackThemesKeyMissing, 29},
        ResultCase{"NoThemesPathValue", PackDescriptor(UsualPack()), ThemesKeyLine() + "Version=3.9\n",
                   UnpackThemesFolderMissing, 28},
        ResultCase{"NoSuchThemesFolder", PackDescriptor(UsualPack()),
                   ThemesKeyLine() + "ThemesPath=/no/such/folder\nVersion=3.9\n", UnpackThemesFolderMissing, 28},
        ResultCase{"ImageFiles", PackDescriptor(UsualPack()), "", UnpackedWithImageFiles, 0},
        ResultCase{"NoImageFiles", PackDescriptor(Versions + "<package_version>1</package_version>" + Themes), "",
                   Unpacked, 0},
        ResultCase{"NothingToInstall", PackDescriptor(Versions + "<package_version>1</package_version>"), "",
                   Unpacked, 0},
        ResultCase{"ThemeFolderWithoutEntries",
                   PackDescriptor(UsualPack("<theme><name>Gone</name><theme_folder>themes/Gone</theme_folder></theme>")),
                   "", UnpackArchiveInvalid, 27},
        ResultCase{"ImageFolderWithoutEntries",
                   PackDescriptor(Versions + "<package_version>1</package_version><packname>P</packname>"
                                  "<appname>A</appname><output_pxf_folder>nothing</output_pxf_folder>" + Themes),
                   "", UnpackImageFilesFailed, 30},
        ResultCase{"ThemeFolderDot",
                   PackDescriptor(UsualPack("<theme><name>All</name><theme_folder>.</theme_folder></theme>")), "",
                   UnpackArchiveInvalid, 27},
        ResultCase{"ThemeFolderEmpty",
                   PackDescriptor(UsualPack("<theme><name>All</name><theme_folder/></theme>")), "",
                   UnpackArchiveInvalid, 27},
        ResultCase{"ImageFolderDot",
                   PackDescriptor(Versions + "<package_version>1</package_version><packname>P</packname>"
                                  "<appname>A</appname><output_pxf_folder>.</output_pxf_folder>" + Themes),
                   "", UnpackImageFilesFailed, 30}),
    [](const ::testing::TestParamInfo<ResultCase> &info) { return std::string(info.param.name); });

// Installed versions against the bounds 3.5 to 3.9, compared by major and minor version.
struct VersionCase
{
    const char *name;
    const char *installed;  // nullptr: the key holds no "Version"
    const char *lowest;
    const char *highest;
    // Whether the installed version lies within both bounds, which are inclusive.
    bool fits;
};

class InstalledVersions : public InstallerFixture, public ::testing::WithParamInterface<VersionCase>
{
};

TEST_P(InstalledVersions, FitTheBounds)
{
    const VersionCase &c = GetParam();
    // With nullptr the key itself still exists and only its "Version" line is absent.
    Registry(ThemesKeyLine() + (c.installed ? std::string("Version=") + c.installed + "\n" : ""));
    UnPackerCore unpacker;
    // The first value is arbitrary here; the version check is expected to work from the key names.
    unpacker.SetConfig("x", "Wareloom Themes", "Wareloom Themes", "Wareloom");
    EXPECT_EQ(unpacker.CheckApplicationVersion(c.lowest, c.highest), c.fits);
}

// Parts are compared as whole numbers, so 3.10 is above 3.9 although it would be smaller as a
// decimal. Anything after the minor version is ignored: 3.9.4296 fits an upper bound of 3.9, and
// 3.5 fits a lower bound of 3.5.2. A missing version or bound behaves like 0. So 3.9 is above an
// empty highest bound, and an absent installed version fits from "" to 3.9 but not from 3.5.
INSTANTIATE_TEST_SUITE_P(
    Bounds, InstalledVersions,
    ::testing::Values(VersionCase{"Highest", "3.9", "3.5", "3.9", true},
                      VersionCase{"InstalledBuild", "3.9.4296", "3.5", "3.9", true},
                      VersionCase{"Lowest", "3.5", "3.5", "3.9", true},
                      VersionCase{"MinorTen", "3.10", "3.5", "3.9", false},
                      VersionCase{"BelowLowest", "3.4", "3.5", "3.9", false},
                      VersionCase{"BoundWithBuild", "3.5", "3.5.2", "3.9", true},
                      VersionCase{"BoundsWithZeroBuilds", "3.9.4296", "3.5.0", "3.9.0", true},
                      VersionCase{"NoHighestBound", "3.9", "3.5", "", false},
                      VersionCase{"NoBounds", "0", "", "", true},
                      VersionCase{"NoInstalledVersion", nullptr, "", "3.9", true},
                      VersionCase{"NoInstalledVersionAboveLowest", nullptr, "3.5", "3.9", false}),
    [](const ::testing::TestParamInfo<VersionCase> &info) { return std::string(info.param.name); });

// Text is first turned into a number and then judged, so different spellings of one are equal and
// text after the number, as in "1.0 final", does no harm. Empty text and "one" must not pass as a
// supported version, and 1.01 must not be rounded to 1.
TEST(PackageVersion, OnlyOnePointZeroIsSupported)
{
    for (const char *text : {"1", "1.0", "1.00", "1.0 final"})
        EXPECT_TRUE(UnPackerCore::IsSupportedPackageVersion(UnPackerCore::PackageVersionNumber(text))) << text;
    for (const char *text : {"1.01", "0.00", "", "one", "2"})
        EXPECT_FALSE(UnPackerCore::IsSupportedPackageVersion(UnPackerCore::PackageVersionNumber(text))) << text;
}
