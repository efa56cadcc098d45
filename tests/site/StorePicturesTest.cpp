// The pictures of a generated store: full-size files, thumbnails on white, the placeholder, and
// sources that are not what their names say.
#include "SiteFixture.h"

#include "catalogue/CategoriesManager.h"
#include "core/ProjectXml.h"
#include "foundation/ReplacingFile.h"
#include "foundation/XmlStreamWriter.h"
#include "support/CaseName.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <string>
#include <sys/stat.h>

namespace {

// Far enough from white in each channel that IsNear cannot take one for the other: its red passes
// from 177 to 223, white's from 232 up.
const wxColour kRed(200, 30, 30);

// The format is given apart from the name, so a test can write a PNG under a JPEG name.
wxString MakePicture(const TempDir &dir, const wxString &name, int width, int height, wxBitmapType type)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), kRed.Red(), kRed.Green(), kRed.Blue());
    const wxString path = dir.File(name);
    EXPECT_TRUE(image.SaveFile(path, type)) << name;
    return path;
}

// Near the colour: JPEG moves colours a little.
bool IsNear(const wxImage &image, int x, int y, const wxColour &colour)
{
    return std::abs(image.GetRed(x, y) - colour.Red()) < 24 && std::abs(image.GetGreen(x, y) - colour.Green()) < 24 &&
           std::abs(image.GetBlue(x, y) - colour.Blue()) < 24;
}

class StorePicturesTest : public SiteTest
{
protected:
    void SetUp() override
    {
        // The base comes first, because the lines below already use the generator it provides.
        SiteTest::SetUp();
        // The three sizes differ, so a file made with the wrong one fails its size check.
        style.thumbsize = wxSize(100, 100);
        style.groupimagesize = wxSize(60, 40);
        style.tilethumbsize = wxSize(30, 30);
        web->SetStyle(style);
        Paths();
        // Ends in a slash, so tests can append a bare file name.
        images = web->GetPaths().images + "/";
    }
    wxImage Written(const wxString &name) const { return wxImage(images + name); }
    // Saves the product's pictures as category 3 and returns the XML that describes them.
    // SaveImagesInformation fills the list of shown pictures, and SaveProductPictures writes its
    // elements from that list. The 3 comes back in the file names: product 7's main picture is
    // imageMain_3_7.
    StoreFile WriteImages(const ProductRecord &product, int expected = 0)
    {
        std::string bytes;
        {
            // This inner block must end before the bytes are stored: leaving it destroys the
            // group, the element stream and the writer, in that order. The local images hides the
            // member of the same name.
            XmlStreamWriter xml(bytes, 2);
            ProjectXml::ElementStream out(xml);
            const auto images = out.Group("images");
            std::vector<StorePictures::Shown> shown;
            EXPECT_EQ(web->SaveImagesInformation(product, 3, shown), expected);
            StorePictures::SaveProductPictures(shown, out);
        }
        EXPECT_TRUE(ReplacingFile::WriteAll(dir.File("images.xml"), bytes.data(), bytes.size()));
        return StoreFile(dir.File("images.xml"));
    }

    StyleRecord style;
    wxString images;
    // For tests that call the picture code directly instead of through the generator.
    StorePictures pictures;
};

struct SizeCase
{
    const char *name;
    int width, height;
    wxBitmapType type;
    const char *file;
    wxSize full;
    wxRect placed; // where the picture lies in the 100 x 100 thumbnail
};

class PictureSizeTest : public StorePicturesTest, public ::testing::WithParamInterface<SizeCase>
{
};

TEST_P(PictureSizeTest, FullSizeAndThumbnailOnWhite)
{
    const SizeCase &c = GetParam();
    const wxString source = MakePicture(dir, c.file, c.width, c.height, c.type);
    ProductRecord product;
    product.id = 7;
    // Slot 0 is the main picture. The image object is empty, so the pixels have to come from the
    // file at the path.
    product.images[0] = {wxImage(), source, true};
    const StoreFile xml = WriteImages(product);
    const wxString extension = wxFileName(c.file).GetExt();
    EXPECT_EQ(xml.Text("main/full"), "vtdata/images/imageMain_3_7." + extension);
    EXPECT_EQ(xml.Text("main/small"), "vtdata/images/smallMain_3_7." + extension);
    const wxImage full = Written("imageMain_3_7." + extension);
    EXPECT_EQ(full.GetSize(), c.full);
    const wxImage thumb = Written("smallMain_3_7." + extension);
    ASSERT_EQ(thumb.GetSize(), wxSize(100, 100));
    // Two pixels in from each edge, and two out: JPEG blurs the edge itself.
    const wxRect &in = c.placed;
    // For a picture placed at (0, 25) and 100 x 50 in size, the right edge is 99 and the bottom
    // 74, so the points tried are (2, 27) and (97, 72).
    EXPECT_TRUE(IsNear(thumb, in.x + 2, in.y + 2, kRed));
    EXPECT_TRUE(IsNear(thumb, in.GetRight() - 2, in.GetBottom() - 2, kRed));
    // Without a margin the point two pixels out would lie outside the thumbnail, so it is tried
    // only where there is one.
    if (in.y > 0) {
        EXPECT_TRUE(IsNear(thumb, in.x + 2, in.y - 2, *wxWHITE));
    }
    if (in.x > 0) {
        EXPECT_TRUE(IsNear(thumb, in.x - 2, in.y + 2, *wxWHITE));
    }
}

// Large pictures shrink to 1024 pixels, small ones are not enlarged, and the thumbnail centres
// what it holds: 2048 x 1024 becomes 100 x 50 with (100 - 50) / 2 = 25 rows of white above, while
// 50 x 40 keeps its size and lies at (25, 30).
const SizeCase kSizes[] = {
    {"large png", 2048, 1024, wxBITMAP_TYPE_PNG, "big.png", wxSize(1024, 512), wxRect(0, 25, 100, 50)},
    {"wide jpeg", 400, 200, wxBITMAP_TYPE_JPEG, "wide.jpg", wxSize(400, 200), wxRect(0, 25, 100, 50)},
    {"small bmp", 50, 40, wxBITMAP_TYPE_BMP, "small.bmp", wxSize(50, 40), wxRect(25, 30, 50, 40)},
    {"jpeg extension", 100, 100, wxBITMAP_TYPE_JPEG, "Photo.jpeg", wxSize(100, 100), wxRect(0, 0, 100, 100)},
};
INSTANTIATE_TEST_SUITE_P(Sizes, PictureSizeTest, ::testing::ValuesIn(kSizes), NameFromField<&SizeCase::name>());

TEST_F(StorePicturesTest, APictureThatFitsIsCopiedOnlyWhenItIsWhatItsNameSays)
{
    ProductRecord product;
    product.id = 7;
    product.images[0] = {wxImage(), MakePicture(dir, "photo.jpg", 800, 600, wxBITMAP_TYPE_JPEG), true};
    // A PNG under a JPEG name is encoded as the JPEG its name promises.
    product.images[1] = {wxImage(), MakePicture(dir, "fake.jpg", 80, 60, wxBITMAP_TYPE_PNG), true};
    WriteImages(product);
    // Equal bytes show that the file was copied and not encoded again.
    EXPECT_EQ(TempDir::Read(images + "imageMain_3_7.jpg"), TempDir::Read(product.images[0].full));
    const std::string reencoded = TempDir::Read(images + "full1_3_7.jpg");
    ASSERT_GE(reencoded.size(), 2u);
    // FF D8 are the two bytes every JPEG file starts with.
    EXPECT_EQ(reencoded.substr(0, 2), "\xFF\xD8");
}

TEST_F(StorePicturesTest, TransparencyBecomesWhite)
{
    wxImage masked(40, 40);
    // Magenta is the mask colour and so the transparent part; a red square covers pixels 10 to 29
    // both ways.
    masked.SetRGB(wxRect(0, 0, 40, 40), 255, 0, 255);
    masked.SetRGB(wxRect(10, 10, 20, 20), kRed.Red(), kRed.Green(), kRed.Blue());
    masked.SetMaskColour(255, 0, 255);
    const wxString source = dir.File("masked.png");
    ASSERT_TRUE(masked.SaveFile(source, wxBITMAP_TYPE_PNG));
    pictures.StartRun(web->GetPaths().files, web->GetPaths().images, style);
    // Both strings go in as bare names and come back with the extension of the file written.
    wxString full = "full", thumb = "thumb";
    pictures.SaveBitmap(full, masked, source, thumb, wxSize(100, 100));
    EXPECT_EQ(full, "full.png");
    const wxImage written = Written(full);
    ASSERT_TRUE(written.IsOk());
    EXPECT_TRUE(IsNear(written, 0, 0, *wxWHITE));
    // The written file may have a mask, but not the magenta one of the source.
    EXPECT_FALSE(written.HasMask() && written.GetMaskRed() == 255 && written.GetMaskBlue() == 255 &&
                 written.GetMaskGreen() == 255);
    EXPECT_TRUE(IsNear(written, 20, 20, kRed));
    // The 40 x 40 picture lies at (100 - 40) / 2 = 30, so this pixel is the picture's own
    // transparent corner and not the margin around it.
    EXPECT_TRUE(IsNear(Written(thumb), 30, 30, *wxWHITE));
}

TEST_F(StorePicturesTest, SlotsOneAndThreeWithThePlaceholderAsMainPicture)
{
    ProductRecord product;
    product.id = 7;
    product.images[1] = {wxImage(), MakePicture(dir, "one.png", 20, 20, wxBITMAP_TYPE_PNG), true};
    product.images[3] = {wxImage(), MakePicture(dir, "three.jpg", 20, 20, wxBITMAP_TYPE_JPEG), true};
    // A slot with an empty path counts as no picture, and slot 0 is not set at all, which brings
    // in the placeholder.
    product.images[2] = {wxImage(), "", true};
    const StoreFile xml = WriteImages(product);
    EXPECT_EQ(xml.Text("main/full"), "vtdata/images/imageMain_3_7.png");
    EXPECT_EQ(Written("imageMain_3_7.png").GetSize(), wxSize(240, 120));
    EXPECT_EQ(TempDir::Read(images + "imageMain_3_7.png"), TempDir::Read(folders.DataFolder() + "NoImageLarge.png"));
    EXPECT_EQ(xml.Count("thumb"), 2);
    // The index counts the elements written, while the number in the file name is the slot: the
    // second thumb comes from slot 3.
    EXPECT_EQ(xml.Text("thumb[0]/full"), "vtdata/images/full1_3_7.png");
    EXPECT_EQ(xml.Text("thumb[1]/small"), "vtdata/images/small3_3_7.jpg");
}

TEST_F(StorePicturesTest, SourcesThatAreNoPicturesAreNeverPublished)
{
    ProductRecord product;
    product.id = 7;
    product.images[0] = {wxImage(), dir.Write("broken.jpg", "not a picture"), true};
    product.images[1] = {wxImage(), dir.Write("text.png", "text"), true};
    // Opening a named pipe for reading waits until someone writes to it, so the source has to be
    // turned down before it is opened in the ordinary way, or the test would hang.
    const wxString fifo = dir.File("fifo.jpg");
    ASSERT_EQ(::mkfifo(fifo.fn_str(), 0600), 0);
    product.images[2] = {wxImage(), fifo, true};
    product.images[4] = {wxImage(), dir.File("missing.jpg"), true};
    const StoreFile xml = WriteImages(product);
    // The main picture falls back to the placeholder under its own names.
    EXPECT_EQ(xml.Text("main/full"), "vtdata/images/imageMain_3_7.png");
    EXPECT_EQ(Written("imageMain_3_7.png").GetSize(), wxSize(240, 120));
    // The source was a JPEG by name and the placeholder is a PNG, so nothing may be left under the
    // source's extension.
    EXPECT_FALSE(wxFileName::FileExists(images + "imageMain_3_7.jpg"));
    EXPECT_EQ(xml.Count("thumb"), 0);
}

TEST_F(StorePicturesTest, WithoutThePlaceholderTheProductsImagesStayEmpty)
{
    skin.present = false;
    ProductRecord product;
    product.id = 7;
    // The failure comes back as the return code, yet the XML is still written and can be searched
    // for the main element.
    const StoreFile xml = WriteImages(product, -14999);
    EXPECT_FALSE(xml.Has("main"));
}

TEST_F(StorePicturesTest, CategoryFullThumbnailAndTileFiles)
{
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    ASSERT_EQ(categories->AddCategory(5, "Own", -1), 0);
    // Twice as wide as high, unlike the thumbnail and the tile, whose files must still have
    // exactly the style's sizes. The full file shrinks from 1200 x 600 to 1024 x 512.
    const wxString source = MakePicture(dir, "cat.png", 1200, 600, wxBITMAP_TYPE_PNG);
    wxImage picture(source);
    ASSERT_EQ(categories->SetImage(5, picture, source), 0);
    ASSERT_EQ(categories->AddCategory(6, "Plain", -1), 0);
    categories->SetOriginalImagePathOnly(6, "");
    Refresh();
    // The style is given again after Refresh and before the paths are made, as in SetUp, because
    // the sizes expected below are its sizes.
    web->SetStyle(style);
    Paths();
    ASSERT_EQ(web->SaveCategories(), 0);
    EXPECT_EQ(Written("imageFullCat_5.png").GetSize(), wxSize(1024, 512));
    EXPECT_EQ(Written("imageThumbCat_5.png").GetSize(), wxSize(60, 40));
    EXPECT_EQ(Written("tileThumbCat_5.png").GetSize(), wxSize(30, 30));
    // The tile comes as a thumbnail only.
    EXPECT_FALSE(wxFileName::FileExists(images + "tileFullCat_5.png"));
    // The placeholder serves the category without a picture, and its files are copies.
    EXPECT_EQ(TempDir::Read(images + "imageFullCat_6.png"), TempDir::Read(folders.DataFolder() + "NoImageLarge.png"));
    EXPECT_EQ(Written("imageThumbCat_6.png").GetSize(), wxSize(60, 40));
}

} // namespace
