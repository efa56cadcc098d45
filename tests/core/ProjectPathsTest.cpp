#include "core/ProjectPaths.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

// The save's own path parts answer as the toolkit's path object does for every picture path a
// store holds, odd ones included.
TEST(ProjectPaths, NameAndExtensionAgreeWithTheToolkit)
{
    for (const wxString path : {"/home/shop/picture.png", "/home/shop/Picture.JPEG", "/home/shop/archive.tar.gz",
                                "/home/shop.files/picture", "/home/shop/.picture", "/home/shop/.picture.png",
                                "/home/shop/picture.", "picture.gif", "/home/shop/ä ö.jpg", "relative/dir/x.y.z"}) {
        SCOPED_TRACE(path.utf8_string());
        const wxFileName file(path);
        EXPECT_EQ(PathFileName(path), file.GetFullName());
        EXPECT_EQ(PathExtension(path), file.GetExt());
    }
}

TEST(ProjectPaths, ImageTextNamesTheProjectFolderAndTheFile)
{
    EXPECT_EQ(ProjectImageText("/home/a/Shop_files", "/home/a/Shop_files/images/image0_1_2.png"),
              "Shop_files\\images\\image0_1_2.png");
    EXPECT_EQ(ProjectImageText("/home/a/Shop_files/", "/elsewhere/catimage3.jpg"), "Shop_files\\images\\catimage3.jpg");
}
