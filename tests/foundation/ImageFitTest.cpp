/*
 * Checks how pictures are scaled into a box, saved to disk and turned grey. ScaleImageToFit gives
 * the scaled picture and its corners within the box, and can paint it on a coloured box.
 * SaveImageScaledToFit takes a base name and gives it back with the extension that the source's
 * name calls for. The pictures are made in memory in one plain colour, so single pixels and sizes
 * are enough to tell what happened.
 */
#include "foundation/ImageFit.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

namespace {
wxImage Filled(int width, int height, unsigned char red, unsigned char green, unsigned char blue)
{
    // The false skips clearing the pixels, as the next call paints all of them.
    wxImage image(width, height, false);
    image.SetRGB(wxRect(0, 0, width, height), red, green, blue);
    return image;
}

// One picture and box with the expected size and position. The bottom right corner is not listed,
// because it must be topLeft plus fitted, one past the last pixel.
struct FitCase
{
    wxSize picture, box, fitted;
    wxPoint topLeft;
};

TEST(ScaleImageToFit, KeepsProportionsAndCentres)
{
    // 200x100 in a 100x100 box is halved to 100x50 and sits (100 - 50) / 2 = 25 down. 50x50 is
    // centred but not enlarged. 100x400 becomes 25x100, and its offset of 37.5 is cut to 37.
    const FitCase cases[] = {
        {{200, 100}, {100, 100}, {100, 50}, {0, 25}},
        {{50, 50}, {100, 100}, {50, 50}, {25, 25}},
        {{100, 400}, {100, 100}, {25, 100}, {37, 0}},
        {{1024, 768}, {1024, 768}, {1024, 768}, {0, 0}},
        // Very thin pictures keep at least one pixel.
        {{1000, 1}, {100, 100}, {100, 1}, {0, 49}},
        {{1, 5000}, {65, 65}, {1, 65}, {32, 0}},
        {{5000, 2}, {10, 10}, {10, 1}, {0, 4}},
    };
    for (const FitCase &c : cases) {
        wxPoint topLeft, bottomRight;
        wxImage result;
        // With false no box is painted, so the result has the size of the scaled picture and not
        // of the box.
        ASSERT_TRUE(ScaleImageToFit(Filled(c.picture.x, c.picture.y, 0, 0, 0), c.box.x, c.box.y, topLeft,
                                    bottomRight, *wxWHITE, false, wxIMAGE_QUALITY_HIGH, result));
        EXPECT_EQ(result.GetSize(), c.fitted) << c.picture.x << "x" << c.picture.y;
        EXPECT_EQ(topLeft, c.topLeft) << c.picture.x << "x" << c.picture.y;
        EXPECT_EQ(bottomRight, c.topLeft + c.fitted);
    }
}

TEST(ScaleImageToFit, PaintsOnABoxOfTheColour)
{
    wxPoint topLeft, bottomRight;
    wxImage result;
    ASSERT_TRUE(ScaleImageToFit(Filled(200, 100, 200, 0, 0), 100, 100, topLeft, bottomRight,
                                wxColour(0, 0, 255), true, wxIMAGE_QUALITY_HIGH, result));
    EXPECT_EQ(result.GetSize(), wxSize(100, 100));
    // The picture is 100x50 and covers rows 25 to 74, so row 10 shows the box and row 50 the
    // picture.
    EXPECT_EQ(result.GetBlue(50, 10), 255);   // the box
    EXPECT_EQ(result.GetRed(50, 50), 200);    // the picture
    EXPECT_EQ(result.GetBlue(50, 50), 0);

    wxImage translucent = Filled(10, 10, 0, 0, 0);
    translucent.InitAlpha();
    // One alpha byte for each of the 10 * 10 pixels, all fully transparent. The black picture
    // covers 5 to 14 in the 20x20 box, so its pixel at (10, 10) must show white.
    memset(translucent.GetAlpha(), 0, 100);
    ASSERT_TRUE(ScaleImageToFit(translucent, 20, 20, topLeft, bottomRight, *wxWHITE, true,
                                wxIMAGE_QUALITY_HIGH, result));
    EXPECT_EQ(result.GetRed(10, 10), 255) << "a transparent pixel shows the box";
}

TEST(ScaleImageToFit, RefusesAnEmptyBox)
{
    wxPoint topLeft, bottomRight;
    wxImage result;
    for (const wxSize &box : {wxSize(0, 10), wxSize(10, 0), wxSize(-1, 10)})
        EXPECT_FALSE(ScaleImageToFit(Filled(5, 5, 0, 0, 0), box.x, box.y, topLeft, bottomRight, *wxWHITE,
                                     true, wxIMAGE_QUALITY_HIGH, result));
}

TEST(SaveImageScaledToFit, TypeFollowsTheSourceExtension)
{
    TempDir dir;
    // The case of the extension does not matter. A GIF source, or one with no extension, is saved
    // as JPEG.
    const struct
    {
        const char *source, *file;
        wxBitmapType type;
    } cases[] = {
        {"/pics/a.JPG", "p.jpg", wxBITMAP_TYPE_JPEG},
        {"/pics/a.jpeg", "p.jpeg", wxBITMAP_TYPE_JPEG},
        {"/pics/a.png", "p.png", wxBITMAP_TYPE_PNG},
        {"/pics/a.bmp", "p.bmp", wxBITMAP_TYPE_BMP},
        {"/pics/a.gif", "p.jpg", wxBITMAP_TYPE_JPEG},
        {"/pics/noextension", "p.jpg", wxBITMAP_TYPE_JPEG},
    };
    for (const auto &c : cases) {
        // Goes in as the base name and comes back with the extension added.
        wxString name = "p";
        ASSERT_TRUE(SaveImageScaledToFit(wxSize(100, 100), name, Filled(300, 150, 0, 128, 0), c.source,
                                         dir.Path() + "/", false)) << c.source;
        EXPECT_EQ(name, c.file);
        wxImage saved;
        // Naming the type makes the load fail if the bytes are of another format than the
        // extension says.
        ASSERT_TRUE(saved.LoadFile(dir.File(c.file), c.type)) << c.file;
        EXPECT_EQ(saved.GetSize(), wxSize(100, 50));
        // Several cases write p.jpg; without this a later one could pass on an earlier file.
        wxRemoveFile(dir.File(c.file));
    }
}

TEST(SaveImageScaledToFit, BoxFillingAndOwnSize)
{
    TempDir dir;
    wxString name = "thumb";
    ASSERT_TRUE(SaveImageScaledToFit(wxSize(80, 80), name, Filled(300, 150, 0, 0, 0), "a.png", dir.Path() + "/", true));
    wxImage saved(dir.File(name), wxBITMAP_TYPE_PNG);
    EXPECT_EQ(saved.GetSize(), wxSize(80, 80));
    // 300x150 becomes 80x40 and covers rows 20 to 59, so row 5 shows the white box.
    EXPECT_EQ(saved.GetRed(40, 5), 255);

    name = "logo";
    // Here a 0x0 box means the picture's own size, whereas ScaleImageToFit refuses such a box.
    ASSERT_TRUE(SaveImageScaledToFit(wxSize(0, 0), name, Filled(300, 150, 0, 0, 0), "a.png", dir.Path() + "/", true));
    EXPECT_EQ(wxImage(dir.File(name), wxBITMAP_TYPE_PNG).GetSize(), wxSize(300, 150));
}

TEST(SaveImageScaledToFit, RefusesNamesThatLeaveTheFolder)
{
    TempDir dir;
    for (const char *bad : {"../x", "a/b", "..", ""}) {
        wxString name = bad;
        EXPECT_FALSE(SaveImageScaledToFit(wxSize(10, 10), name, Filled(5, 5, 0, 0, 0), "a.png", dir.Path() + "/sub/", false));
    }
    // A proper name still fails when the folder does not exist.
    wxString name = "x";
    EXPECT_FALSE(SaveImageScaledToFit(wxSize(10, 10), name, Filled(5, 5, 0, 0, 0), "a.png", dir.File("missing/"), false));
}

TEST(MakeGreyImage, UsesLuminanceWeights)
{
    // Red weighs 0.299 and green 0.587: 255 * 0.299 = 76.2 gives 76, and 255 * 0.587 = 149.7 gives
    // 150.
    const wxImage grey = MakeGreyImage(Filled(1, 1, 255, 0, 0));
    EXPECT_EQ(grey.GetRed(0, 0), 76);
    EXPECT_EQ(grey.GetGreen(0, 0), 76);
    EXPECT_EQ(grey.GetBlue(0, 0), 76);
    EXPECT_EQ(MakeGreyImage(Filled(1, 1, 0, 255, 0)).GetRed(0, 0), 150);
}
}
