#pragma once
// What the screen shows: the pixels of a shot of the display or of one window once it has had time
// to draw, counts of a colour in them, and where a test keeps the picture.
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/image.h>
#include <wx/utils.h>
#include <wx/window.h>

// The screen's pixels as the X server has them, taken by ImageMagick's "import": the toolkit's
// screen context keeps the first picture it took for the whole process.
inline wxImage Shot(const wxRect &area)
{
    TempDir dir;
    const wxString file = dir.File("shot.png");
    const wxString geometry = wxString::Format("%dx%d+%d+%d", area.width, area.height, area.x, area.y);
    // Run without a shell; the temporary folder's path has no blanks.
    wxArrayString output, errors;
    EXPECT_EQ(wxExecute("import -window root -crop " + geometry + " png:" + file, output, errors,
                        wxEXEC_SYNC | wxEXEC_NOEVENTS),
              0)
        << "import is installed by scripts/install-deps.sh: " << wxJoin(errors, '\n');
    return wxImage(file, wxBITMAP_TYPE_PNG);
}

inline int CountColour(const wxImage &image, const wxColour &colour)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            count += image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                     image.GetBlue(x, y) == colour.Blue();
    return count;
}

inline wxImage GrabScreen(wxWindow *window)
{
    window->Raise();
    for (int i = 0; i < 20; ++i) {
        wxYield();
        wxMilliSleep(20);
    }
    return Shot(window->GetScreenRect());
}

// Saves the picture under the name when it is to be kept (in WL_SCREENSHOT_DIR when set, beside the
// test's temporary files when its check failed); answers the path for the failure text.
inline wxString KeepScreenshot(const wxImage &image, const wxString &name, bool failed)
{
    wxString folder;
    const bool keep = wxGetEnv("WL_SCREENSHOT_DIR", &folder);
    if (!keep)
        folder = wxString(::testing::TempDir());
    const wxString saved = folder + "/" + name;
    if (keep || failed)
        image.SaveFile(saved, wxBITMAP_TYPE_PNG);
    return saved;
}
