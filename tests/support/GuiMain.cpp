// Test main for suites that build windows: a real wxApp under the display that xvfb-run provides.
// Listing the tests needs no display. A failed toolkit assertion (Debian's wxWidgets keeps them on)
// fails the running test instead of opening a box that nobody answers, and log messages go to the
// test's output instead of a message box that nobody closes.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

namespace {
class TestApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

void FailTestOnAssert(const wxString &file, int line, const wxString &func, const wxString &cond,
                      const wxString &msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "toolkit assertion in " << func.utf8_str() << ": " << cond.utf8_str() << " " << msg.utf8_str();
}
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
    wxSetAssertHandler(FailTestOnAssert);
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxInitAllImageHandlers();
    const int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
