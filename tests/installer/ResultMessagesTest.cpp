/*
 * Checks the dialog that DescribeResult builds for a result code against a table of expected
 * captions, texts, links and buttons. Each MessageCase runs through the one test body with the
 * same two pack names and the same folders, so the expected texts can contain those values
 * literally. A change of wording in the installer has to be repeated in the table.
 */
#include "installer/UnpackingOutcome.h"

#include "installer/UnPackerCore.h"

#include <gtest/gtest.h>

// Every result's dialog, word for word; "Wareloom" is the application name.
struct MessageCase
{
    // Becomes the end of the test's name, so it must be unique in the table and consist of
    // letters, digits and underscores.
    const char *name;
    int result;
    const char *caption;
    // Held as UTF-8 in a std::string, which lets the table join Installed with further text.
    std::string text;
    // The table expects 380 or -1 here.
    int wrapWidth;
    // An empty string means the dialog is expected to have no link.
    const char *link;
    bool error;
    const char *button;
};

class ResultMessages : public ::testing::TestWithParam<MessageCase>
{
};

TEST_P(ResultMessages, AreWordForWord)
{
    const MessageCase &c = GetParam();
    // The order matters: the success text lists the packs one per line as they were added.
    wxArrayString packs;
    packs.Add("Pro - Blue");
    packs.Add("Dark Blue");
    const ResultMessage message = DescribeResult(c.result, packs, "/home/ann/Themes/", "/home/ann/Documents/Images", "Wareloom");
    EXPECT_EQ(message.caption, c.caption);
    // The text is decoded explicitly because the "ThemesPath" case has curly quotation marks,
    // which a conversion by the current locale could garble.
    EXPECT_EQ(message.text, wxString::FromUTF8(c.text));
    EXPECT_EQ(message.wrapWidth, c.wrapWidth);
    EXPECT_EQ(message.link, c.link);
    EXPECT_EQ(message.error, c.error);
    EXPECT_EQ(message.button, c.button);
    // Among the cases only the unknown code 7 is expected to be plain, so this is derived from the
    // code and needs no column.
    EXPECT_EQ(message.plain, c.result == 7);
}

// Common to both success cases. The themes folder passed by the test already ends in "/", and the
// message is expected to show it unchanged. With image files, a further paragraph with their
// folder follows the last pack name.
const std::string Installed = "The package has been successfully installed. You can access the files in this location:\n"
                              "/home/ann/Themes/\n\nPacks installed:\n\nPro - Blue\nDark Blue";

// The two success codes and the unknown code expect error to be false and the button "OK"; the
// failures expect true and "Accept". Both version refusals give a download link, but to different
// pages: a refused package version leads to ThemesHelpPage and a refused program version to
// ProductHelpPage. A new result code needs its own row here, since nothing derives the rows from
// the codes.
INSTANTIATE_TEST_SUITE_P(
    Results, ResultMessages,
    ::testing::Values(
        MessageCase{"WithImageFiles", UnpackedWithImageFiles, "Package Successfully Installed",
                    Installed + "\n\nAlso, the corresponding PXF files will be available in this folder:\n"
                                "/home/ann/Documents/Images",
                    380, "", false, "OK"},
        MessageCase{"WithoutImageFiles", Unpacked, "Package Successfully Installed", Installed, 380, "", false, "OK"},
        MessageCase{"PackageVersion", UnpackPackageVersionRefused, "Invalid Package Version",
                    "This package is intended for an older version of Wareloom than is installed on this computer."
                    "\n\nYou can download the latest version here:",
                    380, ThemesHelpPage, true, "Accept"},
        MessageCase{"ProgramVersion", UnpackProgramVersionRefused, "Invalid Application Version",
                    "You will need the newest version of Wareloom to install this package.\n\n"
                    "You can download the latest version here:",
                    380, ProductHelpPage, true, "Accept"},
        MessageCase{"Descriptor", UnpackDescriptorInvalid, "Invalid XML File",
                    "An error occurred while reading the XML structure of this package. Please re-download the "
                    "package and try again.",
                    -1, "", true, "Accept"},
        MessageCase{"Archive", UnpackArchiveInvalid, "Invalid Archive File",
                    "An error occurred while extracting files from this package. Please re-download the package and "
                    "try again.",
                    -1, "", true, "Accept"},
        MessageCase{"ThemesFolder", UnpackThemesFolderMissing, "Invalid Path Key",
                    "The path to the themes directory could not be verified. You should download and install the "
                    "newest version of Wareloom, which can be found here:",
                    -1, ProductHelpPage, true, "Accept"},
        MessageCase{"ThemesKey", UnpackThemesKeyMissing, "Invalid Registry Key",
                    "The entry \u201CThemesPath\u201D could not be found in the registry. You should download and "
                    "install the newest version of Wareloom, which can be found here:",
                    -1, ProductHelpPage, true, "Accept"},
        MessageCase{"ImageFiles", UnpackImageFilesFailed, "Invalid PXF Files",
                    "An error occurred while trying to extract the PXF files from this package.\nThe package may be "
                    "corrupt.\n\nYou can try downloading it again here:",
                    380, ThemesHelpPage, true, "Accept"},
        MessageCase{"Unknown", 7, "Message", "Unknown Error", -1, "", false, "OK"}),
    [](const ::testing::TestParamInfo<MessageCase> &info) { return std::string(info.param.name); });
