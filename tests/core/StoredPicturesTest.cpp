// Pictures a normal save puts into "images": the name, size and type of the file each source
// gives.
#include "support/ProjectFixture.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/quantize.h>

namespace {

// The first half describes the source file to make, the second the one file expected in the images
// folder. sameBytes tells a plain copy from a picture that was encoded again.
struct PictureCase
{
    const char *name;
    const char *source; // file name, whose extension may lie about the type
    int width, height;
    wxBitmapType type;
    bool mask;
    const char *stored;
    int storedWidth, storedHeight;
    wxBitmapType storedType;
    bool sameBytes;
};

// Lets GoogleTest print the case's name in a failure instead of the raw bytes of the struct.
std::ostream &operator<<(std::ostream &out, const PictureCase &c)
{
    return out << c.name;
}

// Each case stores the one picture of product 1 in category 0, so the stored names share one stem.
// The 2000 by 1000 pictures shrink to 1024 by 512, which keeps their proportions.
const PictureCase kPictures[] = {
    {"LargeJpegKeepsItsExtension", "big.jpeg", 2000, 1000, wxBITMAP_TYPE_JPEG, false, "image0_0_1.jpeg", 1024, 512,
     wxBITMAP_TYPE_JPEG, false},
    {"LargeGifBecomesJpeg", "big.gif", 2000, 1000, wxBITMAP_TYPE_GIF, false, "image0_0_1.jpg", 1024, 512,
     wxBITMAP_TYPE_JPEG, false},
    {"GifBecomesJpegNotItsBytes", "small.gif", 800, 600, wxBITMAP_TYPE_GIF, false, "image0_0_1.jpg", 800, 600,
     wxBITMAP_TYPE_JPEG, false},
    {"TransparentGifBecomesJpegOnWhite", "clear.gif", 800, 600, wxBITMAP_TYPE_GIF, true, "image0_0_1.jpg", 800, 600,
     wxBITMAP_TYPE_JPEG, false},
    {"NormalJpegTargetsJpg", "photo.jpeg", 300, 200, wxBITMAP_TYPE_JPEG, false, "image0_0_1.jpg", 300, 200,
     wxBITMAP_TYPE_JPEG, true},
    {"PngIsCopied", "photo.png", 300, 200, wxBITMAP_TYPE_PNG, false, "image0_0_1.png", 300, 200, wxBITMAP_TYPE_PNG,
     true},
    {"PngNamedJpgIsEncodedAsJpeg", "lies.jpg", 300, 200, wxBITMAP_TYPE_PNG, false, "image0_0_1.jpg", 300, 200,
     wxBITMAP_TYPE_JPEG, false},
};

class StoredPicture : public ProjectTest, public ::testing::WithParamInterface<PictureCase>
{
};

TEST_P(StoredPicture, IsStoredUnderANameThatTellsItsType)
{
    const PictureCase &c = GetParam();
    wxImage image(c.width, c.height);
    image.SetRGB(wxRect(0, 0, c.width, c.height), 200, 40, 40);
    // The green corner is the area that the mask makes transparent and that is measured at the
    // end.
    image.SetRGB(wxRect(0, 0, 10, 10), 0, 255, 0);
    if (c.type == wxBITMAP_TYPE_GIF) { // GIF files hold a palette
        wxImage quantized;
        ASSERT_TRUE(wxQuantize::Quantize(image, quantized, 256, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE));
        image = quantized;
    }
    // The colour is read back from a pixel in the corner because reducing to a palette may have
    // shifted it from pure green.
    if (c.mask)
        image.SetMaskColour(image.GetRed(2, 2), image.GetGreen(2, 2), image.GetBlue(2, 2));
    const wxString source = dir.File(c.source);
    // The type is given explicitly, so the extension has no say: lies.jpg really holds PNG data.
    ASSERT_TRUE(image.SaveFile(source, c.type));

    wxString folder, images;
    ASSERT_EQ(project->GeneratePaths(dir.File("Sample.wlm"), folder, images), 0);
    ASSERT_EQ(CCategoriesManager::GetInstance()->AddCategory(0, "Cups", -1), 0);
    ProductRecord product;
    product.sku = "P";
    product.status = 1;
    product.images[0] = {wxImage(), source, true};
    ASSERT_EQ(CProductManager::GetInstance()->AddProduct(0, 1, product), 0);
    ASSERT_EQ(project->SaveProducts(folder, false), 0);

    // Hidden files are listed as well, so a leftover temporary file would raise the count above
    // one.
    wxArrayString files;
    wxDir::GetAllFiles(images, &files, "", wxDIR_FILES | wxDIR_HIDDEN);
    ASSERT_EQ(files.size(), 1u) << "no temporary file is left";
    EXPECT_EQ(wxFileName(files[0]).GetFullName(), c.stored);
    wxImage stored;
    // The type is detected from the content, so the stored name cannot hide a wrong format.
    ASSERT_TRUE(stored.LoadFile(files[0], wxBITMAP_TYPE_ANY));
    EXPECT_EQ(stored.GetType(), c.storedType);
    EXPECT_EQ(stored.GetSize(), wxSize(c.storedWidth, c.storedHeight));
    EXPECT_EQ(TempDir::Read(files[0]) == TempDir::Read(source), c.sameBytes);
    if (c.mask) { // white where the mask colour was (JPEG keeps it near enough)
        // White sums to 765 and the limit is 690, while the green that was masked out would give
        // only about 255.
        EXPECT_GT(stored.GetGreen(2, 2) + stored.GetRed(2, 2) + stored.GetBlue(2, 2), 3 * 230);
    }
    ProductRecord saved;
    CProductManager::GetInstance()->GetProduct(0, 1, saved);
    // After the save the product refers to the stored file and no longer to the source.
    EXPECT_EQ(saved.images[0].full, files[0]);
}

INSTANTIATE_TEST_SUITE_P(Sources, StoredPicture, ::testing::ValuesIn(kPictures),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
