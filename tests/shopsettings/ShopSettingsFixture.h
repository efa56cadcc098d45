#pragma once
// The shop settings dialog over a started core and real project manager, a themes folder of the
// test's own and the main window's skin pictures from the data archive.
#include "shopsettings/CShopSettings.h"
#include "shopsettings/YourShopPage.h"
#include "support/ProjectFixture.h"
#include "support/ScriptedPrompt.h"
#include "support/ThemePackages.h"
#include "themes/StyleManager.h"

#include "foundation/DataArchive.h"
#include "foundation/EventTypes.h"
#include "registry/RegistryFile.h"
#include "widgets/ISkinClient.h"
#include "widgets/MainWindowLink.h"
#include "widgets/SkinManager.h"

#include <wx/button.h>
#include <wx/mstream.h>

// Asks the skin for every picture the dialog takes.
class DialogSkin : public ISkinClient
{
public:
    void OnSkinImagesChanged() override {}
    bool GetSkinImageNames(std::vector<wxString> &names) override
    {
        for (const char *n : {"Settings.png", "Styles.png", "Payment.png", "Shipping.png", "Server.png", "Taxes.png",
                              "Refresh.png", "More.png", "Minus.png", "page_paste.png", "page_copy.png",
                              "cut_red.png", "info_32.png", "alert_32.png"})
            names.push_back(n);
        return true;
    }
};

// PNG bytes of a picture of one colour.
inline std::string OneColourPng(const wxColour &colour, int width = 320, int height = 200)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

class ShopSettingsTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        ASSERT_TRUE(StoreRegistryValue(MakerKey(WareloomThemesSubKey), "ThemesPath", themes.Path()));
        AddTheme("Pro Themes - 1024px/Tessaly.wlt", *wxRED);
        ASSERT_EQ(StyleManager::GetInstance()->Init(), 0);
        ASSERT_TRUE(skins.Init(GetDataArchivePath(), "Default_Pro"));
        ASSERT_TRUE(skins.RegisterClient(&skin, "Default_Pro"));
        MainWindowLink::Install(&skin, nullptr);
        dialog = new CShopSettings(nullptr, "Shop Settings");
    }
    void TearDown() override
    {
        dialog->Destroy();
        wxYield();
        MainWindowLink::Install(nullptr, nullptr);
        skins.Done();
        delete StyleManager::GetInstance();
        ProjectTest::TearDown();
    }

    // A usable theme whose previews are of one colour.
    wxString AddTheme(const wxString &relative, const wxColour &colour)
    {
        const std::string png = OneColourPng(colour);
        return WriteThemePackage(themes, relative,
                                 {{"descriptor.xml", Descriptor("3.9", "1.2.0",
                                                                "<imagepreview>a.png</imagepreview>"
                                                                "<detailimagepreview>a.png</detailimagepreview>"
                                                                "<cartimagepreview>a.png</cartimagepreview>")},
                                  {"a.png", png}});
    }
    // A package the program cannot use.
    wxString AddBrokenTheme(const wxString &relative)
    {
        return WriteThemePackage(themes, relative, {{"descriptor.xml", Descriptor("3.1", "1.2.0")}});
    }

    YourShopPage *Shop() const { return dialog->GetShopPage(); }
    // The shop published to a server profile "Mine" at ftp.example.test, the dialog filled.
    ServerRecord UseServer(ShopSettingsRecord shop)
    {
        ConfigWLM *config = ConfigWLM::GetInstance();
        if (config->GetServerByName("Mine").IDServer == 0) {
            ServerRecord server;
            server.SetData(-1, "Mine", "ftp.example.test", "user", "pass", 0, true, wxString(), "/", 21, wxString());
            config->SaveServer(server);
            EXPECT_TRUE(config->WriteServers());
        }
        const ServerRecord server = config->GetServerByName("Mine");
        shop.is_nimbrel = false;
        shop.serverselected = server.IDServer;
        EXPECT_EQ(project->SetProject(shop), 0);
        EXPECT_TRUE(dialog->FillData());
        return server;
    }
    // A click on a page's button as the dialog hears of it.
    void PageChanged(CShopSettings::Page page)
    {
        wxCommandEvent changed(wxEVT_TOOLBARBOOK_PAGE_CHANGED);
        changed.SetInt(page);
        dialog->ProcessWindowEvent(changed);
    }
    // Cancel as its button sends it, the edits given up when it asks about them.
    void PressCancel()
    {
        ScriptedPrompt discard({UserPrompt::Yes});
        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        cancel.SetEventObject(dialog->CancelButton());
        dialog->ProcessWindowEvent(cancel);
    }

    TempDir themes;
    SkinManager skins;
    DialogSkin skin;
    CShopSettings *dialog = nullptr;
};
