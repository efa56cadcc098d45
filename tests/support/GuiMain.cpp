// Test main for suites that build windows: a real wxApp under the display that xvfb-run provides.
// A failed toolkit assertion (Debian's wxWidgets keeps them on) fails the running test instead of
// opening a box that nobody answers.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>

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
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 2;
    wxSetAssertHandler(FailTestOnAssert);
    wxInitAllImageHandlers();
    const int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
