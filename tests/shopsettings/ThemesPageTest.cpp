// The Themes page over a themes folder of the test's own: which theme filling selects, what is
// saved, delete and edit, and the previews on screen.
#include "ShopSettingsFixture.h"

#include "shopsettings/ThemesPage.h"
#include "support/ExpectWarning.h"
#include "support/RecordingLauncher.h"
#include "support/ScreenShot.h"
#include "support/ScriptedPrompt.h"

#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/statbmp.h>
#include <wx/testing.h>
#include <wx/textentry.h>
#include <wx/treectrl.h>

#include <algorithm>

namespace {
// Checks the Themes page against real package files in a temporary folder. The table-driven part
// stores a theme choice in the project, fills the dialog from it and looks at what the page would
// save. The other tests call the page's handlers directly and check the files, the launched
// command or the pixels on screen. Tests that add packages or folders run StyleManager's Init
// again before FillData, so that the page is filled from the new contents.
struct ThemeCase
{
    // Used as the GoogleTest name of the case, so it must be unique and made of letters and
    // digits.
    const char *what;
    // The choice as the project record holds it before filling; it may name a theme that does not
    // exist.
    const char *style;
    const char *base;
    const char *sub;
    // What is saved after filling.
    const char *savedStyle;
    const char *savedBase;
    const char *savedSub;
};

class ThemeChoice : public ShopSettingsTest, public ::testing::WithParamInterface<ThemeCase>
{
protected:
    // The base class has already added Tessaly and run Init once, so Init is repeated after the
    // new packages. Aaron is unusable and sorts before Alba, which makes a fallback that merely
    // takes the first entry fail. The two Frost packages share a name and differ only in their sub
    // folder.
    void SetUp() override
    {
        ShopSettingsTest::SetUp();
        AddTheme("Pro Themes - 1024px/Alba.wlt", *wxBLUE);
        AddBrokenTheme("Pro Themes - 1024px/Aaron.wlt");
        AddTheme("Pro Themes - 1024px/Winter/Frost.wlt", *wxGREEN);
        AddTheme("Pro Themes - 1024px/Summer/Frost.wlt", *wxGREEN);
        AddTheme("Pro Themes - 800px/Slim.wlt", *wxBLUE);
        ASSERT_EQ(StyleManager::GetInstance()->Init(), 0);
    }
};

TEST_P(ThemeChoice, FillingSelectsAListedThemeAndSavingWritesIt)
{
    const ThemeCase &c = GetParam();
    ShopSettingsRecord shop = Settings();
    shop.style = c.style;
    shop.stylebasefolder = c.base;
    shop.stylesubfolder = c.sub;
    ASSERT_EQ(project->SetProject(shop), 0);
    ASSERT_TRUE(dialog->FillData());
    // A fresh record, so that the values checked come from Save and not from the record stored
    // above.
    ShopSettingsRecord saved;
    ASSERT_TRUE(dialog->GetThemesPage()->Save(saved));
    EXPECT_EQ(saved.style, c.savedStyle);
    EXPECT_EQ(saved.stylebasefolder, c.savedBase);
    EXPECT_EQ(saved.stylesubfolder, c.savedSub);
}

// A missing name such as "Gone" gives Alba, passing over the broken Aaron, while an empty record
// gives Tessaly although Alba comes first. "Basic Themes - 800px" is looked up and saved as "Pro
// Themes - 800px". "../Alba" also ends as the plain listed name "Alba", so the path part never
// gets into the saved record.
INSTANTIATE_TEST_SUITE_P(
    Records, ThemeChoice,
    ::testing::Values(
        ThemeCase{"EmptyRecordTakesTessaly", "", "", "", "Tessaly", "Pro Themes - 1024px", ""},
        ThemeCase{"BasicLookedUpAsPro", "Slim", "Basic Themes - 800px", "", "Slim", "Pro Themes - 800px", ""},
        ThemeCase{"MissingFallsBackToFirstUsable", "Gone", "Pro Themes - 1024px", "", "Alba", "Pro Themes - 1024px",
                  ""},
        ThemeCase{"FolderNodeSavesItsSubFolder", "Frost", "Pro Themes - 1024px", "Winter", "Frost",
                  "Pro Themes - 1024px", "Winter"},
        ThemeCase{"SameNameFoundBySubFolder", "Frost", "Pro Themes - 1024px", "Summer", "Frost",
                  "Pro Themes - 1024px", "Summer"},
        ThemeCase{"PathNamesOnlySelectListedEntries", "../Alba", "Pro Themes - 1024px", "", "Alba",
                  "Pro Themes - 1024px", ""}),
    [](const auto &info) { return std::string(info.param.what); });

// "Choose a Theme:" names each base folder once, the chosen one too: a text box showing the choice
// above a list that drops below it would show the chosen folder twice, one above the other.
TEST_F(ShopSettingsTest, TheThemeListNamesEachBaseFolderOnce)
{
    AddTheme("Pro Themes - 800px/Slim.wlt", *wxBLUE);
    ASSERT_EQ(StyleManager::GetInstance()->Init(), 0);
    ASSERT_TRUE(dialog->FillData());
    ThemesPage *page = dialog->GetThemesPage();
    // Refreshes a list that FillData has already filled, so names added a second time would be
    // counted below.
    page->OnRefreshThemeList();
    // Held as a plain window so that the casts below find out at run time what kind of control it
    // is.
    wxWindow *list = page->baseFolders;
    auto *entries = dynamic_cast<wxItemContainerImmutable *>(list);
    ASSERT_NE(entries, nullptr);
    std::vector<wxString> shown;
    for (unsigned i = 0; i < entries->GetCount(); ++i)
        shown.push_back(entries->GetString(i));
    // A control with a text part, such as a combo box, shows its choice there as well. That text
    // is added to the names, so the chosen folder would be counted twice and fail the test.
    if (auto *text = dynamic_cast<wxTextEntry *>(list))
        shown.push_back(text->GetValue());
    for (const char *name : {"Pro Themes - 1024px", "Pro Themes - 800px"})
        EXPECT_EQ(std::count(shown.begin(), shown.end(), wxString(name)), 1) << name;
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(entries->GetStringSelection(), "Pro Themes - 1024px");
}

TEST_F(ShopSettingsTest, AnEmptyBaseFolderSelectsNoTheme)
{
    ASSERT_TRUE(wxFileName::Mkdir(themes.File("Empty"), 0700));
    ASSERT_EQ(StyleManager::GetInstance()->Init(), 0);
    ASSERT_TRUE(dialog->FillData());
    ThemesPage *page = dialog->GetThemesPage();
    page->baseFolders->SetStringSelection("Empty");
    // SetStringSelection sends no event, so the handler is called by hand.
    page->OnBaseFolderSelected();
    ShopSettingsRecord saved;
    ASSERT_TRUE(page->Save(saved));
    EXPECT_EQ(saved.style, "");
    // The folder is still saved although no theme in it can be; the dialog reports the theme as
    // invalid in that state.
    EXPECT_EQ(saved.stylebasefolder, "Empty");
    EXPECT_TRUE(dialog->IsThemeInvalid());
}

TEST_F(ShopSettingsTest, DeleteAsksRemovesThePackageAndRebuilds)
{
    const wxString alba = AddTheme("Pro Themes - 1024px/Alba.wlt", *wxBLUE);
    ASSERT_EQ(StyleManager::GetInstance()->Init(), 0);
    ASSERT_TRUE(dialog->FillData());
    ThemesPage *page = dialog->GetThemesPage();
    wxTreeItemId item;
    ASSERT_TRUE(page->FindThemeItem("Alba", "", item));
    page->tree->SelectItem(item);
    // The same question is asked twice with different answers: 8 must leave the package on disk, 2
    // must remove it.
    wxTEST_DIALOG(page->OnDeleteTheme(), ExpectWarning("Warning", "Are you sure you want to delete this theme?", 8));
    EXPECT_TRUE(wxFileName::FileExists(alba));
    wxTEST_DIALOG(page->OnDeleteTheme(), ExpectWarning("Warning", "Are you sure you want to delete this theme?", 2));
    EXPECT_FALSE(wxFileName::FileExists(alba));
    // The tree has to lose the entry along with the file, and the selection moves to the remaining
    // theme, Tessaly.
    EXPECT_FALSE(page->FindThemeItem("Alba", "", item));
    wxString name, base, sub;
    page->GetSelectedTheme(name, base, sub);
    EXPECT_EQ(name, "Tessaly");
}

TEST_F(ShopSettingsTest, EditHandsTheDesignerThePackage)
{
    const wxString location = themes.File("designer");
    ASSERT_TRUE(wxFileName::Mkdir(location, 0700));
    // The page finds the designer through these registry values, so they and the program file must
    // be in place before OnEditTheme.
    ASSERT_TRUE(StoreRegistryValue(MakerKey("Vantorell Loomwright Pro"), "Location", location));
    ASSERT_TRUE(StoreRegistryValue(MakerKey("Vantorell Loomwright Pro"), "Version", "3.9"));
    themes.Write("designer/lmwpro", "#!/bin/sh\n");
    // Runs synchronously, so the file is executable before the test goes on.
    wxExecute(wxString("chmod 755 ") + themes.File("designer/lmwpro"), wxEXEC_SYNC);
    ASSERT_TRUE(dialog->FillData());
    // Must exist before the edit starts, as it records the command line. Element 1 is the first
    // argument after the program: the path of the selected package.
    RecordingLauncher launcher;
    dialog->GetThemesPage()->OnEditTheme();
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0].at(1), themes.File("Pro Themes - 1024px/Tessaly.wlt"));
}

TEST_F(ShopSettingsTest, PreviewsFillTheirAreasOrStayGrey)
{
    AddBrokenTheme("Pro Themes - 1024px/Aaron.wlt");
    ASSERT_EQ(StyleManager::GetInstance()->Init(), 0);
    ASSERT_TRUE(dialog->FillData());
    // The screenshots read real screen pixels, so the dialog has to be visible.
    dialog->Show();
    ThemesPage *page = dialog->GetThemesPage();
    const wxImage shot = GrabScreen(page->preview);
    const wxImage thumb = GrabScreen(page->thumbs[0]);
    const int red = CountColour(shot, *wxRED);
    // Asks for at least 57,000 red pixels, less than the 64,000 of the 320 by 200 source picture,
    // which leaves room for edges. The screenshot is kept only on failure, because GoogleTest
    // evaluates the streamed part only then.
    EXPECT_GE(red, 300 * 190) << KeepScreenshot(shot, "themes-preview.png", true);
    EXPECT_GE(CountColour(thumb, *wxRED), 90 * 60) << KeepScreenshot(thumb, "themes-thumb.png", true);
    EXPECT_FALSE(dialog->IsThemeInvalid());

    wxTreeItemId item;
    // The broken theme is listed and can be selected by hand, though filling did not choose it.
    ASSERT_TRUE(page->FindThemeItem("Aaron", "", item));
    page->tree->SelectItem(item);
    const wxImage grey = GrabScreen(page->preview);
    EXPECT_GE(CountColour(grey, wxColour(192, 192, 192)), 300 * 190) << KeepScreenshot(grey, "themes-grey.png", true);
    EXPECT_TRUE(dialog->IsThemeInvalid());
}
}
