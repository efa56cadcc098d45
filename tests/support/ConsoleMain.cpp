// Test main for engine suites: the toolkit's base is initialised (strings, files, events, image
// handlers) without a display.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer init(argc, argv);
    if (!init.IsOk())
        return 2;
    wxInitAllImageHandlers();
    return RUN_ALL_TESTS();
}
