/*
 * Tests the extraction of zip archives on real files in temporary folders. The packages are made
 * in memory by MakeTestZip, written to a TempDir and passed to UnzipFileToFolder, the
 * DecompressArchiveFolder functions or ExtractArchiveFolders; Tree, Mode and Files then read back
 * what is on disk. Failure tests check the disk as well as the return value, because a refused or
 * broken archive must leave no partial result. Where several folders are extracted, a failure is
 * reported as the index of the folder, or as the number of folders when the archive itself is at
 * fault.
 */
#include "foundation/ZipExtractor.h"

#include "foundation/DataArchive.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"
#include "support/TestZip.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sys/stat.h>

namespace {
// Every file and folder below a folder, relative, sorted; folders end in "/".
std::vector<std::string> Tree(const wxString &folder)
{
    std::vector<std::string> found;
    wxArrayString files;
    // Hidden names are included so that leftovers starting with a dot show up in the comparisons
    // too.
    wxDir::GetAllFiles(folder, &files, "", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    // The extra 1 skips the separator: below "/t/out" the file "/t/out/a/b" becomes "a/b".
    for (const wxString &file : files)
        found.push_back(file.Mid(folder.length() + 1).utf8_string());
    // GetAllFiles lists files only, so folders are gathered by a second walk. It is a
    // std::function because a lambda held in an auto variable could not call itself by name.
    std::function<void(const wxString &)> addFolders = [&](const wxString &path) {
        wxDir d(path);
        wxString name;
        for (bool more = d.GetFirst(&name, "", wxDIR_DIRS | wxDIR_HIDDEN); more; more = d.GetNext(&name)) {
            found.push_back((path + "/" + name).Mid(folder.length() + 1).utf8_string() + "/");
            addFolders(path + "/" + name);
        }
    };
    if (wxDir::Exists(folder))
        addFolders(folder);
    // Directory order depends on the file system; sorting lets the tests compare with fixed lists.
    std::sort(found.begin(), found.end());
    return found;
}

// Keeps the permission and special bits and drops the file type. A failed stat gives -1, which
// equals no mode and has all bits set, so a check such as "Mode(x) & 0022 is 0" fails for a
// missing path as well.
int Mode(const wxString &path)
{
    struct stat st;
    return ::stat(path.fn_str(), &st) == 0 ? st.st_mode & 07777 : -1;
}

// The file modes expected are the archive's limited to 0644: 0755 and 0666 both become 0644, while
// 0600 stays because nothing may be added. "deep/er" has no entry of its own and must be made from
// the file's path.
TEST(UnzipFileToFolder, ExtractsEveryEntryWithLimitedPermissions)
{
    TempDir dir;
    const wxString zip = dir.Write("dict.zip", MakeTestZip({{"en_US/", "", 0777},
                                                              {"en_US/en_US.dic", "words", 0755},
                                                              {"en_US/en_US.aff", "affixes", 0600},
                                                              {"deep/er/readme.txt", "hi", 0666}}));
    const wxString target = dir.File("out");
    // An older file already stands at the target, so the extraction has to replace its contents
    // and set its mode.
    dir.Write("out/en_US/en_US.dic", "old words");
    ASSERT_TRUE(UnzipFileToFolder(zip, target));
    EXPECT_EQ(Tree(target), (std::vector<std::string>{"deep/", "deep/er/", "deep/er/readme.txt", "en_US/",
                                                      "en_US/en_US.aff", "en_US/en_US.dic"}));
    EXPECT_EQ(TempDir::Read(target + "/en_US/en_US.dic"), "words");
    EXPECT_EQ(TempDir::Read(target + "/deep/er/readme.txt"), "hi");
    EXPECT_EQ(Mode(target + "/en_US/en_US.dic"), 0644);
    EXPECT_EQ(Mode(target + "/en_US/en_US.aff"), 0600);
    EXPECT_EQ(Mode(target + "/deep/er/readme.txt"), 0644);
    EXPECT_EQ(Mode(target + "/deep/er") & 0022, 0);
}

// Three failures in turn: no file, a zip without entries and bytes that are no zip. They share one
// target, which must not even be created.
TEST(UnzipFileToFolder, FailsOnMissingEmptyOrBrokenZip)
{
    TempDir dir;
    EXPECT_FALSE(UnzipFileToFolder(dir.File("none.zip"), dir.File("out")));
    EXPECT_FALSE(UnzipFileToFolder(dir.Write("empty.zip", MakeTestZip({})), dir.File("out")));
    EXPECT_FALSE(UnzipFileToFolder(dir.Write("text.zip", "this is not a zip file"), dir.File("out")));
    EXPECT_FALSE(wxDir::Exists(dir.File("out")));
}

TEST(UnzipFileToFolder, RefusesEntriesThatLeaveTheFolder)
{
    // Covers parent steps, absolute paths, backslashes, a drive letter, a folder entry that
    // climbs, and symbolic links, marked by the fourth field with the link's target as data.
    const TestZipEntry hostile[] = {
        {"../evil.txt", "x"},
        {"a/../../evil.txt", "x"},
        {"a/b/../../../evil.txt", "x"},
        {"/tmp/evil.txt", "x"},
        {"\\evil.txt", "x"},
        {"..\\evil.txt", "x"},
        {"C:/evil.txt", "x"},
        {"../x/", ""},
        {"link", "/etc", 0777, true},
        {"a/link", "../..", 0777, true},
    };
    for (const TestZipEntry &entry : hostile) {
        TempDir dir;
        // The bad entry stands between two good ones, so code that wrote entries as it read them
        // would leave first.txt behind.
        const wxString zip = dir.Write("theme.zip", MakeTestZip({{"first.txt", "safe"}, entry, {"last.txt", "safe"}}));
        // The target lies three levels down so that a climbing entry would still land inside the
        // temporary folder, where Tree sees it: "../evil.txt" would become a/b/evil.txt. Neither a
        // nor a/b exists yet, so their creation would show too.
        const wxString target = dir.File("a/b/out");
        EXPECT_FALSE(UnzipFileToFolder(zip, target)) << entry.name;
        // An empty folder text asks for the whole archive, so this call meets the same entry as
        // the one above.
        EXPECT_FALSE(DecompressArchiveFolder(zip, "", target, true)) << entry.name;
        EXPECT_EQ(Tree(dir.Path()), (std::vector<std::string>{"theme.zip"})) << entry.name << ": nothing is written";
    }
}

class DecompressArchiveFolderTest : public ::testing::Test
{
protected:
    TempDir dir;
    // The initializer writes through dir, so dir must stay declared before it: members are
    // initialized in the order of their declaration. The entries outside "theme/" resemble it by a
    // longer name, a prefix, a deeper position or a file extension.
    const wxString zip = dir.Write("package.zip", MakeTestZip({{"theme/", ""},
                                                                 {"theme/a.xsl", "a"},
                                                                 {"theme/sub/b.css", "b"},
                                                                 {"themes/c.xsl", "c"},
                                                                 {"xtheme/d.xsl", "d"},
                                                                 {"other/theme/e.xsl", "e"},
                                                                 {"theme.xml", "f"}}));
};

TEST_F(DecompressArchiveFolderTest, MatchesWholePathComponents)
{
    // The three spellings must select the same two files; a trailing slash or backslash changes
    // nothing.
    for (const char *folder : {"theme", "theme/", "theme\\"}) {
        TempDir out;
        ASSERT_TRUE(DecompressArchiveFolder(zip, folder, out.Path(), false)) << folder;
        EXPECT_EQ(Tree(out.Path()), (std::vector<std::string>{"a.xsl", "sub/", "sub/b.css"})) << folder;
        EXPECT_EQ(TempDir::Read(out.File("sub/b.css")), "b");
    }
}

TEST_F(DecompressArchiveFolderTest, KeepsTheFolderPathOnRequest)
{
    TempDir out;
    ASSERT_TRUE(DecompressArchiveFolder(zip, "theme", out.Path(), true));
    EXPECT_EQ(Tree(out.Path()), (std::vector<std::string>{"theme/", "theme/a.xsl", "theme/sub/", "theme/sub/b.css"}));
}

TEST_F(DecompressArchiveFolderTest, NestedFolderAndMissingFolder)
{
    TempDir out;
    ASSERT_TRUE(DecompressArchiveFolder(zip, "other/theme", out.Path(), false));
    EXPECT_EQ(Tree(out.Path()), (std::vector<std::string>{"e.xsl"}));
    // A folder the archive lacks is no error here and its target is not created, whereas a missing
    // archive is an error. ExtractArchiveFolders is stricter and fails for a folder without
    // entries.
    EXPECT_TRUE(DecompressArchiveFolder(zip, "nothing", out.File("none"), false));
    EXPECT_FALSE(wxDir::Exists(out.File("none")));
    EXPECT_FALSE(DecompressArchiveFolder(dir.File("none.zip"), "theme", out.Path(), false));
}

TEST_F(DecompressArchiveFolderTest, SeveralFoldersInOnePassAllOrNothing)
{
    TempDir out;
    // No folder has the index 99, so finding it unchanged afterwards shows that success does not
    // write to failed.
    size_t failed = 99;
    // All folders go into the same target, which works because keeping the folder path separates
    // their files.
    ASSERT_TRUE(DecompressArchiveFolders(zip, {{"theme", out.Path()}, {"xtheme", out.Path()}, {"nothing", out.Path()}},
                                         true, &failed));
    EXPECT_EQ(failed, 99u);
    EXPECT_EQ(Tree(out.Path()), (std::vector<std::string>{"theme/", "theme/a.xsl", "theme/sub/", "theme/sub/b.css",
                                                           "xtheme/", "xtheme/d.xsl"}));
    // A file where the second folder's target must go: the first folder is not written either.
    TempDir other;
    other.Write("blocked", "x");
    // "theme" could be written by itself, but "blocked" is a file and cannot serve as a folder.
    // The index 1 is that of xtheme, and "first" must not exist.
    EXPECT_FALSE(DecompressArchiveFolders(zip, {{"theme", other.File("first")}, {"xtheme", other.File("blocked")}},
                                          false, &failed));
    EXPECT_EQ(failed, 1u);
    EXPECT_EQ(Tree(other.Path()), (std::vector<std::string>{"blocked"}));
}

// The build packs the data archive with another zip writer (sizes after the data): it extracts too.
TEST(UnzipFileToFolder, ExtractsTheDataArchiveTheBuildPacks)
{
    TempDir dir;
    ASSERT_TRUE(UnzipFileToFolder(GetDataArchivePath(), dir.Path()));
    EXPECT_FALSE(Tree(dir.Path()).empty());
}

// A package of two theme folders and a folder of image files.
class ExtractArchiveFoldersTest : public ::testing::Test
{
protected:
    // Sets up what an installation must respect: an older Blue.wlt to be replaced and unrelated
    // files to be left alone.
    ExtractArchiveFoldersTest()
    {
        dir.Write("themes/Old/kept.wlt", "kept");
        dir.Write("themes/Base/Blue.wlt", "old blue");
        dir.Write("docs/readme.txt", "mine");
    }

    // Writes the package with the given entry placed before the last one, so good data surrounds
    // it. Two entries matter to other tests: "Dark\Base" uses a backslash, and b.pxf has 5000
    // bytes, more than the 4096 allowed in the "DiskFull" case.
    wxString Zip(const TestZipEntry &extra) const
    {
        return dir.Write("package.zip", MakeTestZip({{"Blue/Base/Blue.wlt", "new blue"},
                                                       {"Dark\\Base/Dark.wlt", "dark"},
                                                       {"pxf/a.pxf", "a"},
                                                       extra,
                                                       {"pxf/sub/b.pxf", std::string(5000, 'b')}}));
    }

    // The position in this list is the index reported on failure. Blue and Dark share a target, so
    // their contents are merged below themes.
    std::vector<ArchiveFolder> Folders() const
    {
        return {{"Blue", dir.File("themes")}, {"Dark", dir.File("themes")}, {"pxf", dir.File("docs/Images/Pack")}};
    }

    // Every file below the folder with its bytes.
    std::map<std::string, std::string> Files() const
    {
        std::map<std::string, std::string> files;
        for (const std::string &name : Tree(dir.Path()))
            files[name] = name.back() == '/' ? "" : TempDir::Read(dir.File(name));
        // The package is written into the same temporary folder, in the failure test after the
        // first snapshot, and must not count as a change.
        files.erase("package.zip");
        return files;
    }

    TempDir dir;
};

// Both themes end up in one Base folder, the new Blue.wlt replaces the old one, and files the
// package does not mention keep their bytes.
TEST_F(ExtractArchiveFoldersTest, ExtractsEveryFolderIntoItsTarget)
{
    size_t failed = 99;
    ASSERT_TRUE(ExtractArchiveFolders(Zip({"other/ignored.txt", "x"}), Folders(), &failed));
    EXPECT_EQ(failed, 99u);
    const auto files = Files();
    EXPECT_EQ(files, (std::map<std::string, std::string>{{"docs/", ""},
                                                         {"docs/Images/", ""},
                                                         {"docs/Images/Pack/", ""},
                                                         {"docs/Images/Pack/a.pxf", "a"},
                                                         {"docs/Images/Pack/sub/", ""},
                                                         {"docs/Images/Pack/sub/b.pxf", std::string(5000, 'b')},
                                                         {"docs/readme.txt", "mine"},
                                                         {"themes/", ""},
                                                         {"themes/Base/", ""},
                                                         {"themes/Base/Blue.wlt", "new blue"},
                                                         {"themes/Base/Dark.wlt", "dark"},
                                                         {"themes/Old/", ""},
                                                         {"themes/Old/kept.wlt", "kept"}}));
    EXPECT_EQ(Mode(dir.File("docs/Images")) & 0022, 0);
}

// Each way a package can fail, with the folder it is blamed on (3: the archive itself) and the
// system's reason when a file or folder could not be written.
struct FolderFailure
{
    const char *name;
    TestZipEntry extra;
    std::vector<const char *> folderTexts;  // empty: the usual three
    size_t failedFolder;
    const char *systemError = "";
    rlim_t fileSizeLimit = RLIM_INFINITY;  // a disk that fills up past this many bytes a file
};

class ExtractArchiveFoldersFailure : public ExtractArchiveFoldersTest,
                                     public ::testing::WithParamInterface<FolderFailure>
{
};

TEST_P(ExtractArchiveFoldersFailure, ChangesNothing)
{
    const FolderFailure &c = GetParam();
    std::vector<ArchiveFolder> folders = Folders();
    // Only the texts a case gives are replaced; the targets stay as they are. A case may list at
    // most three, the size of Folders().
    for (size_t i = 0; i < c.folderTexts.size(); ++i)
        folders[i].folder = c.folderTexts[i];
    const auto before = Files();
    const wxString zip = Zip(c.extra);
    size_t failed = 99;
    wxString systemError;
    {
        // The limit belongs to this block alone: the package is written before it and the results
        // are read after it.
        FileSizeLimit limit(c.fileSizeLimit);
        EXPECT_FALSE(ExtractArchiveFolders(zip, folders, &failed, &systemError));
    }
    EXPECT_EQ(failed, c.failedFolder);
    EXPECT_EQ(systemError, c.systemError);
    EXPECT_EQ(Files(), before) << "nothing written, replaced or left staged";
}

// An entry with 3000 bytes of data that MakeTestZip is told to damage, for failures that show only
// while data is read.
TestZipEntry Damaged(const std::string &name)
{
    TestZipEntry entry{name, std::string(3000, 'd')};
    entry.damaged = true;
    return entry;
}

// The data is always 3000 bytes, so a size of 100 understates it and 4000 overstates it.
TestZipEntry Declared(const std::string &name, int64_t size)
{
    TestZipEntry entry{name, std::string(3000, 'd')};
    entry.declaredSize = size;
    return entry;
}

// The index follows the entry's first folder: "Dark/..." gives 1 and "pxf/..." gives 2. An unsafe
// path fails the archive as a whole, with 3, even though none of the wanted folders contains it.
// "Blue/Base" is a file where the fixture has a folder, and "Dark/Old/kept.wlt/" a folder where it
// has a file.
INSTANTIATE_TEST_SUITE_P(
    Packages, ExtractArchiveFoldersFailure,
    ::testing::Values(FolderFailure{"DamagedThemeEntry", Damaged("Dark/Base/z.css"), {}, 1},
                      FolderFailure{"DamagedImageEntry", Damaged("pxf/z.pxf"), {}, 2},
                      FolderFailure{"LongerThanDeclared", Declared("Dark/Base/z.css", 100), {}, 1},
                      FolderFailure{"ShorterThanDeclared", Declared("Blue/z.css", 4000), {}, 0},
                      FolderFailure{"UnsafeEntryOutsideTheFolders", {"other/../../x", "x"}, {}, 3},
                      FolderFailure{"FileWhereAFolderIs", {"Blue/Base", "a file"}, {}, 0, "Is a directory"},
                      FolderFailure{"FolderWhereAFileIs", {"Dark/Old/kept.wlt/", ""}, {}, 1, "Not a directory"},
                      FolderFailure{"DiskFull", {"x.txt", "x"}, {}, 2, "File too large", 4096},
                      FolderFailure{"FolderWithoutEntries", {"x.txt", "x"}, {"Blue", "Gone", "pxf"}, 1},
                      FolderFailure{"EmptyFolderText", {"x.txt", "x"}, {"Blue", "", "pxf"}, 1},
                      FolderFailure{"DotFolderText", {"x.txt", "x"}, {"Blue", "Dark", "./"}, 2},
                      FolderFailure{"ClimbingFolderText", {"x.txt", "x"}, {"Blue/..", "Dark", "pxf"}, 0}),
    [](const ::testing::TestParamInfo<FolderFailure> &info) { return std::string(info.param.name); });

TEST(ExtractArchiveFolders, RefusesAnArchiveBeyondTheLimits)
{
    TempDir dir;
    TestZipEntry bomb{"theme/bomb.css", std::string(1 << 20, ' ')};
    // Dividing and adding 1 gives the smallest number of whole MiB blocks that exceeds
    // MaxArchiveBytes, whatever its value.
    bomb.repeat = MaxArchiveBytes / (1 << 20) + 1;
    size_t failed = 99;
    EXPECT_FALSE(ExtractArchiveFolders(dir.Write("bomb.zip", MakeTestZip({bomb})), {{"theme", dir.File("out")}}, &failed));
    // With one folder asked for, 1 is the number of folders and so blames the archive itself.
    EXPECT_EQ(failed, 1u);
    EXPECT_EQ(Tree(dir.Path()), (std::vector<std::string>{"bomb.zip"}));
}

TEST(ExtractArchiveFolders, ReadsTheDirectoryOfMoreThan65535Entries)
{
    TempDir dir;
    std::vector<TestZipEntry> entries;
    // 0x10000 is 65536, and the theme entry makes 65537. The entry count in a zip's classic end
    // record has 16 bits, where that number would wrap to 1. The wanted file comes last, so the
    // directory must be read to its end to find it.
    for (int i = 0; i < 0x10000; ++i)
        entries.push_back({"other/" + std::to_string(i), ""});
    entries.push_back({"theme/a.css", "a"});
    ASSERT_TRUE(ExtractArchiveFolders(dir.Write("big.zip", MakeTestZip(entries)), {{"theme", dir.File("out")}}));
    EXPECT_EQ(TempDir::Read(dir.File("out/a.css")), "a");
}
}
