/*
 * Checks that names longer than kPageFileNameBytes in UTF-8 are cut and end in their page id, so
 * long names with the same beginning stay apart.
 */
#include "foundation/PageFileName.h"

#include <gtest/gtest.h>

namespace {

struct CutCase
{
    wxString name;
    int id;
    wxString expected;
};

TEST(PageFileName, LongNamesAreCutWholeAndEndInTheirPageId)
{
    const wxString hundred(wxUniChar('a'), kPageFileNameBytes);
    // Two bytes a character: the cut falls after a whole one.
    const wxString accents(wxUniChar(0xE9), 80);
    // For the accents, 48 characters take 96 bytes and "-12" three more; a 49th character would
    // make 101.
    const CutCase cases[] = {
        {"About_us", 4, "About_us"},
        {hundred, 7, hundred},
        {hundred + "b", 7, wxString(wxUniChar('a'), kPageFileNameBytes - 2) + "-7"},
        {hundred + "c", 12345, wxString(wxUniChar('a'), kPageFileNameBytes - 6) + "-12345"},
        {accents, 12, wxString(wxUniChar(0xE9), 48) + "-12"},
    };
    for (const CutCase &c : cases) {
        const wxString cut = PageFileName(c.name, c.id);
        EXPECT_EQ(cut, c.expected) << c.name.length();
        EXPECT_LE(cut.utf8_str().length(), kPageFileNameBytes);
        // A character cut in half would not survive this round trip.
        EXPECT_EQ(wxString::FromUTF8(cut.utf8_str()), cut);
    }
    EXPECT_NE(PageFileName(hundred + "b", 1), PageFileName(hundred + "c", 2));
}

} // namespace
