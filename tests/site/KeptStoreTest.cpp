// The generated store kept between runs: after any sequence of edits and runs it is byte for byte
// what a run into an empty folder makes; a file whose bytes stay the same is not written again,
// and a picture is made again when its source or its box changes.
#include "SiteFixture.h"

#include "catalogue/CategoriesManager.h"
#include "site/StoreClock.h"
#include "support/CaseName.h"
#include "support/FixtureStore.h"

#include <wx/filefn.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// Every entry below the folder by relative path: a file's bytes, "<folder>" for a folder, the
// target for a link.
using Tree = std::map<std::string, std::string>;

Tree ReadTree(const wxString &root)
{
    Tree tree;
    const fs::path base(root.utf8_string());
    for (fs::recursive_directory_iterator it(base), end; it != end; ++it) {
        const std::string relative = fs::relative(it->path(), base).string();
        if (it->is_symlink())
            tree[relative] = "<link " + fs::read_symlink(it->path()).string() + ">";
        else if (it->is_directory())
            tree[relative] = "<folder>";
        else
            tree[relative] = TempDir::Read(wxString::FromUTF8(it->path().string()));
    }
    return tree;
}

// The paths whose entries differ between the trees, for a readable failure.
std::string Differences(const Tree &kept, const Tree &fresh)
{
    std::string out;
    for (const auto &[path, bytes] : kept) {
        const auto other = fresh.find(path);
        if (other == fresh.end())
            out += "  only kept: " + path + "\n";
        else if (other->second != bytes)
            out += "  differs: " + path + "\n";
    }
    for (const auto &entry : fresh)
        if (!kept.count(entry.first))
            out += "  only fresh: " + entry.first + "\n";
    return out;
}

// The files' identities: a file written anew is another file, whatever its time says.
std::map<std::string, ino_t> Identities(const wxString &root)
{
    std::map<std::string, ino_t> files;
    const fs::path base(root.utf8_string());
    for (fs::recursive_directory_iterator it(base), end; it != end; ++it) {
        struct stat info;
        if (it->is_regular_file() && ::stat(it->path().c_str(), &info) == 0)
            files[fs::relative(it->path(), base).string()] = info.st_ino;
    }
    return files;
}

struct ModeCase
{
    const char *name;
    WebManager::GenerationMode mode;
};

class KeptStoreTest : public SiteTest, public ::testing::WithParamInterface<ModeCase>
{
protected:
    void SetUp() override
    {
        SiteTest::SetUp();
        FixtureStore::Build(pictures);
        // The owner's password is stored salted, a new salt each run, and the store's data carry
        // the time of the run: without a password and with the time fixed, two runs of the same
        // store give the same bytes.
        ChangeSettings([](ShopSettingsRecord &s) { s.serverloginpassword.clear(); }, GetParam().mode);
        StoreClock::Fix(wxDateTime(17, wxDateTime::Dec, 2026, 12, 0, 0));
    }
    void TearDown() override
    {
        StoreClock::Fix(wxDateTime());
        SiteTest::TearDown();
    }

    // A whole run into the folder with the theme's sizes of the test; the output folder.
    wxString Run(const wxString &folder)
    {
        Refresh(GetParam().mode);
        StyleRecord style = web->GetStyle();
        if (thumbs != wxDefaultSize)
            style.thumbsize = thumbs;
        web->SetStyle(style);
        EXPECT_EQ(web->SaveShop(folder, -1, -1, false), 0) << web->GetServerMessage();
        return web->GetPaths().files;
    }

    // Overwrites the picture's bytes with zeros and sets its time back: its size and time are
    // still those a record of it holds.
    void SpoilKeepingStamp(const char *name)
    {
        const wxString source = pictures + "/" + name;
        struct stat before;
        ASSERT_EQ(::stat(source.fn_str(), &before), 0);
        ASSERT_EQ(dir.Write(wxString("pictures/") + name, std::string(size_t(before.st_size), '\0')), source);
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, source.fn_str(), times, 0), 0);
    }

    // The kept store, run again, against a run of the same store into an empty folder.
    void ExpectSameAsFresh(const char *after)
    {
        const Tree kept = ReadTree(Run(work));
        const Tree fresh = ReadTree(Run(dir.File(wxString::Format("fresh%d", ++freshRuns))));
        EXPECT_EQ(kept.size(), fresh.size()) << after;
        EXPECT_TRUE(kept == fresh) << after << ":\n" << Differences(kept, fresh);
    }

    ProductRecord Product(int category, int id)
    {
        ProductRecord product;
        EXPECT_EQ(CProductManager::GetInstance()->GetProduct(category, id, product), 0);
        return product;
    }
    void Store(int category, int id, const ProductRecord &product)
    {
        ASSERT_EQ(CProductManager::GetInstance()->SetProduct(category, id, product), 0);
    }
    // Another theme beside the default one, made from its package: other thumbnail sizes, another
    // style sheet and one related file fewer.
    void InstallOtherTheme(const wxString &name)
    {
        wxFFileInputStream in(TessalyPackage());
        wxZipInputStream zipIn(in);
        wxFFileOutputStream out(themes.File("Pro Themes - 1024px/" + name + ".wlt"));
        wxZipOutputStream zipOut(out);
        while (wxZipEntry *entry = zipIn.GetNextEntry()) {
            std::unique_ptr<wxZipEntry> owned(entry);
            const wxString path = entry->GetInternalName();
            if (path == "related/css/default_ie.css")
                continue;
            if (path != "descriptor.xml" && path != "related/css/default.css") {
                zipOut.CopyEntry(owned.release(), zipIn);
                continue;
            }
            wxStringOutputStream text;
            zipIn.Read(text);
            wxString bytes = text.GetString();
            if (path == "descriptor.xml")
                ASSERT_EQ(bytes.Replace("<thumbsize><x>160</x><y>160</y>", "<thumbsize><x>120</x><y>90</y>"), 1u);
            else
                bytes += "body { margin: 2em; }\n";
            zipOut.PutNextEntry(path);
            const wxScopedCharBuffer utf8 = bytes.utf8_str();
            zipOut.Write(utf8.data(), utf8.length());
        }
        ASSERT_TRUE(zipOut.Close());
    }
    // Another picture under the same name, as an editor saves over it.
    void Repaint(const wxString &name, unsigned char red, wxBitmapType type)
    {
        wxImage picture(400, 200);
        picture.SetRGB(wxRect(0, 0, 400, 200), red, 10, 10);
        ASSERT_TRUE(picture.SaveFile(pictures + "/" + name, type));
    }

    wxString pictures = dir.File("pictures");
    wxString work = web->GetShopWorkFolder();
    wxSize thumbs = wxDefaultSize;
    int freshRuns = 0;
};

TEST_P(KeptStoreTest, AfterEditsAndRunsTheStoreIsWhatAFreshRunMakes)
{
    ExpectSameAsFresh("the first run");

    ProductRecord cup = Product(FixtureStore::kCups, FixtureStore::kTeaCup);
    cup.retailprice = 1999;
    Store(FixtureStore::kCups, FixtureStore::kTeaCup, cup);
    ExpectSameAsFresh("a changed price");

    ProductRecord espresso = Product(FixtureStore::kCups, FixtureStore::kEspresso);
    espresso.flags ^= ProductRecord::kStarred;
    Store(FixtureStore::kCups, FixtureStore::kEspresso, espresso);
    ASSERT_EQ(CCategoriesManager::GetInstance()->SetCategoryLabel(FixtureStore::kMugs, "Big mugs"), 0);
    ExpectSameAsFresh("a product starred or no longer, and a renamed category");

    int position = 0;
    std::vector<int> following;
    ASSERT_EQ(CProductManager::GetInstance()->DelProduct(FixtureStore::kMugs, FixtureStore::kBigMug, position,
                                                          following),
              0);
    cup.images[3] = ImageRecord();
    Store(FixtureStore::kCups, FixtureStore::kTeaCup, cup);
    Repaint("cup.jpg", 20, wxBITMAP_TYPE_JPEG);
    ExpectSameAsFresh("a deleted product, a removed picture and a picture painted over");

    thumbs = wxSize(64, 48);
    ExpectSameAsFresh("other thumbnail sizes of the theme");

    ASSERT_EQ(CCategoriesManager::GetInstance()->SetOriginalImagePathOnly(FixtureStore::kCups, ""), 0);
    cup.images[1] = ImageRecord();
    Store(FixtureStore::kCups, FixtureStore::kTeaCup, cup);
    ExpectSameAsFresh("pictures taken away from a category and a product");

    InstallOtherTheme("Plain");
    ChangeSettings([](ShopSettingsRecord &s) { s.style = "Plain"; }, GetParam().mode);
    thumbs = wxDefaultSize;
    ExpectSameAsFresh("another theme");
    EXPECT_FALSE(wxFileName::FileExists(web->GetPaths().files + "/css/default_ie.css"));
    EXPECT_TRUE(wxFileName::FileExists(web->GetPaths().files + "/css/default.css"));
}

TEST_P(KeptStoreTest, ARunWithNothingChangedWritesNoFile)
{
    Run(work);
    // The store and the records of its pages and pictures beside it: a run keeps what the one
    // before it kept as well as what it made.
    const std::map<std::string, ino_t> before = Identities(work);
    for (int run = 2; run <= 3; ++run) {
        Run(work);
        const std::map<std::string, ino_t> after = Identities(work);
        ASSERT_EQ(after.size(), before.size()) << "run " << run;
        for (const auto &[path, identity] : before) {
            const auto now = after.find(path);
            ASSERT_NE(now, after.end()) << path;
            EXPECT_EQ(now->second, identity) << path << " was written again by run " << run;
        }
    }
}

TEST_P(KeptStoreTest, APictureIsMadeAgainOnlyWhenItsSourceChanged)
{
    const wxString images = Run(work) + "/vtdata/images/";
    const std::map<std::string, ino_t> before = Identities(images);
    const std::string thumb = TempDir::Read(images + "smallMain_0_10.jpg");
    Repaint("cup.jpg", 20, wxBITMAP_TYPE_JPEG);
    Run(work);
    const std::map<std::string, ino_t> after = Identities(images);
    EXPECT_NE(TempDir::Read(images + "smallMain_0_10.jpg"), thumb);
    for (const char *remade : {"imageMain_0_10.jpg", "smallMain_0_10.jpg"})
        EXPECT_NE(after.at(remade), before.at(remade)) << remade;
    for (const char *kept : {"full1_0_10.png", "small1_0_10.png", "imageMain_0_11.png", "imageThumbCat_0.png"})
        EXPECT_EQ(after.at(kept), before.at(kept)) << kept;
}

TEST_P(KeptStoreTest, RunsWithNothingChangedReadNoPictureAgain)
{
    const wxString images = Run(work) + "/vtdata/images/";
    Run(work);
    const std::string thumb = TempDir::Read(images + "small1_0_10.png");
    // The source's bytes spoilt, its size and time kept: only a picture made anew reads them.
    SpoilKeepingStamp("cup-side.png");
    Run(work);
    EXPECT_EQ(TempDir::Read(images + "small1_0_10.png"), thumb);
    EXPECT_TRUE(wxFileName::FileExists(images + "full1_0_10.png"));
}

TEST_P(KeptStoreTest, APictureFileTakenFromTheStoreIsMadeAgain)
{
    const wxString images = Run(work) + "/vtdata/images/";
    const std::string thumb = TempDir::Read(images + "small1_0_10.png");
    ASSERT_TRUE(wxRemoveFile(images + "small1_0_10.png"));
    ASSERT_TRUE(wxFileName::FileExists(images + "full1_0_10.png"));
    Run(work);
    EXPECT_EQ(TempDir::Read(images + "small1_0_10.png"), thumb);
}

// The record of what the pictures were made from, changed outside the program between runs, is
// read again: a picture it no longer names is made again.
TEST_P(KeptStoreTest, ARecordOfThePicturesChangedOutsideIsReadAgain)
{
    const wxString store = Run(work), images = store + "/vtdata/images/", record = store + ".pictures";
    Run(work);
    const std::string thumb = TempDir::Read(images + "small1_0_10.png");
    ASSERT_FALSE(thumb.empty());
    std::string lines = TempDir::Read(record);
    const size_t line = lines.find("small1_0_10\t");
    ASSERT_NE(line, std::string::npos) << lines;
    lines.erase(line, lines.find('\n', line) + 1 - line);
    std::ofstream(record.utf8_string(), std::ios::binary | std::ios::trunc) << lines;
    // The source's bytes spoilt, its size and time kept: only a picture made anew shows it.
    SpoilKeepingStamp("cup-side.png");
    Run(work);
    EXPECT_NE(TempDir::Read(images + "small1_0_10.png"), thumb);
}

// Between runs that found nothing changed in a folder, only its changes are looked for: a picture
// written over in place, whose folder keeps its time, is still made again.
TEST_P(KeptStoreTest, APictureWrittenOverBetweenQuietRunsIsMadeAgain)
{
    const wxString images = Run(work) + "/vtdata/images/";
    Run(work);
    Run(work);
    const std::string thumb = TempDir::Read(images + "smallMain_0_10.jpg");
    Repaint("cup.jpg", 20, wxBITMAP_TYPE_JPEG);
    Run(work);
    EXPECT_NE(TempDir::Read(images + "smallMain_0_10.jpg"), thumb);
}

// A source changed through another of its names leaves its folder as it was: it is made again
// all the same, whether that name is another hard link or the file a symbolic link points to.
TEST_P(KeptStoreTest, APictureChangedThroughAnotherOfItsNamesIsMadeAgain)
{
    const wxString elsewhere = dir.File("elsewhere");
    ASSERT_TRUE(wxFileName::Mkdir(elsewhere));
    const std::string cup = (pictures + "/cup.jpg").utf8_string(), side = (pictures + "/cup-side.png").utf8_string();
    ASSERT_EQ(::link(cup.c_str(), (elsewhere + "/cup.jpg").utf8_string().c_str()), 0);
    ASSERT_EQ(::rename(side.c_str(), (elsewhere + "/cup-side.png").utf8_string().c_str()), 0);
    ASSERT_EQ(::symlink((elsewhere + "/cup-side.png").utf8_string().c_str(), side.c_str()), 0);
    const wxString images = Run(work) + "/vtdata/images/";
    Run(work);
    Run(work);
    const std::string main = TempDir::Read(images + "smallMain_0_10.jpg");
    const std::string second = TempDir::Read(images + "small1_0_10.png");
    for (const auto &[name, type] : {std::make_pair("cup.jpg", wxBITMAP_TYPE_JPEG),
                                     std::make_pair("cup-side.png", wxBITMAP_TYPE_PNG)}) {
        wxImage picture(300, 300);
        picture.SetRGB(wxRect(0, 0, 300, 300), 10, 200, 10);
        ASSERT_TRUE(picture.SaveFile(elsewhere + "/" + name, type));
    }
    Run(work);
    EXPECT_NE(TempDir::Read(images + "smallMain_0_10.jpg"), main) << "changed through a hard link";
    EXPECT_NE(TempDir::Read(images + "small1_0_10.png"), second) << "changed through a symbolic link";
}

// A picture file of the kept store written over in place is made again, though the store's
// images folder keeps its time.
TEST_P(KeptStoreTest, AKeptPictureWrittenOverInTheStoreIsMadeAgain)
{
    const wxString images = Run(work) + "/vtdata/images/";
    Run(work);
    Run(work);
    const std::string thumb = TempDir::Read(images + "small1_0_10.png");
    ASSERT_FALSE(thumb.empty());
    std::ofstream(images.utf8_string() + "small1_0_10.png", std::ios::binary | std::ios::in | std::ios::out)
        << std::string(thumb.size(), 'x');
    Run(work);
    EXPECT_EQ(TempDir::Read(images + "small1_0_10.png"), thumb);
}

// A change after runs that found nothing changed: the slots it touches are looked at again, the
// others are taken as the run before found them, and the store is what a fresh run makes. Each
// case may prepare its files before those runs, so that their folders are quiet when it changes.
struct QuietChange
{
    const char *name;
    std::function<void()> prepare;
    std::function<void()> change;
};

TEST_P(KeptStoreTest, AChangeAfterQuietRunsGivesWhatAFreshRunMakes)
{
    wxString store;
    const auto teaCup = [this](const std::function<void(ProductRecord &)> &edit) {
        ProductRecord cup = Product(FixtureStore::kCups, FixtureStore::kTeaCup);
        edit(cup);
        Store(FixtureStore::kCups, FixtureStore::kTeaCup, cup);
    };
    const auto move = [](int from, int to) {
        ASSERT_EQ(CProductManager::GetInstance()->MoveProduct(from, to, FixtureStore::kTeaCup), 0);
    };
    const auto nothing = [] {};
    const QuietChange changes[] = {
        {"a slot given another file of its quiet folder", [this] { Repaint("other.png", 200, wxBITMAP_TYPE_PNG); },
         [&] { teaCup([&](ProductRecord &cup) { cup.images[1].full = pictures + "/other.png"; }); }},
        {"two slots that swap their files", nothing,
         [&] { teaCup([](ProductRecord &cup) { std::swap(cup.images[0].full, cup.images[1].full); }); }},
        {"a picture taken from a slot", nothing,
         [&] { teaCup([](ProductRecord &cup) { cup.images[3] = ImageRecord(); }); }},
        {"a product moved to another category", nothing, [&] { move(FixtureStore::kCups, FixtureStore::kPlates); }},
        {"a product moved back", nothing, [&] { move(FixtureStore::kPlates, FixtureStore::kCups); }},
        {"other thumbnail sizes of the theme", nothing, [this] { thumbs = wxSize(64, 48); }},
        {"the theme's own sizes again", nothing, [this] { thumbs = wxDefaultSize; }},
        {"a kept picture taken from the store", nothing,
         [&] {
             const wxString kept = wxFindFirstFile(store + "/vtdata/images/small1_0_10.*");
             ASSERT_FALSE(kept.empty());
             ASSERT_TRUE(wxRemoveFile(kept));
         }},
        {"the record of the pictures removed", nothing, [&] { ASSERT_TRUE(wxRemoveFile(store + ".pictures")); }},
        {"a run of one product between", nothing,
         [this] {
             Refresh(GetParam().mode);
             EXPECT_EQ(web->SaveShop(work, FixtureStore::kCups, FixtureStore::kTeaCup, false), 0);
         }},
        {"a run into another folder between", nothing, [this] { Run(dir.File("elsewhere")); }},
    };
    for (const QuietChange &c : changes) {
        SCOPED_TRACE(c.name);
        c.prepare();
        Run(work);
        store = Run(work);
        c.change();
        ExpectSameAsFresh(c.name);
    }
}

const ModeCase kModes[] = {
    {"ServerStore", WebManager::ServerStore},
    {"HostedStore", WebManager::HostedStore},
    {"HtmlPages", WebManager::HtmlPages},
};
INSTANTIATE_TEST_SUITE_P(Modes, KeptStoreTest, ::testing::ValuesIn(kModes), NameFromField<&ModeCase::name>());

} // namespace
