/*
 * Checks how keys with named values are written to a text file and read back. A RegistryFile holds
 * the keys in memory: Load fills it, SetValue and CreateKey change it, and Save writes it out. The
 * tests compare the exact text written, the texts refused because the format could not give them
 * back, and what happens when the path holds something unreadable. Those on the default path make
 * a ConfigFolders before asking for it.
 */
#include "registry/RegistryFile.h"

#include "support/ConfigFolders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace {
const wxString ThemesKey = MakerKey(WareloomThemesSubKey);
}

TEST(RegistryFile, KeysWithAndWithoutValuesSurviveASaveAndLoad)
{
    ConfigFolders folders;
    const wxString path = RegistryFile::DefaultPath();
    EXPECT_EQ(path, folders.ConfigFile("registry.ini"));
    EXPECT_FALSE(wxFileName::DirExists(wxFileName(path).GetPath())) << "asking makes nothing";

    RegistryFile registry;
    ASSERT_TRUE(registry.Load()) << "a missing file is an empty registry";
    EXPECT_FALSE(registry.KeyExists(ThemesKey));
    // The blanks at both ends and the = inside have to come back: a line is split at its first =,
    // and the rest is the value as it stands.
    ASSERT_TRUE(registry.SetValue(ThemesKey, "ThemesPath", " /home/ann/My Themes=old "));
    ASSERT_TRUE(registry.SetValue(ThemesKey, "Version", "3.8"));
    // Names match whatever their case, so this overwrites 3.8, while the file keeps the first
    // spelling, Version.
    ASSERT_TRUE(registry.SetValue(ThemesKey, "version", "3.9.4296"));
    ASSERT_TRUE(registry.CreateKey(MakerKey("Empty")));
    ASSERT_TRUE(registry.Save());
    struct stat folder;
    ASSERT_EQ(::stat(wxFileName(path).GetPath().fn_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(TempDir::Read(path), "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantorell Software, Inc.\\Wareloom Themes]\n"
                                   "ThemesPath= /home/ann/My Themes=old \n"
                                   "Version=3.9.4296\n"
                                   "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantorell Software, Inc.\\Empty]\n");

    // A second object holds nothing from the first, so what it finds came from the file.
    RegistryFile again;
    ASSERT_TRUE(again.Load());
    wxString value = "unchanged";
    EXPECT_TRUE(again.GetValue(ThemesKey.Upper(), "themespath", value));
    EXPECT_EQ(value, " /home/ann/My Themes=old ");
    EXPECT_TRUE(again.KeyExists(MakerKey("empty")));
    value = "unchanged";
    EXPECT_FALSE(again.GetValue(MakerKey("Empty"), "Version", value)) << "a key without the value";
    EXPECT_FALSE(again.GetValue(MakerKey("Missing"), "Version", value));
    EXPECT_EQ(value, "unchanged");
}

TEST(RegistryFile, ReadsCommentsBlankLinesAndCrLfButRefusesStrayLines)
{
    TempDir dir;
    // The \r goes with the line end, and blanks are trimmed around the key and the name, but those
    // around the value stay.
    RegistryFile written(dir.Write("ok.ini", "; made by hand\r\n\r\n[ Key ]\r\n  Name = value \r\n# end\r\n"));
    ASSERT_TRUE(written.Load());
    wxString value;
    EXPECT_TRUE(written.GetValue("Key", "Name", value));
    EXPECT_EQ(value, " value ");

    for (const char *bytes : {"Name=value before any key\n", "[Key]\njust words\n", "[Key]\n=no name\n"}) {
        RegistryFile stray(dir.Write("stray.ini", bytes));
        EXPECT_FALSE(stray.Load()) << bytes;
        // Two of the texts open with a good [Key] line, yet a failed Load must not leave that key
        // behind.
        EXPECT_FALSE(stray.KeyExists("Key")) << bytes;
    }
}

TEST(RegistryFile, RefusesTextTheFileCannotHold)
{
    RegistryFile registry("unused.ini");
    EXPECT_FALSE(registry.SetValue("Key", "Name", "two\nlines"));
    // Written out, this would read back as the name a with the value b=v.
    EXPECT_FALSE(registry.SetValue("Key", "a=b", "v"));
    EXPECT_FALSE(registry.SetValue("Key", " Name", "v"));
    EXPECT_FALSE(registry.SetValue("Key", "[Name]", "v"));
    EXPECT_FALSE(registry.SetValue("Key\r", "Name", "v"));
    EXPECT_FALSE(registry.CreateKey(""));
    // A refused SetValue must not leave the key made on the way.
    EXPECT_FALSE(registry.KeyExists("Key"));
}

// Something other than a file stands where the registry file goes: it is read without waiting,
// refused naming it and why, and a value to store leaves it as it is.
struct NotAFile
{
    const char *name;
    void (*make)(const wxString &path);
    const char *reason;
};

class RegistryNotAFile : public ::testing::TestWithParam<NotAFile>
{
};

TEST_P(RegistryNotAFile, IsRefusedNamedAndLeftAsItIs)
{
    ConfigFolders folders;
    const wxString path = RegistryFile::DefaultPath();
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL));
    // A failed ASSERT inside make leaves just make, so the lstat below is what confirms that
    // something stands at the path.
    GetParam().make(path);
    struct stat before;
    ASSERT_EQ(::lstat(path.fn_str(), &before), 0);

    RegistryFile registry;
    // Opening a fifo for reading normally waits for a writer, so a Load that did so would hang
    // here.
    EXPECT_FALSE(registry.Load());
    EXPECT_EQ(registry.GetLoadError(), "The settings file \"" + path + "\" cannot be read: " + GetParam().reason + ".");
    EXPECT_FALSE(StoreRegistryValue(ThemesKey, "Version", "3.9"));
    struct stat after;
    ASSERT_EQ(::lstat(path.fn_str(), &after), 0);
    // The same inode shows that no new file was put in place of the entry.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_size, before.st_size);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RegistryNotAFile,
    ::testing::Values(
        NotAFile{"Folder", [](const wxString &p) { ASSERT_TRUE(wxFileName::Mkdir(p, 0700)); },
                 "it is not a regular file"},
        NotAFile{"Fifo", [](const wxString &p) { ASSERT_EQ(::mkfifo(p.fn_str(), 0600), 0); },
                 "it is not a regular file"},
        NotAFile{"HugeSparseFile",
                 [](const wxString &p) {
                     std::ofstream(p.fn_str());
                     // This is 64 GiB, set without writing any data. The shift is done in off_t
                     // because the result does not fit an int.
                     ASSERT_EQ(::truncate(p.fn_str(), off_t(64) << 30), 0);
                 },
                 "it is larger than 1 MiB, more than this program reads from such a file"},
        NotAFile{"StrayLine", [](const wxString &p) { std::ofstream(p.fn_str()) << "[Key]\njust words\n"; },
                 "its line \"just words\" is neither a key, a value nor a comment"}),
    [](const ::testing::TestParamInfo<NotAFile> &info) { return std::string(info.param.name); });
