// The default theme laid beside the program: copied into a new themes folder, usable, and the
// files it gives a generation run.
#include "ThemesFixture.h"

#include "foundation/DataArchive.h"
#include "foundation/ZipExtractor.h"
#include "support/ScriptedPrompt.h"
#include "themes/HtmlGenerators.h"
#include "themes/ThemeFiles.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>

namespace {
const wxString kBase = "Pro Themes - 1024px";

}

// This test does without the fixture, which would store a themes folder of its own in the registry
// and initialise the manager before the test could prepare anything.
TEST(Tessaly, ANewThemesFolderGetsItWithoutReplacingOneThere)
{
    const wxString shipped = GetProgramFolder() + "Themes/" + kBase + "/Tessaly.wlt";
    ASSERT_TRUE(wxFileName::FileExists(shipped)) << "the build lays the default theme beside the program";
    // The first round starts with no theme in place and expects a copy of the shipped package. The
    // second puts a file there before Init and expects its content to survive.
    for (const bool userHasOne : {false, true}) {
        ConfigFolders folders;
        const wxString copy = folders.DataFolder() + "Themes/" + kBase + "/Tessaly.wlt";
        if (userHasOne) {
            ASSERT_TRUE(wxFileName::Mkdir(wxFileName(copy).GetPath(), 0700, wxPATH_MKDIR_FULL));
            // The path is relative to the root of the configuration folders and names the same
            // file as copy, whose folder was made just above.
            folders.Root().Write("data/Wareloom/Themes/" + kBase + "/Tessaly.wlt", "the user's own");
        }
        ScriptedPrompt prompt;
        ASSERT_EQ(StyleManager::GetInstance()->Init(), 0);
        EXPECT_EQ(TempDir::Read(copy), userHasOne ? "the user's own" : TempDir::Read(shipped));
        // The manager is a single shared instance. Deleting it lets the next round create a new
        // one that runs Init against its own folders.
        delete StyleManager::GetInstance();
    }
}

TEST_F(ThemesTest, TessalyIsUsableAndComplete)
{
    ASSERT_TRUE(wxCopyFile(GetProgramFolder() + "Themes/" + kBase + "/Tessaly.wlt", themes.File(kBase + "/Tessaly.wlt")));
    wxString base, name;
    // The default names are asked for instead of written out, so this also checks that they point
    // to the package just copied.
    StyleManager::GetDefaultStyle(base, name);
    StyleRecord style;
    ASSERT_EQ(manager->GetStyle(name, base, "", style), 0);
    EXPECT_EQ(style.info.version, "3.9");
    EXPECT_EQ(style.info.layoutstyleformatversion, "120");
    // The descriptor only names the templates. Reading each entry shows that the package really
    // holds all eight.
    for (const wxString *templ : {&style.home, &style.group, &style.detail, &style.cart, &style.categorypage,
                                  &style.staticpage, &style.ppdetail, &style.ppfinal}) {
        size_t size = 0;
        EXPECT_TRUE(ReadArchiveEntry(size, style.stylepath, *templ)) << *templ;
    }
    // A preview that is missing or cannot be decoded would leave its bitmap not ok without failing
    // the lookup, so each is checked here.
    for (const wxImage *preview :
         {&style.imagepreviewbitmap, &style.detailimagepreviewbitmap, &style.cartimagepreviewbitmap}) {
        ASSERT_TRUE(preview->IsOk());
        EXPECT_EQ(preview->GetSize(), wxSize(320, 200));
    }
    size_t size = 0;
    for (const char *entry : {"related/css/default.css", "related/css/default_ie.css", "related/js/colorbox.js"})
        EXPECT_TRUE(ReadArchiveEntry(size, style.stylepath, entry)) << entry;
    EXPECT_TRUE(ReadArchiveEntry(size, style.stylepath, style.logoimage));
    EXPECT_EQ(style.relatedzip, "related");
    EXPECT_EQ(style.previewzip, "preview");
    EXPECT_EQ(style.thumbsize, wxSize(160, 160));
    EXPECT_EQ(style.groupimagesize, wxSize(240, 180));
}

namespace {
// Tessaly as a run reads it, from the package beside the program.
StyleRecord ShippedTessaly(StyleManager *manager, const TempDir &themes)
{
    // The checks here are EXPECT because ASSERT returns without a value and does not compile in a
    // function that returns a record. A failure is noted and the caller carries on. Repeated calls
    // in one test overwrite the copied package.
    StyleRecord style;
    EXPECT_TRUE(wxCopyFile(GetProgramFolder() + "Themes/" + kBase + "/Tessaly.wlt", themes.File(kBase + "/Tessaly.wlt")));
    EXPECT_EQ(manager->GetStyle("Tessaly", kBase, "", style), 0);
    return style;
}

std::vector<wxString> FilesBelow(const wxString &folder)
{
    wxArrayString found;
    wxDir::GetAllFiles(folder, &found);
    std::vector<wxString> names;
    // Cuts the folder and the separator after it, so the folder must come without a trailing
    // slash: for "/r/t" the file "/r/t/a.x" becomes "a.x".
    for (const wxString &f : found)
        names.push_back(f.Mid(folder.length() + 1));
    std::sort(names.begin(), names.end());
    return names;
}
}

TEST_F(ThemesTest, ARunGetsBareNamedTemplatesRelatedFilesAtTheTopAndItsGenerators)
{
    // The second round empties two of the eight template fields, as a theme without these pages
    // would, so six templates and six generators are expected.
    for (const bool full : {true, false}) {
        StyleRecord style = ShippedTessaly(manager, themes);
        if (!full)
            style.categorypage.clear(), style.staticpage.clear();
        TempDir run;
        const HtmlRunFolders folders{run.File("tempXML"), run.File("vtdata"), run.File("vtdata/template")};
        // Both folders are made before anything is saved. The flag for full paths also creates
        // vtdata on the way to vtdata/template.
        for (const wxString &f : {folders.xml, folders.templates})
            ASSERT_TRUE(wxFileName::Mkdir(f, 0700, wxPATH_MKDIR_FULL));
        wxString error;
        ASSERT_EQ(SaveThemeFiles(style, folders.templates, run.Path(), error), 0) << error;
        EXPECT_EQ(FilesBelow(folders.templates).size(), full ? 8u : 6u);
        // The leading "related/" is gone: related/css/default.css in the package arrives as
        // css/default.css at the top of the run folder. The logo lands there too.
        for (const char *related : {"css/default.css", "css/default_ie.css", "js/colorbox.js", "logo.png"})
            EXPECT_TRUE(wxFileName::FileExists(run.File(related))) << related;

        HtmlGeneratorSet generators;
        ASSERT_EQ(PrepareHtmlGenerators(style, false, "It's a preview", folders, generators, error), 0) << error;
        size_t made = 0;
        for (const wxString &g : generators)
            made += !g.empty() && wxFileName::FileExists(g);
        EXPECT_EQ(made, full ? 8u : 6u);
        EXPECT_EQ(generators[CategoryPageGenerator].empty(), !full);
        EXPECT_EQ(wxFileName::FileExists(folders.xml + "/catpage.xslt"), full);
        // The scripts are expected in both rounds, whichever templates the theme has.
        for (const char *script : {"vtdata/js/jquery.js", "vtdata/js/shop.js"})
            EXPECT_TRUE(wxFileName::FileExists(run.File(script))) << script;
    }
}

TEST_F(ThemesTest, ARelatedFolderClimbingOutWritesNothing)
{
    // The record is filled by hand, so no descriptor is needed and only the fields that saving
    // uses are set.
    StyleRecord style;
    style.stylepath = Package(kBase + "/Climb.wlt", {{"t/home.xhtml", "<html/>"},
                                                     {"related/css/a.css", "a"},
                                                     {"related/../../escaped.txt", "out"}});
    style.home = "t/home.xhtml";
    style.relatedzip = "related";
    TempDir run;
    ASSERT_TRUE(wxFileName::Mkdir(run.File("out/template"), 0700, wxPATH_MKDIR_FULL));
    wxString error;
    EXPECT_EQ(SaveThemeFiles(style, run.File("out/template"), run.File("out"), error), -14999);
    EXPECT_FALSE(wxFileName::FileExists(run.File("escaped.txt")));
    // The harmless a.css comes before the climbing entry in the package and is still not written,
    // so one bad entry stops all the related files and not just itself.
    EXPECT_FALSE(wxFileName::FileExists(run.File("out/css/a.css")));

    // Nothing follows the last slash, so there is no file name to save the template under.
    style.home = "t/";
    EXPECT_EQ(SaveThemeFiles(style, run.File("out/template"), run.File("out"), error), -14999)
        << "a template name without a file name";
}
