// Picture sizes read from file headers, and the cap that refuses a picture too large to decode.
#include "foundation/PictureHeader.h"
#include "foundation/StoredPicture.h"
#include "support/TempDir.h"
#include "support/TestZip.h"

#include <gtest/gtest.h>
#include <wx/image.h>

namespace {
struct HeaderCase
{
    const char *name;
    int type;
};

class PictureHeader : public ::testing::TestWithParam<HeaderCase>
{
};

TEST_P(PictureHeader, ReadsTheDeclaredSize)
{
    wxSize size;
    // The sides differ, 37 and 21, so a reader that swapped width and height would fail.
    ASSERT_TRUE(ReadPictureSize(EncodedPicture(37, 21, GetParam().type), size));
    EXPECT_EQ(size, wxSize(37, 21));
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureHeader,
                         ::testing::Values(HeaderCase{"Png", wxBITMAP_TYPE_PNG}, HeaderCase{"Jpeg", wxBITMAP_TYPE_JPEG},
                                           HeaderCase{"Bmp", wxBITMAP_TYPE_BMP},
                                           HeaderCase{"Tiff", wxBITMAP_TYPE_TIFF}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PictureHeaderGif, ReadsTheScreenSize)
{
    wxSize size;
    // The explicit length 10 keeps the zero bytes, at which a plain C string would end. Each side
    // is two bytes, low byte first: 25 00 is 37 and 15 00 is 21.
    ASSERT_TRUE(ReadPictureSize(std::string("GIF89a\x25\x00\x15\x00", 10), size));
    EXPECT_EQ(size, wxSize(37, 21));
}

TEST(PictureHeaderCap, ASmallFileClaimingAHugePictureIsNotDecoded)
{
    TempDir dir;
    std::string png = EncodedPicture(8, 8, wxBITMAP_TYPE_PNG);
    wxImage picture;
    // The unchanged bytes load first, so the refusals below come from the altered header alone.
    ASSERT_TRUE(LoadPictureFile(dir.Write("small.png", png), picture));
    // The header of a 60000 x 60000 picture in front of the small one's data.
    const char huge[] = {0, 0, char(0xEA), 0x60, 0, 0, char(0xEA), 0x60};
    // In a PNG the width starts at byte 16 and the height at byte 20, four bytes each, high byte
    // first; 00 00 EA 60 is 60000.
    png.replace(16, 8, huge, 8);
    const wxString bomb = dir.Write("bomb.png", png);
    EXPECT_FALSE(IsPictureSizeAcceptable(bomb));
    EXPECT_FALSE(LoadPictureFile(bomb, picture));
}

TEST(PictureHeaderCap, UnknownHeadersAreLeftToTheDecoder)
{
    wxSize size;
    EXPECT_FALSE(ReadPictureSize("P6\n3 2\n255\n", size));
    EXPECT_FALSE(ReadPictureSize("", size));
    // These three bytes open a JPEG, but the data ends before the segment that holds the size.
    EXPECT_FALSE(ReadPictureSize(std::string("\xFF\xD8\xFF", 3), size));
}
}
