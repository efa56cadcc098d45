#include "support/StoreMaker.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"

#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/ImageFit.h"
#include "foundation/UndoRedoManager.h"

#include <wx/file.h>
#include <wx/filename.h>

#include <memory>

const std::vector<wxString> &StoreSecrets()
{
    static const std::vector<wxString> secrets = {"PayPalPw-7f3a91", "GoogleKey-52c8e0", "AuthorizeKey-9d41b7",
                                                  "Secret2CO-c03e55", "WorldPayPw-61aa2f", "ServerPw-e4b90d"};
    return secrets;
}

namespace {
constexpr int kCategories = 20;
// With pictures: two per product, every tenth a camera's 2000 x 1500 JPEG, the others small PNGs.
constexpr int kPicturesPerProduct = 2;
constexpr int kCameraEvery = 10;

// The picture files of a product, written straight into the project's "images" folder under the
// names a save gives them, so that the save keeps them as they are. Each small picture has a
// colour of its own; the camera pictures share a few encoded gradients, which costs the maker
// little and the generator as much as any photo of that size.
class PictureMaker
{
public:
    explicit PictureMaker(const wxString &folder) : m_folder(folder)
    {
        for (int variant = 0; variant < 4; ++variant) {
            wxImage photo(2000, 1500);
            unsigned char *rgb = photo.GetData();
            for (int y = 0; y < 1500; ++y)
                for (int x = 0; x < 2000; ++x, rgb += 3) {
                    rgb[0] = static_cast<unsigned char>(x * 255 / 2000);
                    rgb[1] = static_cast<unsigned char>(y * 255 / 1500);
                    rgb[2] = static_cast<unsigned char>(variant * 60);
                }
            m_photos.emplace_back();
            EncodePicture(photo, wxBITMAP_TYPE_JPEG, m_photos.back());
        }
    }

    // The slot's picture of the product; false when it could not be written.
    bool Make(int index, int slot, int category, int product, ImageRecord &image)
    {
        const bool camera = index % kCameraEvery == 0;
        const wxString path = wxFileName(m_folder, wxString::Format("image%d_%d_%d", slot, category, product),
                                         camera ? "jpg" : "png")
                                  .GetFullPath();
        std::vector<char> small;
        const std::vector<char> *bytes = &m_photos[size_t(index) % m_photos.size()];
        if (!camera) {
            wxImage picture(64, 48);
            picture.SetRGB(wxRect(0, 0, 64, 48), static_cast<unsigned char>(index),
                           static_cast<unsigned char>(index >> 8), static_cast<unsigned char>(slot * 90));
            if (!EncodePicture(picture, wxBITMAP_TYPE_PNG, small))
                return false;
            bytes = &small;
        }
        wxFile file;
        if (bytes->empty())
            return false;
        if (!file.Create(path, true) || file.Write(bytes->data(), bytes->size()) != bytes->size())
            return false;
        image.full = path;
        image.isset = true;
        return true;
    }

private:
    wxString m_folder;
    std::vector<std::vector<char>> m_photos;
};

bool AddProducts(int count, PictureMaker *pictures)
{
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    CProductManager *products = CProductManager::GetInstance();
    for (int c = 0; c < kCategories && count > 0; ++c)
        categories->AddCategory(1000 + c, wxString::Format("Category %d", c), -1);
    for (int p = 0; p < count; ++p) {
        ProductRecord r;
        r.title = wxString::Format("Product %d", p);
        r.mainheaderisset = true;
        r.shortdescription = "A product of the store";
        r.secondaryheaderisset = true;
        r.sku = wxString::Format("SKU-%d", p);
        r.retailprice = 1000 + p;
        r.yourprice = 900 + p;
        // Filled in: a category takes one empty product only, and empty ones are not saved.
        r.status = 1;
        // Published, as a shop owner's products are: a generated store holds their pages.
        r.flags = ProductRecord::kUploaded;
        const int category = 1000 + p % kCategories;
        for (int slot = 0; pictures && slot < kPicturesPerProduct; ++slot)
            if (!pictures->Make(p * kPicturesPerProduct + slot, slot, category, 1000 + p, r.images[slot]))
                return false;
        products->AddProduct(category, 1000 + p, r);
    }
    return true;
}
}

bool MakeStore(const wxString &path, const wxString &name, bool withSecrets, int products, wxString &error,
               bool withPictures)
{
    CUndoRedoManager::GetInstance()->Init();
    CCore *core = CCore::GetInstance();
    ProjectManager *project = ProjectManager::GetInstance();
    auto step = [&](bool ok, const char *what) {
        if (!ok && error.empty())
            error = wxString(what) + ": " + core->GetLastError() + project->GetLastError();
        return ok;
    };
    bool ok = step(core->Init() == 0, "core") && step(project->NewProject(true) == 0, "new project");
    if (ok) {
        ShopSettingsRecord settings;
        project->GetProject(settings);
        settings.name = name;
        if (withSecrets) {
            const std::vector<wxString> &s = StoreSecrets();
            settings.paypalpassword = s[0];
            settings.googlekey = s[1];
            settings.authorizekey = s[2];
            settings.secret2CO = s[3];
            settings.passwordworldpay = s[4];
            settings.serverloginpassword = s[5];
        }
        project->SetProject(settings);
    }
    wxString folder, images;
    ok = ok && step(project->GeneratePaths(path, folder, images) == 0, "paths");
    if (ok) {
        std::unique_ptr<PictureMaker> pictures;
        if (withPictures)
            pictures = std::make_unique<PictureMaker>(images);
        ok = step(AddProducts(products, pictures.get()), "pictures");
    }
    ok = ok && step(project->SaveCategories(wxFileName(folder, "categories.xml").GetFullPath(), false) == 0, "categories") &&
         step(project->SaveProducts(folder, false) == 0, "products") &&
         step(project->SavePages(wxFileName(folder, "pages.xml").GetFullPath()) == 0, "pages") &&
         step(project->SaveProjectFile(path, images, false) == 0, "project file");
    delete core;
    CUndoRedoManager::DeleteInstance();
    return ok;
}
