/*
 * Writes theme packages into a temporary themes folder and checks what the style manager reads
 * back from them: the record filled from descriptor.xml, the lists of base folders and themes, and
 * the status of a package. The fixture gives each test an initialised manager and an empty "Pro
 * Themes - 1024px" folder, so a test calls Package first and then the lookup. GetStyle and
 * LoadStyle read one package, while GetStyleVector walks a base folder and remembers what it read,
 * which the test on listing again depends on.
 */
#include "ThemesFixture.h"

#include <wx/image.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

TEST_F(ThemesTest, DescriptorFillsTheRecord)
{
    // The elements mix complete, partial and empty values on purpose: a size with only x, a size
    // with no children, an element without text, a picture that cannot be decoded and one that is
    // absent from the package. The lookup is still expected to succeed, so none of these makes a
    // theme unusable.
    const std::string baseStyle =
        "<imagepreview>previews/Preview.PNG</imagepreview>"
        "<detailimagepreview>previews/detail.jpg</detailimagepreview>"
        "<cartimagepreview>previews/missing.bmp</cartimagepreview>"
        "<group>templates/group.xhtml</group><detail>detail.xhtml</detail><home>home.xhtml</home>"
        "<categorypage/><staticpage>static.xhtml</staticpage>"
        "<relatedzip>related</relatedzip><logoimage>logo.png</logoimage>"
        "<thumbsize><x>90</x></thumbsize><logosize/>"
        "<tilethumbsize><x>10</x><y>20</y></tilethumbsize>"
        "<subcategorythumbsize><x>30</x><y>abc</y></subcategorythumbsize>";
    std::string descriptor = Descriptor("3.9", "1.20", baseStyle);
    // A replace of length 0 inserts the element in front of the closing tag. If Descriptor stopped
    // writing "</styler>", find would give npos and replace would throw, so the test cannot pass
    // without the element.
    descriptor.replace(descriptor.find("</styler>"), 0, "<librarybasetemplate> templates\\base.xsl </librarybasetemplate>");
    const wxString path = Package("Pro Themes - 1024px/Sub/Fine.wlt",
                                  {{"descriptor.xml", descriptor},
                                   {"previews/Preview.PNG", EncodedPicture(640, 480, wxBITMAP_TYPE_PNG)},
                                   {"previews/detail.jpg", "not a picture"}});
    StyleRecord style;
    ASSERT_EQ(manager->GetStyle("Fine", "Pro Themes - 1024px", "Sub", style), 0);
    EXPECT_EQ(style.stylepath, path);
    EXPECT_EQ(style.stylename, "Fine");
    EXPECT_EQ(style.stylebasefolder, "Pro Themes - 1024px");
    EXPECT_EQ(style.stylesubfolder, "Sub");
    EXPECT_EQ(style.info.name, "Wareloom");
    EXPECT_EQ(style.info.version, "3.9");
    // The point is dropped: "1.20" in the descriptor is kept as "120".
    EXPECT_EQ(style.info.layoutstyleformatversion, "120");
    // Surrounding blanks, the folder before the backslash and the extension all go, so "
    // templates\base.xsl " leaves "base".
    EXPECT_EQ(style.info.librarybasetemplate, "base");
    EXPECT_EQ(style.group, "templates/group.xhtml");
    EXPECT_EQ(style.home, "home.xhtml");
    EXPECT_TRUE(style.categorypage.empty()) << "an element without text leaves its field";
    EXPECT_EQ(style.relatedzip, "related");
    // Only x was given, so y keeps the -1 that an empty size element also leaves in both
    // directions.
    EXPECT_EQ(style.thumbsize, wxSize(90, -1));
    EXPECT_EQ(style.logosize, wxSize(-1, -1));
    // Two elements fill this one field: tilethumbsize sets 10 by 20, then subcategorythumbsize
    // sets x to 30 and turns "abc" into 0.
    EXPECT_EQ(style.tilethumbsize, wxSize(30, 0)) << "the later element holds; no number reads 0";
    EXPECT_EQ(style.groupimagesize, wxSize(128, 128));
    ASSERT_TRUE(style.imagepreviewbitmap.IsOk());
    // The 640 by 480 picture has to come out at exactly 320 by 200, although halving it would give
    // 320 by 240.
    EXPECT_EQ(style.imagepreviewbitmap.GetSize(), wxSize(320, 200));
    EXPECT_EQ(style.detailimagepreview, "previews/detail.jpg");
    EXPECT_FALSE(style.detailimagepreviewbitmap.IsOk()) << "undecodable";
    EXPECT_FALSE(style.cartimagepreviewbitmap.IsOk()) << "missing";
}

TEST_F(ThemesTest, OversizedDescriptorIsUnreadable)
{
    // 2 << 20 is 2097152 blanks. They follow a descriptor that would otherwise be usable, so only
    // the size can account for the status.
    const std::string padding(2 << 20, ' ');
    Package("Pro Themes - 1024px/Big.wlt", Descriptor("3.9", "1.20") + padding);
    StyleRecord style;
    EXPECT_EQ(manager->LoadStyle(themes.File("Pro Themes - 1024px/Big.wlt"), style), StyleUnreadable);
}

TEST_F(ThemesTest, ListsBaseFoldersAndSortedThemesWithTheirSubFolders)
{
    // The folder "A" holds no theme and is listed all the same, while the one starting with a dot
    // is left out. The result is sorted before comparing because the order of base folders is not
    // promised.
    ASSERT_TRUE(wxFileName::Mkdir(themes.File("A"), 0700));
    ASSERT_TRUE(wxFileName::Mkdir(themes.File(".hidden"), 0700));
    std::vector<wxString> bases;
    ASSERT_EQ(manager->GetBaseFolderVector(bases), 0);
    std::sort(bases.begin(), bases.end());
    EXPECT_EQ(bases, (std::vector<wxString>{"A", "Pro Themes - 1024px"}));

    const wxString base = "Pro Themes - 1024px/";
    Package(base + "b.wlt", Descriptor("3.9", "1.20"));
    Package(base + "a.wlt", Descriptor("3.9", "1.20"));
    // The elements are never closed, so this package is listed but unreadable. It shares the name
    // "a" with a usable theme, and only the subfolder tells the two apart.
    Package(base + "x/a.wlt", "<root><application>");
    Package(base + "x/deeper/c.wlt", Descriptor("3.9", "1.20"));
    themes.Write(base + "notes.txt", "not a theme");
    // The vector starts with one entry, so a size of 3 also shows that old content is dropped. The
    // three are a, b and x/a: x/deeper/c.wlt lies one level too deep and notes.txt is no package.
    std::vector<StyleEntry> styles{StyleEntry{}};
    ASSERT_EQ(manager->GetStyleVector("", styles), 0) << "an empty name lists the default base folder";
    ASSERT_EQ(styles.size(), 3u);
    // The manager sorts by theme name, which leaves the order of the two "a" entries open. Sorting
    // just these two by subfolder fixes it, and b must already be last.
    std::sort(styles.begin(), styles.begin() + 2,
              [](const StyleEntry &l, const StyleEntry &r) { return l.subFolder < r.subFolder; });
    EXPECT_EQ(styles[0].themeName, "a");
    EXPECT_EQ(styles[0].subFolder, "");
    EXPECT_EQ(styles[0].status, StyleUsable);
    EXPECT_EQ(styles[1].themeName, "a");
    EXPECT_EQ(styles[1].subFolder, "x");
    EXPECT_EQ(styles[1].status, StyleUnreadable);
    EXPECT_EQ(styles[1].packageFile.GetFullPath(), themes.File(base + "x/a.wlt"));
    EXPECT_EQ(styles[2].themeName, "b");

    // A base folder that does not exist falls back to the default one, hence the same three themes
    // and no error.
    std::vector<StyleEntry> fromMissing;
    ASSERT_EQ(manager->GetStyleVector("No Such Base", fromMissing), 0);
    EXPECT_EQ(fromMissing.size(), 3u);
}

TEST_F(ThemesTest, ListingAgainReadsOnlyPackagesThatChanged)
{
    const wxString path = Package("Pro Themes - 1024px/Alba.wlt", Descriptor("3.9", "1.2.0"));
    std::vector<StyleEntry> styles;
    ASSERT_EQ(manager->GetStyleVector("", styles), 0);
    ASSERT_EQ(styles.at(0).status, StyleUsable);
    // Other bytes of the same size and time: the package is not read again.
    struct stat before;
    ASSERT_EQ(::stat(path.fn_str(), &before), 0);
    // Version 3.1 would be too old if it were read. It is as long as 3.9, so the archive should
    // keep its size, and the next line makes sure of that, since another size could itself cause a
    // new read.
    const std::string same = MakeTestZip({{"descriptor.xml", Descriptor("3.1", "1.2.0")}});
    ASSERT_EQ(same.size(), size_t(before.st_size));
    themes.Write("Pro Themes - 1024px/Alba.wlt", same);
    // Writing the file moved its modification time. Both times are put back to the nanosecond, so
    // size and time match the first listing although the content differs.
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.fn_str(), times, 0), 0);
    ASSERT_EQ(manager->GetStyleVector("", styles), 0);
    EXPECT_EQ(styles.at(0).status, StyleUsable);
    // A new time: read again.
    const struct timespec later[2] = {before.st_atim, {before.st_mtim.tv_sec + 5, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.fn_str(), later, 0), 0);
    ASSERT_EQ(manager->GetStyleVector("", styles), 0);
    EXPECT_EQ(styles.at(0).status, StyleTooOld);
}

// A generation reads the theme without its previews: everything else as a full read gives it.
TEST_F(ThemesTest, WithoutPreviewsTheRecordLacksOnlyThePictures)
{
    const std::string baseStyle = "<imagepreview>previews/Preview.PNG</imagepreview><group>group.xhtml</group>"
                                  "<relatedzip>related</relatedzip><thumbsize><x>90</x><y>70</y></thumbsize>";
    Package("Pro Themes - 1024px/Fine.wlt", {{"descriptor.xml", Descriptor("3.9", "1.20", baseStyle)},
                                              {"previews/Preview.PNG", EncodedPicture(640, 480, wxBITMAP_TYPE_PNG)}});
    StyleRecord full, lean;
    ASSERT_EQ(manager->GetStyle("Fine", "Pro Themes - 1024px", "", full), 0);
    // The last argument set to false leaves the pictures undecoded.
    ASSERT_EQ(manager->GetStyle("Fine", "Pro Themes - 1024px", "", lean, false), 0);
    EXPECT_TRUE(full.imagepreviewbitmap.IsOk());
    EXPECT_FALSE(lean.imagepreviewbitmap.IsOk());
    lean.imagepreviewbitmap = full.imagepreviewbitmap;
    // Pointers to members let one loop compare the text fields of both records. A text field added
    // to StyleRecord is covered only once it is listed here.
    for (const auto field : {&StyleRecord::stylename, &StyleRecord::stylepath, &StyleRecord::stylebasefolder,
                             &StyleRecord::imagepreview, &StyleRecord::group, &StyleRecord::relatedzip})
        EXPECT_EQ(lean.*field, full.*field);
    EXPECT_EQ(lean.thumbsize, full.thumbsize);
    EXPECT_EQ(lean.info.version, full.info.version);
    EXPECT_EQ(lean.info.layoutstyleformatversion, full.info.layoutstyleformatversion);
}
