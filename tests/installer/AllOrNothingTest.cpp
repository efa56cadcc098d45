// A package that fails leaves the themes folder and the documents folder as they were: names,
// bytes and modes, with nothing staged left behind; a hostile one is refused before anything is
// made.
#include "installer/UnPackerCore.h"

#include "InstallerFixture.h"
#include "installer/UnpackingOutcome.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <wx/filename.h>

#include <sys/stat.h>

namespace {
// Runs one installation with a new unpacker and passes on the result code only; tests that need
// the folders or the system's reason make their own unpacker.
int Unpack(const wxString &package)
{
    UnPackerCore unpacker;
    unpacker.SetConfig("Wareloom", "Wareloom Themes", "Wareloom Themes", "Wareloom");
    wxArrayString packs, other;
    wxString themesFolder, imageFolder;
    return unpacker.Unpack(package, packs, other, themesFolder, imageFolder);
}

// Takes the list by value, so the caller's entries stay as they were and calls can be nested to
// add several.
std::vector<TestZipEntry> With(std::vector<TestZipEntry> entries, const TestZipEntry &last)
{
    entries.push_back(last);
    return entries;
}

// Placed at the end by With, this entry is reached after good entries of other folders, so
// anything those had already put in place would show.
TestZipEntry Damaged()
{
    TestZipEntry damaged{"themes/DarkBlue/Pro Themes - 1024px/Autumn/zz.css", std::string(4000, 'c')};
    damaged.damaged = true;
    return damaged;
}
}

class AllOrNothing : public InstallerFixture
{
protected:
    AllOrNothing()
    {
        // An older copy of the pack, and image files of another pack.
        folders.Root().Write("data/Wareloom/Themes/Pro Themes - 1024px/Autumn/Blue.wlt", "old blue");
        // These paths lie below the folder that the fixture calls themes, which the chmod and the
        // snapshots use. The mode 0640 differs from the 0644 of a newly installed file, so a
        // replaced Blue.wlt is noticed by its mode as well.
        folders.Root().Write("data/Wareloom/Themes/Pro Themes - 1024px/Autumn/Dark Blue.wlt", "old dark blue");
        folders.Root().Write("data/Wareloom/Themes/Basic Themes - 800px/Plain.wlt", "plain");
        ::chmod((themes + "/Pro Themes - 1024px/Autumn/Blue.wlt").fn_str(), 0640);
    }

    // The package is an argument and so is already written when the first snapshots are taken; it
    // cannot appear as a difference.
    void ExpectUnchanged(const wxString &package, int result)
    {
        const auto themesBefore = Snapshot(themes), homeBefore = Snapshot(home);
        EXPECT_EQ(Unpack(package), result);
        EXPECT_EQ(Snapshot(themes), themesBefore);
        EXPECT_EQ(Snapshot(home), homeBefore);
    }
};

TEST_F(AllOrNothing, DamagedEntryInTheLastThemeFolder)
{
    ExpectUnchanged(Package(PackDescriptor(UsualPack()), With(UsualEntries(), Damaged())), UnpackArchiveInvalid);
}

TEST_F(AllOrNothing, ImageFolderThatCannotBeMade)
{
    // Write wants a path relative to the root, so the home prefix is cut from documents and
    // "home/" put in its place. The file then occupies a name that the image folder's path needs
    // as a folder.
    folders.Root().Write("home/" + documents.Mid(home.length() + 1) + "/Vantorell Software", "a file");
    ExpectUnchanged(Package(PackDescriptor(UsualPack())), UnpackImageFilesFailed);
}

TEST_F(AllOrNothing, SucceedsOverTheOlderCopy)
{
    // Taken before the installation to prove afterwards that the pack the package does not contain
    // kept both bytes and mode.
    const auto before = Snapshot(themes);
    ASSERT_EQ(Unpack(Package(PackDescriptor(UsualPack()))), UnpackedWithImageFiles);
    const auto after = Snapshot(themes);
    // A snapshot value is the file's bytes followed by its mode. The old copy had 0640, so 0644
    // shows that the mode comes from the installation and not from the replaced file.
    EXPECT_EQ(after.at("/Pro Themes - 1024px/Autumn/Blue.wlt"), "blue theme 0644");
    EXPECT_EQ(after.at("/Basic Themes - 800px/Plain.wlt"), before.at("/Basic Themes - 800px/Plain.wlt"));
    EXPECT_EQ(after.size(), 8u) << "nothing staged is left";
}

// A package that cannot be written where it goes: the result keeps its code (and so the exit
// status), and the dialog blames the folder with what the system said, not the package, so that
// no one downloads the package again for a full disk.
struct WriteFailure
{
    const char *name;
    TestZipEntry extra;
    bool blueIsAFolder;    // a folder stands where the theme "Blue" must be written
    rlim_t fileSizeLimit;  // a disk that fills up past this many bytes a file
    int result;
    const char *caption;
    const char *text;      // the system's reason, or the whole text of a damaged package
};

// The folder's path differs from run to run, so the test puts %FOLDER% into the actual message;
// %REASON% is filled in from the case.
const char *const kNotWritten = "The package is fine, but its files could not be written into this folder:\n"
                                "%FOLDER%\n%REASON%\n\nMake sure that the folder can be written and that its disk "
                                "has free space, then install the package again.";

class WriteFailures : public AllOrNothing, public ::testing::WithParamInterface<WriteFailure>
{
};

TEST_P(WriteFailures, BlameTheFolderWithTheSystemsReason)
{
    const WriteFailure &c = GetParam();
    // The fixture has written Blue.wlt as a file, so it must go before a folder can take its name.
    // This happens before the snapshot, which therefore includes the folder.
    if (c.blueIsAFolder) {
        const wxString blue = themes + "/Pro Themes - 1024px/Autumn/Blue.wlt";
        ASSERT_EQ(::unlink(blue.fn_str()), 0);
        ASSERT_TRUE(wxFileName::Mkdir(blue, 0700));
    }
    // Written before the size limit applies, since the limit is meant for the installed files and
    // not for the package.
    const wxString package = Package(PackDescriptor(UsualPack()), With(UsualEntries(), c.extra));
    const auto themesBefore = Snapshot(themes), homeBefore = Snapshot(home);
    UnPackerCore unpacker;
    unpacker.SetConfig("Wareloom", "Wareloom Themes", "Wareloom Themes", "Wareloom");
    wxArrayString packs, other;
    wxString themesFolder, images, systemError;
    {
        // The inner block ends the limit before the snapshots and messages are checked.
        FileSizeLimit limit(c.fileSizeLimit);
        EXPECT_EQ(unpacker.Unpack(package, packs, other, themesFolder, images, &systemError), c.result);
    }
    EXPECT_EQ(Snapshot(themes), themesBefore);
    EXPECT_EQ(Snapshot(home), homeBefore);
    const ResultMessage message = DescribeResult(c.result, packs, themesFolder, images, "Wareloom", systemError);
    wxString text = message.text;
    // The code for failed image files goes with the image folder, the other one with the themes
    // folder; a wrong folder in the message leaves its path unreplaced and the comparison fails.
    text.Replace(c.result == UnpackImageFilesFailed ? images : themesFolder, "%FOLDER%");
    EXPECT_EQ(message.caption, c.caption);
    // A damaged package has its whole message in the case. It contains no %REASON%, so the
    // replacement below leaves it alone.
    wxString expected = c.caption == wxString("Invalid Archive File") ? wxString(c.text) : wxString(kNotWritten);
    expected.Replace("%REASON%", c.text);
    EXPECT_EQ(text, expected);
    // The exit status is the negated result code.
    EXPECT_EQ(ExitStatusOf(c.result), -c.result);
}

// The files of 8000 bytes exceed the limit of 4096, one among the themes and one among the images.
// The first, third and last cases share a result code, so only the system's reason can tell an
// unwritable folder from a damaged package.
INSTANTIATE_TEST_SUITE_P(
    Packages, WriteFailures,
    ::testing::Values(
        WriteFailure{"FullDiskInAThemeFolder", {"themes/DarkBlue/Pro Themes - 1024px/Autumn/big.css", std::string(8000, 'c')},
                     false, 4096, UnpackArchiveInvalid, "Themes Folder Not Writable", "File too large"},
        WriteFailure{"FullDiskInTheImageFolder", {"pxf/big.pxf", std::string(8000, 'p')}, false, 4096,
                     UnpackImageFilesFailed, "PXF Folder Not Writable", "File too large"},
        WriteFailure{"FolderWhereAThemeGoes", {"themes/Blue/more.css", "x"}, true, RLIM_INFINITY, UnpackArchiveInvalid,
                     "Themes Folder Not Writable", "Is a directory"},
        WriteFailure{"DamagedEntryHasNoSystemReason", Damaged(), false, RLIM_INFINITY, UnpackArchiveInvalid,
                     "Invalid Archive File",
                     "An error occurred while extracting files from this package. Please re-download the package and "
                     "try again."}),
    [](const ::testing::TestParamInfo<WriteFailure> &info) { return std::string(info.param.name); });

// The descriptor is normally the descriptor's full text; the words "claims 2 GiB" are a marker
// that the entries bring their own.
struct HostileCase
{
    const char *name;
    std::string descriptor;
    std::vector<TestZipEntry> entries;
    int result;
};

class HostilePackages : public InstallerFixture, public ::testing::WithParamInterface<HostileCase>
{
};

TEST_P(HostilePackages, AreRefusedBeforeAnythingIsMade)
{
    const HostileCase &c = GetParam();
    std::vector<TestZipEntry> entries = c.entries;
    // Without this check the marker text would be packed as a second descriptor.vtd. In the other
    // cases the descriptor goes first.
    if (c.descriptor != "claims 2 GiB")
        entries.insert(entries.begin(), TestZipEntry{"descriptor.vtd", c.descriptor});
    const wxString package = folders.Root().Write("package.wlp", MakeTestZip(entries));
    const auto themesBefore = Snapshot(themes), homeBefore = Snapshot(home);
    EXPECT_EQ(Unpack(package), c.result);
    EXPECT_EQ(Snapshot(themes), themesBefore);
    EXPECT_EQ(Snapshot(home), homeBefore);
}

namespace {
// A package that is in order except for its last entry, so a refusal can only be due to that
// entry.
HostileCase Entry(const char *name, const TestZipEntry &entry)
{
    return {name, PackDescriptor(UsualPack()), With(UsualEntries(), entry), UnpackArchiveInvalid};
}

TestZipEntry Link()
{
    return {"themes/Blue/link", "/etc", 0777, true};
}

// With 1100 blocks of 1 MiB it passes the limit of 1024 MiB named in the refusal message. A
// declared size of 1000 hides this from a check of the stated size, so the bytes must be counted
// as they unpack.
TestZipEntry Bomb(int64_t declared)
{
    TestZipEntry bomb{"themes/Blue/bomb.css", std::string(1 << 20, '\0')};
    bomb.repeat = 1100;  // 1.07 GiB from about a megabyte
    bomb.declaredSize = declared;
    return bomb;
}

TestZipEntry GreatDescriptor()
{
    TestZipEntry descriptor{"descriptor.vtd", PackDescriptor(UsualPack())};
    // The shift is done in 64 bits because 2 << 30 is 2147483648, one more than a 32-bit int can
    // hold.
    descriptor.declaredSize = int64_t(2) << 30;
    return descriptor;
}

// Both names go into the XML unescaped, so they must not contain markup characters such as < or &.
std::string Names(const std::string &pack, const std::string &app)
{
    return PackDescriptor("<appversion_major>3.5</appversion_major><appversion_minor>3.9</appversion_minor>"
                          "<package_version>1.0</package_version><packname>" + pack + "</packname><appname>" + app
                          + "</appname><output_pxf_folder>pxf</output_pxf_folder>");
}
}

// "Blue/../../x" goes one level down and two up, "themes/Blue/../../../x" two down and three up,
// so each ends above the root. The two cases with bad names have ordinary entries and expect the
// code for image files, not the one for an invalid archive.
INSTANTIATE_TEST_SUITE_P(
    Packages, HostilePackages,
    ::testing::Values(Entry("ParentFolder", {"../x", "x"}),
                      Entry("ClimbsOutOfATheme", {"Blue/../../x", "x"}),
                      Entry("ClimbsOutOfAThemeFolder", {"themes/Blue/../../../x", "x"}),
                      Entry("Absolute", {"/etc/x", "x"}),
                      Entry("Drive", {"C:\\x", "x"}),
                      Entry("BackslashesClimbOut", {"Blue\\..\\..\\x", "x"}),
                      Entry("LinkEntry", Link()),
                      HostileCase{"PackNameClimbsOut", Names("../../.config/autostart", "Pixelmoor"), UsualEntries(),
                                  UnpackImageFilesFailed},
                      HostileCase{"AppNameWithSeparator", Names("Autumn", "a/b"), UsualEntries(),
                                  UnpackImageFilesFailed},
                      HostileCase{"DescriptorClaims2GiB", "claims 2 GiB",
                                  With({GreatDescriptor()}, {"themes/Blue/a.css", "a"}), UnpackArchiveInvalid},
                      Entry("ZipBomb", Bomb(-1)),
                      Entry("ZipBombThatUnderstatesItsSize", Bomb(1000))),
    [](const ::testing::TestParamInfo<HostileCase> &info) { return std::string(info.param.name); });

// A package refused as a whole says why: too large names the limit, a name given twice names the
// entry; nothing is installed either way.
struct RefusedPackage
{
    const char *name;
    TestZipEntry extra;
    const char *caption;
    std::string text;
};

class RefusedPackages : public InstallerFixture, public ::testing::WithParamInterface<RefusedPackage>
{
};

TEST_P(RefusedPackages, SayWhyAndInstallNothing)
{
    const RefusedPackage &c = GetParam();
    // The extra entry is added twice, which gives the duplicate name its case. The oversized entry
    // is doubled as well, and there the size must be the reason reported.
    std::vector<TestZipEntry> entries = With(With(UsualEntries(), c.extra), c.extra);
    entries.insert(entries.begin(), TestZipEntry{"descriptor.vtd", PackDescriptor(UsualPack())});
    const wxString package = folders.Root().Write("package.wlp", MakeTestZip(entries));
    const auto themesBefore = Snapshot(themes), homeBefore = Snapshot(home);
    UnPackerCore unpacker;
    unpacker.SetConfig("Wareloom", "Wareloom Themes", "Wareloom Themes", "Wareloom");
    wxArrayString packs, other;
    wxString themesFolder, images, systemError;
    ArchiveRefusal refusal;
    // Both refusals return the same code, so the refusal filled in here is what lets
    // DescribeResult tell them apart.
    const int result = unpacker.Unpack(package, packs, other, themesFolder, images, &systemError, &refusal);
    EXPECT_EQ(result, UnpackArchiveInvalid);
    EXPECT_EQ(Snapshot(themes), themesBefore);
    EXPECT_EQ(Snapshot(home), homeBefore);
    const ResultMessage message = DescribeResult(result, packs, themesFolder, images, "Wareloom", systemError, refusal);
    EXPECT_EQ(message.caption, c.caption);
    // Compared as UTF-8 because the expected text contains curly quotation marks.
    EXPECT_EQ(message.text.utf8_string(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Packages, RefusedPackages,
    ::testing::Values(RefusedPackage{"BeyondTheSizeLimit", Bomb(-1), "Package Too Large",
                                     "This package is too large to install: its files unpack to more than 1024 MiB "
                                     "together, the most a package may hold."},
                      RefusedPackage{"TwoEntriesOfOneName", {"themes/Blue/twice.css", "one"}, "Invalid Archive File",
                                     "This package holds two entries named \u201Cthemes/Blue/twice.css\u201D, so which "
                                     "one to install cannot be told. Nothing was installed: ask the package's maker "
                                     "for a corrected package."}),
    [](const ::testing::TestParamInfo<RefusedPackage> &info) { return std::string(info.param.name); });
