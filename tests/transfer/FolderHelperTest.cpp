// The listing parser on real listing lines: each line with the entry it must give, or none.
#include "transfer/FolderHelper.h"
#include "transfer/FtpWorkerMsg.h"

#include <gtest/gtest.h>

namespace
{
// One listing line and the entry expected from it. When name is null the test stops after checking
// that no entry came out, so the fields after it are mere fillers in such rows.
struct LineCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold nothing
    // but letters, digits and underscores.
    const char *label;
    const char *line;
    bool hidden;          // parse with hidden files kept
    const char *name;     // nullptr: no entry
    // 64 bits wide, because the table has sizes such as 6442450944 that don't fit in 32.
    int64_t size;
    bool folder;
    bool link;
    int year;             // 0: the current year (or the one before), not checked exactly
    // Counted from 0 like wxDateTime::Month, so "Feb" is 1 and the 10 of a Windows date is 9.
    int month;            // 0-11
    int day;
    int hour;
    int minute;
    const char *owner;
};

// A line that gives a year has no time of day, so midnight is expected. Windows dates run
// month-day-year with a twelve-hour clock: "10-25-23  03:15PM" gives 25 October 2023, 15:15, and
// "12:05AM" gives hour 0. Their two-digit years turn over between 49 and 50. A closing CR is not
// part of the name, while blanks are: just one blank parts the date from the name, so "2021  two
// sides  " followed by CR gives " two sides  ".
const LineCase kLines[] = {
    // Unix long format with owner and group.
    {"FolderWithGroup", "drwxr-xr-x   2 ann  staff     4096 Jan 10 2021 pics", false, "pics", 4096, true, false, 2021, 0, 10, 0, 0, "ann"},
    {"FileWithGroup", "-rw-r--r--   1 ann  staff      120 Feb  3  2021 a.txt", false, "a.txt", 120, false, false, 2021, 1, 3, 0, 0, "ann"},
    {"NameWithBlanks", "-rw-r--r--   1 ann  staff        7 Feb  3  2021 name with blanks.txt", false, "name with blanks.txt", 7, false,
     false, 2021, 1, 3, 0, 0, "ann"},
    {"SizeOf4GiBLessOne", "-rw-r--r--   1 1001 1001 4294967295 Dec 31  1999 big.bin\r", false, "big.bin", 4294967295LL, false, false,
     1999, 11, 31, 0, 0, "1001"},
    // Symbolic links: the name keeps the arrow and the target; a link counts as a folder.
    {"LinkKeepsItsTarget", "lrwxrwxrwx   1 ann  staff       6 Mar  1  2020 www -> public", false, "www -> public", 6, true, true, 2020, 2,
     1, 0, 0, "ann"},
    {"LinkOutOfTheFolder", "lrwxrwxrwx   1 ann  staff       6 Mar  1  2020 up -> ../../etc", false, "up -> ../../etc", 6, true, true, 2020,
     2, 1, 0, 0, "ann"},
    // Without a group column; a name with brackets.
    {"FolderWithoutGroup", "drwxr-xr-x   2 ann     4096 Jan 10  2021 pics", false, "pics", 4096, true, false, 2021, 0, 10, 0, 0, "ann"},
    {"NameWithBracketsWithoutGroup", "-rw-r--r--   1 ann       12 Jan 10  2021 my (old) pics.zip\r", false, "my (old) pics.zip", 12, false, false,
     2021, 0, 10, 0, 0, "ann"},
    // Windows server format.
    {"WindowsFolder", "10-25-23  03:15PM       <DIR>          images", false, "images", 0, true, false, 2023, 9, 25, 15, 15, ""},
    {"WindowsFile", "10-25-23  03:15PM                 1234 a.txt", false, "a.txt", 1234, false, false, 2023, 9, 25, 15, 15, ""},
    {"WindowsYear49Is2049", "01-02-49  12:05AM                    1 y49", false, "y49", 1, false, false, 2049, 0, 2, 0, 5, ""},
    {"WindowsYear50Is1950", "01-02-50  11:59AM                    1 y50", false, "y50", 1, false, false, 1950, 0, 2, 11, 59, ""},
    // Hidden names: dropped unless asked for; "." and ".." always.
    {"HiddenNameDropped", "-rw-r--r--   1 ann  staff      10 Feb  3  2021 .htaccess", false, nullptr, 0, false, false, 0, 0, 0, 0, 0, ""},
    {"HiddenNameKept", "-rw-r--r--   1 ann  staff      10 Feb  3  2021 .htaccess", true, ".htaccess", 10, false, false, 2021, 1, 3, 0,
     0, "ann"},
    {"DotDropped", "drwxr-xr-x   2 ann  staff    4096 Feb  3  2021 .", true, nullptr, 0, false, false, 0, 0, 0, 0, 0, ""},
    {"DotDotDropped", "drwxr-xr-x   2 ann  staff    4096 Feb  3  2021 ..", true, nullptr, 0, false, false, 0, 0, 0, 0, 0, ""},
    {"WindowsDotDotDropped", "10-25-23  03:15PM       <DIR>          ..", true, nullptr, 0, false, false, 0, 0, 0, 0, 0, ""},
    // Names that would leave the folder are refused.
    {"PathUpRefused", "-rw-r--r--   1 ann  staff      10 Feb  3  2021 ../../.bashrc", true, nullptr, 0, false, false, 0, 0, 0, 0, 0, ""},
    {"SlashRefused", "-rw-r--r--   1 ann  staff      10 Feb  3  2021 a/b", true, nullptr, 0, false, false, 0, 0, 0, 0, 0, ""},
    {"BackslashRefused", "-rw-r--r--   1 ann  staff      10 Feb  3  2021 a\\b", true, nullptr, 0, false, false, 0, 0, 0, 0, 0, ""},
    {"WindowsBackslashRefused", "10-25-23  03:15PM                 1234 ..\\evil.exe", true, nullptr, 0, false, false, 0, 0, 0, 0, 0, ""},
    {"LinkNamedUpRefused", "lrwxrwxrwx   1 ann  staff       6 Mar  1  2020 ../x -> y", true, nullptr, 0, false, false, 0, 0, 0, 0, 0, ""},
    // Sizes beyond 32 bits; blanks at either end of a name belong to it.
    {"SizeBeyond4GiB", "-rw-r--r--   1 ann  staff 6442450944 Dec 31  1999 huge.iso", false, "huge.iso", 6442450944LL,
     false, false, 1999, 11, 31, 0, 0, "ann"},
    {"LeadingAndTrailingBlanks", "-rw-r--r--   1 ann  staff        7 Feb  3  2021  two sides  \r", false,
     " two sides  ", 7, false, false, 2021, 1, 3, 0, 0, "ann"},
    {"TrailingBlankWithoutGroup", "-rw-r--r--   1 ann       12 Jan 10  2021 end \r", false, "end ", 12, false, false,
     2021, 0, 10, 0, 0, "ann"},
};

// Needs no state of its own; it only carries the row to the test body.
class ListingLine : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(ListingLine, GivesItsEntry)
{
    const LineCase &c = GetParam();
    std::vector<ListingEntry> entries;
    // True is expected even for rows without an entry: a name dropped as hidden or refused still
    // came from a readable line, and the result turns false only for lines that could not be read.
    EXPECT_TRUE(FolderHelper::GetInstance()->parseFtp(wxString::FromUTF8(c.line), entries, c.hidden));
    if (!c.name) {
        // The message is evaluated only when the check fails, and then there is an entry 0 to
        // show.
        EXPECT_TRUE(entries.empty()) << entries[0].name;
        return;
    }
    // Must stop the test on failure, since the next line takes the first element.
    ASSERT_EQ(entries.size(), 1u);
    const ListingEntry &e = entries[0];
    EXPECT_EQ(e.name, wxString::FromUTF8(c.name));
    EXPECT_EQ(e.size, c.size);
    EXPECT_EQ(e.isFolder, c.folder);
    EXPECT_EQ(e.isLink, c.link);
    EXPECT_EQ(e.owner, wxString::FromUTF8(c.owner));
    EXPECT_EQ(e.modified.GetYear(), c.year);
    EXPECT_EQ(int(e.modified.GetMonth()), c.month);
    EXPECT_EQ(e.modified.GetDay(), c.day);
    EXPECT_EQ(e.modified.GetHour(), c.hour);
    EXPECT_EQ(e.modified.GetMinute(), c.minute);
}

// The label replaces the running index in the test's name, so a failure reads like
// Lines/ListingLine.GivesItsEntry/WindowsFolder.
INSTANTIATE_TEST_SUITE_P(Lines, ListingLine, ::testing::ValuesIn(kLines),
                         [](const ::testing::TestParamInfo<LineCase> &info) { return std::string(info.param.label); });

TEST(FolderHelper, ThreePatternsCompileOnTheToolkitsRegularExpressions)
{
    // Tried one by one and apart from any listing, so that a pattern the toolkit rejects shows up
    // by its number and not as lines that go unread.
    for (int number : {FolderHelper::RX_LINUX, FolderHelper::RX_WINDOWS, FolderHelper::RX_LINUX_NO_GROUP})
        EXPECT_TRUE(FolderHelper::GetInstance()->prepRegExp(number)) << number;
}

// Lines with a time in place of the year leave the year to be worked out from today's date. In
// July, for example, "Jan  1 12:30" belongs to this year, while "Aug  1 12:30" would lie ahead and
// so belongs to the year before.
TEST(FolderHelper, TimeOfDayMeansThisYearOrTheYearBefore)
{
    const wxDateTime now = wxDateTime::Now();
    // December has no later month in the same year, so it stands for itself there, and the year
    // expected of the second entry changes with it.
    const wxDateTime::Month later = now.GetMonth() == wxDateTime::Dec ? wxDateTime::Dec
                                                                      : wxDateTime::Month(now.GetMonth() + 1);
    // Spelled out here because the listing has English month names whatever the locale of the
    // machine running the test.
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::vector<ListingEntry> entries;
    FolderHelper::GetInstance()->parseFtp(
        wxString::Format("-rw-r--r-- 1 ann staff 1 Jan  1 12:30 thisyear\n"
                         "-rw-r--r-- 1 ann staff 1 %s  1 12:30 later\n",
                         months[later]),
        entries, false);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].modified.GetYear(), now.GetYear());
    EXPECT_EQ(entries[0].modified.GetHour(), 12);
    EXPECT_EQ(entries[0].modified.GetMinute(), 30);
    EXPECT_EQ(entries[1].modified.GetYear(), now.GetMonth() == wxDateTime::Dec ? now.GetYear() : now.GetYear() - 1);
}

TEST(FolderHelper, AYearlessTimeAheadOfNowIsLastYears)
{
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const wxDateTime now = wxDateTime::Now();
    // On 10 June the line reads "Jun 12 23:59" and must be dated last year. On 30 December it
    // reads "Jan  1 23:59", which with the current year's number is long past, so the current year
    // stays.
    const wxDateTime ahead = now + wxTimeSpan::Days(2);
    std::vector<ListingEntry> entries;
    FolderHelper::GetInstance()->parseFtp(wxString::Format("-rw-r--r-- 1 ann staff 1 %s %2d 23:59 ahead\r\n",
                                                           months[ahead.GetMonth()], ahead.GetDay()),
                                          entries, false);
    ASSERT_EQ(entries.size(), 1u);
    // Across new year the date with this year's number lies behind us already.
    EXPECT_EQ(entries[0].modified.GetYear(), ahead.GetYear() == now.GetYear() ? now.GetYear() - 1 : now.GetYear());
}

// The name "two\nlines" has a bare LF inside. Where lines end in CR LF, that LF alone ends
// nothing. Where they end in LF, "lines" is joined to the name before it, but the following
// "-rw-r--r--" line reads as an entry and starts a new one. The result stays true in both rounds,
// so the joined piece is not counted as unreadable.
TEST(FolderHelper, ALineFeedInANameStaysInIt)
{
    // Lines ending in CR LF, and in LF alone (where the line after an entry that is no entry of
    // its own continues the name).
    for (const char *end : {"\r\n", "\n"}) {
        std::vector<ListingEntry> entries;
        EXPECT_TRUE(FolderHelper::GetInstance()->parseFtp(
            wxString::Format("total 2%s-rw-r--r-- 1 ann staff 3 Feb  3  2021 two\nlines%s"
                             "-rw-r--r-- 1 ann staff 1 Feb  3  2021 b%s",
                             end, end, end),
            entries, false));
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].name, "two\nlines");
        EXPECT_EQ(entries[1].name, "b");
    }
}

// Of the three names left out here, only the one with a backslash is reported. The folder's own
// "." and the hidden name are ordinary omissions and must not turn up in the refused list.
TEST(FolderHelper, NamesLeftOutForLeavingTheFolderAreReported)
{
    std::vector<ListingEntry> entries;
    std::vector<wxString> refused;
    FolderHelper::GetInstance()->parseFtp("drwxr-xr-x 2 ann staff 4096 Feb  3  2021 .\r\n"
                                          "-rw-r--r-- 1 ann staff 1 Feb  3  2021 a\\b\r\n"
                                          "-rw-r--r-- 1 ann staff 1 Feb  3  2021 .hidden\r\n"
                                          "-rw-r--r-- 1 ann staff 1 Feb  3  2021 ok\r\n",
                                          entries, false, &refused);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(refused, std::vector<wxString>{"a\\b"});
}

// Covers what may stand in a listing without being an entry. The "total" line and an unterminated
// rest at the end leave the result true; a complete line in the middle that can't be read makes it
// false.
TEST(FolderHelper, TotalLineAndLastLineAreNotCountedAsUnparsed)
{
    std::vector<ListingEntry> entries;
    EXPECT_TRUE(FolderHelper::GetInstance()->parseFtp("total 8\n"
                                                      "drwxr-xr-x 2 ann staff 4096 Jan 10 2021 pics\n"
                                                      "-rw-r--r-- 1 ann staff  120 Feb  3 2021 a.txt\n"
                                                      "garbage at the end",
                                                      entries, false));
    EXPECT_EQ(entries.size(), 2u);
    // Emptied by the test itself, so the counts below hold whether or not parseFtp clears the
    // vector.
    entries.clear();
    // A line that is no entry never becomes one, and is named.
    std::vector<wxString> unreadable;
    // CR LF matters here: with bare LF the garbage line could be taken as a continuation of the
    // name "pics". The refused list is optional and passed as null to reach the one for unreadable
    // lines.
    EXPECT_FALSE(FolderHelper::GetInstance()->parseFtp("total 8\r\n"
                                                       "drwxr-xr-x 2 ann staff 4096 Jan 10 2021 pics\r\n"
                                                       "garbage in the middle\r\n"
                                                       "-rw-r--r-- 1 ann staff  120 Feb  3 2021 a.txt\r\n",
                                                       entries, false, nullptr, &unreadable));
    EXPECT_EQ(entries.size(), 2u);
    EXPECT_EQ(unreadable, std::vector<wxString>{"garbage in the middle"});
    entries.clear();
    // An empty folder may send no text at all, which is a success without entries.
    EXPECT_TRUE(FolderHelper::GetInstance()->parseFtp("", entries, false));
    EXPECT_TRUE(entries.empty());
}

TEST(FolderHelper, FindEntryMatchesTheExactNameAndFillsTheJob)
{
    // A job on the stack with no handler; it is never handed to an engine, so FindEntry can be
    // tested without any worker.
    ftpWorkerMsg job(1, nullptr, 0);
    job.fileName = "a.txt";
    // The names differ in case alone and the sizes by one byte, so a size of 121 proves that the
    // exact name was matched although the other comes first.
    const wxString listing = "-rw-r--r-- 1 ann staff 120 Feb  3 2021 A.TXT\n"
                             "-rw-r--r-- 1 ann staff 121 Feb  3 2021 a.txt\n";
    EXPECT_TRUE(FolderHelper::GetInstance()->FindEntry(listing, true, job, nullptr));
    EXPECT_EQ(job.fileSize, 121);
    EXPECT_EQ(job.targetCheck, TargetKnown);
    // The same job is used again, so the second check also shows that TargetKnown from the first
    // search is overwritten when the name is not found.
    job.fileName = "b.txt";
    EXPECT_FALSE(FolderHelper::GetInstance()->FindEntry(listing, true, job, nullptr));
    EXPECT_EQ(job.targetCheck, TargetAbsent);
}
} // namespace
