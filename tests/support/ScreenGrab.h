#pragma once
// What a window shows on the screen, once it has had time to draw, and where a test keeps the
// picture: in WL_SCREENSHOT_DIR when set, beside the test's temporary files when its check failed.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/utils.h>
#include <wx/window.h>

inline wxImage GrabScreen(wxWindow *window)
{
    window->Raise();
    for (int i = 0; i < 20; ++i) {
        wxYield();
        wxMilliSleep(20);
    }
    wxScreenDC screen;
    const wxRect area = window->GetScreenRect();
    wxBitmap shot(area.width, area.height);
    {
        wxMemoryDC dc(shot);
        dc.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    }
    return shot.ConvertToImage();
}

// Saves the picture under the name when it is to be kept; answers the path for the failure text.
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
