#include "foundation/FileNameBytes.h"

#include <gtest/gtest.h>

namespace {

// Whatever the path holds, the bytes are those the toolkit's own conversion gives the system.
TEST(FileNameBytes, AreTheToolkitsFileNameBytes)
{
    const wxString paths[] = {
        "",
        "/tmp/store/images/imageMain_3_17.png",
        "relative/../with spaces/and~tilde",
        wxString::FromUTF8("/tmp/Caf\xC3\xA9/cr\xC3\xA8me.jpg"),
        wxString::FromUTF8("/tmp/\xE2\x98\x95/\xF0\x9F\x8D\xB0.png"),
        wxString::FromUTF8("ascii-then-\xC3\xA9"),
    };
    for (const wxString &path : paths)
        EXPECT_EQ(FileNameBytes(path), std::string(path.fn_str())) << path.utf8_string();
}

} // namespace
