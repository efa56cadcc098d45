#include "foundation/ProgramLauncher.h"
#include "support/RecordingLauncher.h"

#include <gtest/gtest.h>

namespace {
struct AddressCase
{
    const char *name;
    const char *url;
    bool opened;
};

class OpenWebPage : public ::testing::TestWithParam<AddressCase>
{
};
}

TEST_P(OpenWebPage, OnlyWebAddressesReachXdgOpen)
{
    RecordingLauncher launcher;
    const AddressCase &c = GetParam();
    EXPECT_EQ(ProgramLauncher::OpenWebPage(c.url), c.opened);
    if (c.opened) {
        ASSERT_EQ(launcher.started.size(), 1u);
        EXPECT_EQ(launcher.started[0], (std::vector<wxString>{"xdg-open", c.url}));
    } else {
        EXPECT_TRUE(launcher.started.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenWebPage,
    ::testing::Values(AddressCase{"Http", "http://help.example.org/themes?id=3", true},
                      AddressCase{"HttpsAnyCase", "HTTPS://help.example.org/", true},
                      AddressCase{"File", "file:///etc/passwd", false},
                      AddressCase{"Javascript", "javascript:alert(1)", false},
                      AddressCase{"OptionLike", "--help", false},
                      AddressCase{"NoHost", "http:///path", false},
                      AddressCase{"Blank", "http://example.org/a b", false},
                      AddressCase{"NewLine", "http://example.org/\n--x", false},
                      AddressCase{"Empty", "", false}),
    [](const ::testing::TestParamInfo<AddressCase> &info) { return std::string(info.param.name); });
