// A change of skin re-pictures the areas that follow the skin and leaves the rest alone.
#include "MainWindowFixture.h"
#include "MenuPictures.h"

#include "foundation/ImageFit.h"
#include "foundation/TraceLog.h"
#include "shopsettings/CShopSettings.h"
#include "shopsettings/ShippingPage.h"
#include "shopsettings/ThemesPage.h"
#include "widgets/CControlSwitch.h"
#include "widgets/CCustomToolBarBtn.h"
#include "widgets/vtToolBarBook.h"

#include <wx/bmpbuttn.h>
#include <wx/ffile.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

namespace {
// Gives the address of the bitmap the window holds under the name, not a copy, so that callers can
// compare identity. The pointer starts as null and stays so if the lookup sets nothing.
const wxBitmap *Kept(const CInterfaz &window, const char *name)
{
    const wxBitmap *picture = nullptr;
    window.GetSkinBitmapPtr(name, picture);
    return picture;
}

// Builds the expected disabled look the way the tests define it: the enabled picture through
// MakeGreyImage.
wxBitmap Grey(const wxBitmap &picture)
{
    return wxBitmap(MakeGreyImage(picture.ConvertToImage()));
}
}

TEST_F(MainWindowFixture, ChangingTheSkinRepicturesPanelSwitchAndPreviewOnly)
{
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created) << window.GetLastError();
    // These wxBitmap copies share their data by reference count, so they still hold the old
    // pictures if a tool is later given another one.
    const wxBitmap undoTool = window.GetToolBar()->FindById(91)->GetNormalBitmap();
    const wxBitmap addTool = window.Frame().actionToolBar->FindById(2)->GetNormalBitmap();
    const wxBitmap undoItem = window.GetMenuBar()->FindItem(98)->GetBitmap();
    // Run before the star is read, so that proStar holds the picture of the skin in use before the
    // change.
    ASSERT_TRUE(window.SetSkinPropertiesPannel());
    const wxBitmap proStar = window.GetPropertiesPictures().starOn;

    ASSERT_TRUE(window.ChangeSkin("Default_Free"));
    const PropertiesPictures &p = window.GetPropertiesPictures();
    // Shows that the two skins really differ in this picture; without it, the comparisons below
    // could pass with the skin unchanged.
    EXPECT_FALSE(SamePicture(p.starOn, proStar));
    EXPECT_TRUE(SamePicture(p.starOn, ExpectedPicture(window, "skin:StarEnabled.png")));
    EXPECT_TRUE(SamePicture(p.starOff, ExpectedPicture(window, "skin:StarDisabled.png")));
    EXPECT_TRUE(SamePicture(p.publishOff, ExpectedPicture(window, "skin:UploadItemDisabled.png")));
    EXPECT_TRUE(SamePicture(p.add, ExpectedPicture(window, "skin:More.png")));
    // Pairs of pointers avoid copying the bitmaps. Each disabled picture must be the grey copy of
    // its own enabled one, so both have to be renewed together.
    for (const auto &[normal, disabled] : {std::pair(&p.add, &p.addDisabled), std::pair(&p.remove, &p.removeDisabled),
                                           std::pair(&p.up, &p.upDisabled), std::pair(&p.down, &p.downDisabled),
                                           std::pair(&p.rename, &p.renameDisabled)})
        EXPECT_TRUE(SamePicture(*disabled, Grey(*normal)));
    // The name has no "skin:" prefix: this picture lies in StaticImages and is the same for every
    // skin, unlike those checked above.
    EXPECT_TRUE(SamePicture(p.rename, ExpectedPicture(window, "RenameGroup.png")));

    // Addresses are compared here, not pixels: after the change, both controls must point at the
    // very bitmaps that the window now keeps, and a pointer left from the old skin would fail.
    EXPECT_EQ(window.GetSwitchPagesProducts()->GetImage(), Kept(window, "SwapViewEnabled.png"));
    EXPECT_EQ(window.GetSwitchPagesProducts()->GetImageOver(), Kept(window, "SwapViewEnabledOver.png"));
    EXPECT_EQ(window.GetPreviewButton()->GetImage(), Kept(window, "preview_dropbox.png"));
    EXPECT_EQ(window.GetPreviewButton()->GetImageOver(), Kept(window, "preview_dropbox_over.png"));

    // The other half of the rule: the main tool bar, the action tool bar and the menu keep the
    // pictures taken before the change.
    EXPECT_TRUE(SamePicture(window.GetToolBar()->FindById(91)->GetNormalBitmap(), undoTool));
    EXPECT_TRUE(SamePicture(window.Frame().actionToolBar->FindById(2)->GetNormalBitmap(), addTool));
    EXPECT_TRUE(SamePicture(window.GetMenuBar()->FindItem(98)->GetBitmap(), undoItem));
}

TEST_F(MainWindowFixture, ChangingTheSkinRepicturesTheShopSettingsDialog)
{
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created) << window.GetLastError();
    // The dialog is fetched before the change and the same pointer is used after it, so the test
    // covers re-picturing an existing dialog.
    CShopSettings *dialog = window.GetShopSettingsDialog();
    ASSERT_NE(dialog, nullptr);
    // Indexed by page number in the loop below, so the order must follow CShopSettings::Page, with
    // one entry for each page up to PageCount.
    const char *const tabs[] = {"skin:Settings.png", "skin:Styles.png", "skin:Payment.png",
                                "skin:Shipping.png", "skin:Taxes.png",  "skin:Server.png"};
    // Reads the button afresh on each call, which lets the same lambda serve before and after the
    // change.
    const auto tab = [&](int page) { return dialog->Book()->GetPage(page)->button->GetNormalBitmap(); };
    const wxBitmap proPayment = tab(CShopSettings::PagePayment);

    ASSERT_TRUE(window.ChangeSkin("Default_Free"));
    // Guards the loop below, which would also pass if both skins had the same tab pictures.
    EXPECT_FALSE(SamePicture(tab(CShopSettings::PagePayment), proPayment));
    for (int page = 0; page < CShopSettings::PageCount; ++page)
        EXPECT_TRUE(SamePicture(tab(page), ExpectedPicture(window, tabs[page]))) << tabs[page];
    EXPECT_TRUE(SamePicture(dialog->GetThemesPage()->refreshButton->GetBitmap(),
                            ExpectedPicture(window, "skin:Refresh.png")));
    ShippingPage *shipping = dialog->GetShippingPage();
    // The picture due depends on the button's state at this moment: the plain one when enabled,
    // its grey copy when disabled.
    EXPECT_TRUE(SamePicture(shipping->deleteMethod->GetBitmap(),
                            shipping->deleteMethod->IsEnabled() ? ExpectedPicture(window, "skin:Minus.png")
                                                                : Grey(ExpectedPicture(window, "skin:Minus.png"))));
}

TEST_F(MainWindowFixture, WithoutTheRenamePictureBothItsSettersFail)
{
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created) << window.GetLastError();
    // The archive is swapped only once the window exists, so start-up has all its pictures and
    // just the setters called below miss this one.
    window.SetDataArchivePath(ArchiveWithout("StaticImages/RenameGroup.png"));
    const wxString log = m_folders.Root().File("trace.log");
    // The log runs around the two setters alone, so the count at the end takes in no messages from
    // start-up.
    ASSERT_EQ(TraceLog::Get()->Start("Wareloom", log, false, true), 0);
    // Both results wait in variables until the log is stopped. The second setter runs even though
    // the first one fails.
    const bool properties = window.SetSkinPropertiesPannel();
    const bool grid = window.SetSkinItemsGrid();
    TraceLog::Get()->Stop();
    EXPECT_FALSE(properties);
    EXPECT_FALSE(grid);
    // This setter does not need the missing picture, so it still succeeds with the same archive.
    EXPECT_TRUE(window.SetSkinSwitchView());
    // Replace returns how many occurrences it replaced; the text is changed only to count the
    // message.
    wxString text;
    ASSERT_TRUE(wxFFile(log).ReadAll(&text));
    // Once from each setter.
    EXPECT_EQ(text.Replace("Error cargando la imagen: RenameGroup.png", ""), 2u);
}
