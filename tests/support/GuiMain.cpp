// Test main for suites that build windows: a real wxApp under the display that xvfb-run provides.
// Listing the tests needs no display.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>

#include <cstdio>
#include <cstdlib>

namespace {
class TestApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    const char *display = std::getenv("DISPLAY");
    if ((!display || !*display) && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "%s: these tests open windows and there is no display: run under xvfb-run\n", argv[0]);
        return 2;
    }
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "%s: the display cannot be opened: run under xvfb-run\n", argv[0]);
        return 2;
    }
    wxInitAllImageHandlers();
    const int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
