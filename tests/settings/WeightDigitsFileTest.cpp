#include "settings/WeightDigitsFile.h"

#include "support/TempDir.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <string>

namespace {
using Digits = std::array<int, 8>;
constexpr Digits Defaults = {3, 3, 3, 2, 3, 2, 2, 2};

Digits AllDigits(const WeightDigitsFile &file)
{
    Digits out{};
    for (int unit = 0; unit < 8; ++unit)
        EXPECT_TRUE(file.Get(unit, out[unit]));
    return out;
}
}

TEST(WeightDigitsFile, ReadsValidCountsAndFallsBackOtherwise)
{
    const struct
    {
        const char *content;
        Digits expected;
    } cases[] = {
        {"", Defaults},
        {"oz=1\n", {3, 3, 1, 2, 3, 2, 2, 2}},
        {"kg=0\nlbs=6\nml=5\n", {0, 6, 3, 2, 3, 2, 2, 5}},
        // Counts a weight cannot carry, and texts that are not counts.
        {"g=25\nkg=-1\ntons=7\nl=abc\ncl=\n", Defaults},
        {"\xEF\xBB\xBFoz=4\r\n", {3, 3, 4, 2, 3, 2, 2, 2}},
    };
    for (const auto &c : cases) {
        TempDir dir;
        WeightDigitsFile file;
        file.Load(dir.Write("config_weight.ini", c.content));
        EXPECT_EQ(AllDigits(file), c.expected) << c.content;
    }
    TempDir dir;
    WeightDigitsFile missing;
    missing.Load(dir.File("config_weight.ini"));
    EXPECT_EQ(AllDigits(missing), Defaults);
}

TEST(WeightDigitsFile, OnlyTheEightUnitsHaveDigits)
{
    const WeightDigitsFile file;
    for (const int unit : {-1, 8, 100}) {
        int digits = 42;
        EXPECT_FALSE(file.Get(unit, digits));
        EXPECT_EQ(digits, 42);
    }
    EXPECT_EQ(WeightDigitsFile::Key(7), "ml");
    EXPECT_EQ(WeightDigitsFile::Key(8), "");
}

TEST(WeightDigitsFile, SaveWritesEveryUnitAndKeepsOtherLines)
{
    TempDir dir;
    const wxString path = dir.Write("config_weight.ini", "# digits per unit\noz=1\nextra=yes\n");
    WeightDigitsFile file;
    file.Load(path);
    ASSERT_TRUE(file.Save(path));
    const std::string written = TempDir::Read(path);
    for (const char *line : {"kg=3\n", "lbs=3\n", "oz=1\n", "g=2\n", "tons=3\n", "l=2\n", "cl=2\n", "ml=2\n",
                             "extra=yes\n", "# digits per unit\n"})
        EXPECT_NE(written.find(line), std::string::npos) << line << " in " << written;
    // Nothing but the file itself is left in the folder.
    wxArrayString names;
    wxDir::GetAllFiles(dir.Path(), &names);
    EXPECT_EQ(names.size(), 1u);

    WeightDigitsFile again;
    again.Load(path);
    EXPECT_EQ(AllDigits(again), (Digits{3, 3, 1, 2, 3, 2, 2, 2}));
}

TEST(WeightDigitsFile, SaveCreatesTheFileWithDefaults)
{
    TempDir dir;
    const WeightDigitsFile file;
    ASSERT_TRUE(file.Save(dir.File("config_weight.ini")));
    WeightDigitsFile again;
    again.Load(dir.File("config_weight.ini"));
    EXPECT_EQ(AllDigits(again), Defaults);
    EXPECT_FALSE(file.Save(dir.File("missing-folder/config_weight.ini")));
}

// A folder or a FIFO where the file goes: read without waiting as the defaults, named, and never
// replaced by a save.
TEST(WeightDigitsFile, SomethingElseInItsPlaceGivesTheDefaultsAndIsKept)
{
    TempDir dir;
    const wxString folder = dir.File("folder.ini"), fifo = dir.File("fifo.ini");
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700));
    ASSERT_EQ(::mkfifo(fifo.fn_str(), 0600), 0);
    for (const wxString &path : {folder, fifo}) {
        WeightDigitsFile file;
        file.Load(path);
        EXPECT_EQ(AllDigits(file), Defaults);
        EXPECT_EQ(file.GetLoadError(), "The settings file \"" + path + "\" cannot be read: it is not a regular file.");
        EXPECT_FALSE(file.Save(path));
    }
    EXPECT_TRUE(wxDir::Exists(folder));
    struct stat info;
    ASSERT_EQ(::lstat(fifo.fn_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}
