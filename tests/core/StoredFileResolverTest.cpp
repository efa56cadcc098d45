// The stored texts of many pictures resolved in a row give what each text gives on its own: the
// path that the normalisation of the text against its base names, for plain names and any other.
#include "core/ProjectPaths.h"
#include "core/StoredFileResolver.h"

#include "support/TempDir.h"

#include <wx/filename.h>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {
// What a text names on its own: joined to the base and normalised.
bool Reference(wxString text, const wxString &base, wxString &path)
{
    text.Replace("\\", "/");
    wxFileName file(text, wxPATH_UNIX);
    if (text.empty() || file.IsAbsolute() || !file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE, base))
        return false;
    path = file.GetFullPath();
    return true;
}
} // namespace

TEST(StoredFileResolver, TextsInARowNameWhatEachNamesOnItsOwn)
{
    const TempDir dir;
    for (const char *file : {"Shop_files/images/a.png", "Shop_files/images/b.tar.gz", "Shop_files/images/name.",
                             "Shop_files/images/.hidden", "Shop_files/images/..png", "Shop_files/images/caf\xc3\xa9 x.png",
                             "Shop_files/sub/c.png", "Other/d.png"})
        dir.Write(wxString::FromUTF8(file), "picture");
    ASSERT_EQ(::symlink("images", dir.File("Shop_files/linked").fn_str()), 0);
    const wxString inside = dir.File("Shop_files");
    const char *const texts[] = {"Shop_files/images/a.png", "Shop_files\\images\\a.png", "Shop_files/images/b.tar.gz",
                                 "Shop_files/images/name.", "Shop_files/images/.hidden", "Shop_files/images/..png",
                                 "Shop_files/images/caf\xc3\xa9 x.png", "Shop_files/sub/c.png", "Shop_files/linked/a.png",
                                 "./Shop_files/images/a.png", "Shop_files/./images/a.png",
                                 "Shop_files/sub/../images/a.png", "Shop_files//images/a.png", "Shop_files/images/",
                                 "Shop_files/images", "Other/d.png", "Shop_files/../Other/d.png", "~/a.png",
                                 "Shop_files/images/missing.png", "", ".", ".."};
    // The same base written three ways, and the texts twice, so that remembered parts are used.
    for (const wxString &base : {dir.Path(), dir.Path() + "/", dir.Path() + "/Shop_files/.."}) {
        StoredFileResolver resolver;
        for (int round = 0; round < 2; ++round)
            for (const char *text : texts) {
                const wxString stored = wxString::FromUTF8(text);
                wxString expected, got = "untouched", alone = "untouched";
                const bool named = Reference(stored, base, expected);
                const bool resolved = resolver.Resolve(stored, base, inside, false, 1000, got);
                EXPECT_EQ(ResolveStoredFile(stored, base, inside, false, 1000, alone), resolved) << text;
                EXPECT_EQ(alone, got) << text;
                // A regular file inside the project's folder, the others not.
                EXPECT_EQ(resolved, named && wxFileName::FileExists(expected) && !expected.Contains("/Other/"))
                    << text << " against " << base;
                if (!resolved) {
                    EXPECT_EQ(got, "untouched") << text;
                    continue;
                }
                EXPECT_TRUE(named) << text;
                EXPECT_EQ(got, expected) << text << " against " << base;
            }
    }
}
