/*
 * Puts one stored product into a live detail panel and lets a test compare what the picture boxes
 * hold with what the product manager holds. SetUp works in order of need: skins before the
 * pictures taken from them, the category before its product, and the panel before the product is
 * shown. Helpers that change the product go through the manager and then show it again, so panel
 * and model start each check from the same record. TearDown takes the window away before the skins
 * and the core it relies on.
 */
#pragma once
// The detail panel in a frame over a started core (real managers behind a recording main window),
// the built skins' pictures served as the main window's, and picture files made for the test.
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/DataArchive.h"
#include "support/ProjectFixture.h"
#include "support/RunUntil.h"
#include "views/BoxPictureCache.h"
#include "views/CImageProduct.h"
#include "views/CProductDetail.h"
#include "views/CThumbManager.h"
#include "widgets/ISkinClient.h"
#include "widgets/MainWindowLink.h"
#include "widgets/SkinManager.h"

#include <wx/frame.h>

#include <cstring>

// Names the skin pictures wanted and hands them out by name. It has to be registered with the
// SkinManager before Picture is called, as SetUp does.
class DetailSkin : public ISkinClient
{
public:
    ~DetailSkin() = default;
    void OnSkinImagesChanged() override {}
    bool GetSkinImageNames(std::vector<wxString> &names) override
    {
        // The names are appended, so entries already in the list stay.
        names.insert(names.end(), {"NoImageLarge.png", "NoImageSmall.png", "Trash.png", "TrashOver.png",
                                   "alert_32.png", "info_32.png"});
        return true;
    }
    wxBitmap Picture(const wxString &name) const
    {
        wxBitmap picture;
        GetSkinBitmap(name, picture);
        return picture;
    }
};

class DetailTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // Registration is on while the category and product are added, so a test should compare
        // UndoSteps before and after its action rather than expect a fixed number.
        CUndoRedoManager::GetInstance()->EnableRegisterActions(true);
        // The cache is reached through a static accessor and so is shared between tests; without
        // clearing it, a picture from an earlier test could be found again.
        BoxPictureCache::Get().Clear();
        ASSERT_TRUE(skins.Init(GetDataArchivePath(), "Default_Pro"));
        ASSERT_TRUE(skins.RegisterClient(&skin, "Default_Pro"));
        MainWindowLink::Install(&skin, nullptr);
        CCategoriesManager *cm = CCategoriesManager::GetInstance();
        // The 0 is the result code of the call; the id itself comes back in c.
        ASSERT_EQ(cm->GetNextFreeId(c), 0);
        ASSERT_EQ(cm->AddCategory(c, "Shirts", -1), 0);
        ProductRecord r;
        pm->GetNextFreeId(p);
        pm->GetNextFreeSKU(r.sku);
        r.title = r.edittitle = "Shirt";
        r.mainheaderisset = r.editmainheaderisset = true;
        r.status = 1;
        ASSERT_EQ(pm->AddProduct(c, p, r), 0);
        frame = new wxFrame(nullptr, wxID_ANY, "detail", wxPoint(0, 0), wxSize(825, 575));
        RichEditorPictures pictures;
        // One plain 16 by 16 bitmap fills all the editor's picture pairs, so the panel gets valid
        // pictures without taking them from the skin.
        const wxBitmap tool(wxImage(16, 16));
        for (auto &pair : pictures.menu)
            pair = {tool, tool};
        for (auto &pair : pictures.tools)
            pair = {tool, tool};
        panel = new CProductDetail(frame, skin.Picture("NoImageLarge.png"), skin.Picture("NoImageSmall.png"),
                                   skin.Picture("Trash.png"), skin.Picture("TrashOver.png"), pictures);
        panel->SetSize(frame->GetClientSize());
        panel->ResizeItemDetail(wxSize(825, 575));
        ShowProduct();
        // Clearing comes last, so the calls recorded while setting up do not mix with those a test
        // causes.
        window.calls.clear();
    }
    void TearDown() override
    {
        // The drag runner is static and would otherwise stay in place for the next test.
        CImageProduct::SetDragRunner(nullptr);
        frame->Destroy();
        // Destroy on a frame puts off the deletion, so events are run here to let the frame and
        // its panel go while the skins and managers still exist.
        wxYield();
        // The link was given the address of a member of this fixture, so it has to be cleared
        // before the fixture is destroyed.
        MainWindowLink::Install(nullptr, nullptr);
        skins.Done();
        ProjectTest::TearDown();
    }

    // Shows the stored product as the main window does.
    void ShowProduct()
    {
        ProductRecord r;
        ASSERT_EQ(pm->GetProduct(c, p, r), 0);
        panel->SetIds(c, p);
        panel->ConfigureDetail(true);
        panel->ModifyProduct(r);
    }

    ProductRecord Stored()
    {
        // A function that returns a value cannot use ASSERT, so a failed read is reported and the
        // test goes on with a default record.
        ProductRecord r;
        EXPECT_EQ(pm->GetProduct(c, p, r), 0);
        return r;
    }

    // A picture file of one colour.
    wxString Picture(const wxString &name, const wxSize &size, const wxColour &colour,
                     wxBitmapType type = wxBITMAP_TYPE_PNG)
    {
        wxImage image(size);
        image.SetRGB(wxRect(size), colour.Red(), colour.Green(), colour.Blue());
        const wxString path = dir.File(name);
        // The type argument decides the format, not the extension in name, so the two have to be
        // kept in step by the caller.
        EXPECT_TRUE(image.SaveFile(path, type));
        return path;
    }

    // Gives the product these pictures (paths; empty for a default) through the model, and shows it.
    void GivePictures(const std::vector<wxString> &paths)
    {
        for (size_t i = 0; i < paths.size(); ++i) {
            // The index is the picture's position, so {"", "a.png"} sets position 1 and leaves
            // position 0 as it was. A picture given earlier is not removed by an empty path.
            if (paths[i].empty())
                continue;
            wxImage image;
            ASSERT_TRUE(image.LoadFile(paths[i]));
            ASSERT_EQ(pm->SetOriginalImage(c, p, paths[i], image, unsigned(i), true), 0);
        }
        ShowProduct();
    }

    // What the boxes hold: each box's path, or "-" for a default picture.
    std::vector<wxString> Boxes()
    {
        std::vector<ImageRecord> images;
        panel->GetThumbs()->GetAllImages(images);
        std::vector<wxString> held;
        for (const ImageRecord &image : images)
            held.push_back(image.isset ? image.full : wxString("-"));
        return held;
    }

    // What the model holds, in the same form.
    std::vector<wxString> Model()
    {
        std::vector<wxString> held;
        // Looping over a data member of the returned record keeps the whole temporary record alive
        // until the loop ends.
        for (const ImageRecord &image : Stored().images)
            held.push_back(image.isset ? image.full : wxString("-"));
        return held;
    }

    // position counts from 0 and must be below the number of boxes, as the index is not checked.
    CImageProduct *Box(int position) { return panel->GetThumbs()->GetBoxes()[position]; }

    wxImage Shown(int position)
    {
        wxBitmap bitmap;
        Box(position)->GetImage(bitmap);
        return bitmap.ConvertToImage();
    }

    size_t UndoSteps()
    {
        // Starting from -1 makes a count that was not filled in come out as a huge number instead
        // of a believable 0.
        int undo = -1, redo = -1;
        std::vector<wxString> undoTexts, redoTexts;
        CUndoRedoManager::GetInstance()->GetActionsDescriptions(undo, undoTexts, redo, redoTexts, false);
        return size_t(undo);
    }

    SkinManager skins;
    DetailSkin skin;
    CProductManager *pm = CProductManager::GetInstance();
    int c = -1;
    int p = -1;
    wxFrame *frame = nullptr;
    CProductDetail *panel = nullptr;
};

// Compares sizes before bytes, so memcmp reads within both buffers: 16 by 16 pixels are 768 bytes
// of RGB. Alpha and masks are not compared, and two invalid images do not count as the same.
inline bool SameImage(const wxImage &a, const wxImage &b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           memcmp(a.GetData(), b.GetData(), size_t(a.GetWidth()) * a.GetHeight() * 3) == 0;
}
