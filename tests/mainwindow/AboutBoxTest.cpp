// The about box that F3 shows: its place and buttons, and on screen the version painted over the
// skin's picture.
#include "MainWindowFixture.h"
#include "ShownDialogs.h"
#include "foundation/VersionNumber.h"
#include "mainwindow/CAboutDialog.h"
#include "support/ScreenShot.h"

#include <wx/stattext.h>

#include <algorithm>

namespace {
void ShowAbout(CInterfaz &window)
{
    wxCommandEvent event(wxEVT_MENU, 42);
    window.GetEventHandler()->ProcessEvent(event);
}

// The brightest pixel of an area, as the sum of its three channels.
int Brightest(const wxImage &screen, const wxRect &area)
{
    int most = 0;
    for (int y = area.y; y < area.GetBottom(); ++y)
        for (int x = area.x; x < area.GetRight(); ++x)
            most = std::max(most, screen.GetRed(x, y) + screen.GetGreen(x, y) + screen.GetBlue(x, y));
    return most;
}

// Pixels of the area that differ between the screen and the picture.
int Changed(const wxImage &screen, const wxImage &picture, const wxRect &area)
{
    int count = 0;
    for (int y = area.y; y < area.GetBottom(); ++y)
        for (int x = area.x; x < area.GetRight(); ++x)
            count += screen.GetRed(x, y) != picture.GetRed(x, y) || screen.GetGreen(x, y) != picture.GetGreen(x, y) ||
                     screen.GetBlue(x, y) != picture.GetBlue(x, y);
    return count;
}
}

TEST_F(MainWindowFixture, AboutShowsTheVersionOverTheSkinPicture)
{
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created);
    wxBitmap picture;
    ASSERT_TRUE(window.GetSkinBitmap("About&SplashImage.png", picture));
    ShownDialogs shown([&](wxDialog *dialog) {
        auto &about = dynamic_cast<CAboutDialog &>(*dialog);
        EXPECT_EQ(about.GetTitle(), "About Vantorell Wareloom");
        EXPECT_EQ(about.GetWindowStyleFlag() & (wxCAPTION | wxRESIZE_BORDER), 0);
        EXPECT_EQ(about.GetClientSize(), picture.GetSize());
        wxWindow *close = about.FindWindow(CAboutDialog::ID_CLOSE);
        EXPECT_EQ(close->GetRect(), wxRect(495, 260, 85, 25));
        EXPECT_EQ(close->GetLabel(), "Close");
        EXPECT_EQ(about.VersionText()->GetLabel(), GetVersionText(false));
        EXPECT_FALSE(about.VersionText()->IsShown());

        about.Show();
        const wxImage screen = GrabScreen(&about);
        const wxImage expected = picture.ConvertToImage();
        const bool sized = screen.GetSize() == expected.GetSize();
        EXPECT_TRUE(sized);
        if (sized) {
            // The text begins at (187, 65); above it and beside it the picture is untouched.
            const int text = Changed(screen, expected, wxRect(187, 65, 120, 12));
            const int above = Changed(screen, expected, wxRect(187, 40, 120, 20));
            const int before = Changed(screen, expected, wxRect(120, 65, 60, 12));
            EXPECT_GT(text, 30);
            // Legible on the picture's dark blue: drawn light, far brighter than the picture there.
            const wxRect line(187, 65, 120, 12);
            EXPECT_GT(Brightest(screen, line), 600);
            EXPECT_GT(Brightest(screen, line), Brightest(expected, line) + 200);
            EXPECT_EQ(above, 0);
            EXPECT_EQ(before, 0);
            KeepScreenshot(screen, "about.png", text <= 30 || above || before);
        }
        wxCommandEvent click(wxEVT_BUTTON, CAboutDialog::ID_CLOSE);
        about.GetEventHandler()->ProcessEvent(click);
        EXPECT_FALSE(about.IsShown());
        return wxID_CANCEL;
    });
    ShowAbout(window);
    EXPECT_EQ(shown.count, 1);
}

TEST_F(MainWindowFixture, AboutWithoutTheSkinPictureShowsNothing)
{
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created);
    window.ResetSkin();
    ShownDialogs shown;
    ShowAbout(window);
    EXPECT_EQ(shown.count, 0);
}
