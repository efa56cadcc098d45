// The fixture store's four XML files in every mode, compared element by element and node kind by
// node kind (text or CDATA) with the golden files, and read by another XML reader.
#include "SiteFixture.h"

#include "support/CaseName.h"
#include "support/FixtureStore.h"
#include "support/SourceTree.h"

#include <wx/datetime.h>
#include <wx/ffile.h>

#include <cstdlib>

namespace {

struct GoldenCase
{
    const char *name;
    WebManager::GenerationMode mode;
    const char *folder;
};

class StoreFilesGoldenTest : public SiteTest, public ::testing::WithParamInterface<GoldenCase>
{
};

// The texts of the moment: time stamps, the copyright's year and the password's hash, whose salt
// is new each time.
wxString Masked(const StoreFile &file)
{
    wxString dump = file.Dump({"timestamp", "datesync", "serverloginpassword"});
    dump.Replace(wxString::Format(">%d</span>", wxDateTime::Now().GetYear()), ">YEAR</span>");
    return dump;
}

TEST_P(StoreFilesGoldenTest, WritesTheGoldenFiles)
{
    FixtureStore::Build(dir.File("pictures"));
    Refresh(GetParam().mode);
    Paths();
    ASSERT_EQ(web->SaveShopFile(), 0);
    ASSERT_EQ(web->SaveProducts(-1, -1), 0);
    ASSERT_EQ(web->SaveCategories(), 0);
    ASSERT_EQ(web->SavePages(), 0);
    for (const char *name : {"shop", "products", "groups", "pages"}) {
        const wxString written = web->GetPaths().xml + "/" + name + ".xml";
        EXPECT_TRUE(XmllintReads(written)) << name << ": xmllint (libxml2-utils) is needed";
        const StoreFile file(written);
        ASSERT_TRUE(file.IsOk()) << name;
        const wxString golden = SourcePath(wxString("tests/site/golden/") + GetParam().folder + "/" + name + ".txt");
        // WL_UPDATE_GOLDEN=1 rewrites the golden files after a deliberate change of the output.
        if (std::getenv("WL_UPDATE_GOLDEN"))
            wxFFile(golden, "w").Write(Masked(file));
        EXPECT_EQ(Masked(file), wxString::FromUTF8(TempDir::Read(golden))) << name;
    }
}

const GoldenCase kGoldenCases[] = {
    {"OwnServer", WebManager::ServerStore, "server"},
    {"HostingService", WebManager::HostedStore, "hosted"},
    {"HtmlPages", WebManager::HtmlPages, "html"},
};
INSTANTIATE_TEST_SUITE_P(Modes, StoreFilesGoldenTest, ::testing::ValuesIn(kGoldenCases),
                         NameFromField<&GoldenCase::name>());

} // namespace
