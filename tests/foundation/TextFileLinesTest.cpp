/*
 * Checks inserting one line into a text file at a zero-based position, byte for byte. The new line
 * takes the file's own encoding and ends in CR LF, while the old lines keep their ends. When the
 * insertion fails, the file stays as it was, and a missing one is not created.
 */
#include "foundation/TextFileLines.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

using namespace std::string_literals;

TEST(TextFileLines, InsertsWithCrLfKeepingEncodingAndLineEnds)
{
    struct Case
    {
        const char *what;
        std::string before;
        size_t index;
        std::string after;
    };
    // The s suffix keeps the zero bytes of the UTF-16 texts, which a plain literal would lose. The
    // byte E9 followed by t is not valid UTF-8, so that file is taken as Latin-1 and gets the
    // single byte E9. An index equal to the number of lines appends.
    const Case cases[] = {
        {"utf-8, mixed ends", "a\nb\r\nc", 1, "a\nX\xC3\xA9\r\nb\r\nc"},
        {"first line", "a\nb\n", 0, "X\xC3\xA9\r\na\nb\n"},
        {"append after unterminated", "a\nb", 2, "a\nb\r\nX\xC3\xA9\r\n"},
        {"empty file", "", 0, "X\xC3\xA9\r\n"},
        {"utf-8 mark stays first", "\xEF\xBB\xBF" "a\n", 0, "\xEF\xBB\xBFX\xC3\xA9\r\na\n"},
        {"latin-1", "\xE9t\xE9\n", 1, "\xE9t\xE9\nX\xE9\r\n"},
        {"utf-16le", "\xFF\xFE" "a\0\n\0"s, 1, "\xFF\xFE" "a\0\n\0X\0\xE9\0\r\0\n\0"s},
        {"utf-16be", "\xFE\xFF\0a\0\n"s, 0, "\xFE\xFF\0X\0\xE9\0\r\0\n\0a\0\n"s},
    };
    TempDir dir;
    for (const Case &c : cases) {
        const wxString path = dir.Write("lines.txt", c.before);
        EXPECT_TRUE(InsertLineInTextFile(path, L"X\u00E9", c.index)) << c.what;
        EXPECT_EQ(TempDir::Read(path), c.after) << c.what;
    }
}

TEST(TextFileLines, FailsWithoutTouchingTheFile)
{
    TempDir dir;
    EXPECT_FALSE(InsertLineInTextFile(dir.File("missing.txt"), "x", 0));
    EXPECT_FALSE(wxFileExists(dir.File("missing.txt")));
    const wxString path = dir.Write("short.txt", "a\nb\n");
    // Two lines allow the positions 0 to 2, so 3 is the first one refused.
    EXPECT_FALSE(InsertLineInTextFile(path, "x", 3));
    EXPECT_EQ(TempDir::Read(path), "a\nb\n");
    const wxString latin = dir.Write("latin.txt", "\xE9\n");
    EXPECT_FALSE(InsertLineInTextFile(latin, L"\u20AC", 0)); // no euro sign in Latin-1
    EXPECT_EQ(TempDir::Read(latin), "\xE9\n");
}
