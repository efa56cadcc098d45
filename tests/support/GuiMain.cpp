// Test main for suites that build windows: a real wxApp under the display that xvfb-run provides.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>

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
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 2;
    wxInitAllImageHandlers();
    const int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
