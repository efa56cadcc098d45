// Projects whose files cannot be read whole: the load fails, naming the file and why, and leaves
// everything on disk as it was, so that no save can write the damage over the store. A project
// opened or saved through a symbolic link stays where the link points.
#include "support/ProjectFixture.h"

#include "catalogue/CatalogueIds.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/FolderLock.h"
#include "foundation/ResultCodes.h"
#include "foundation/StagedTree.h"
#include "foundation/TextConversions.h"
#include "support/CaseName.h"
#include "support/ScriptedPrompt.h"

#include <gmock/gmock.h>
#include <wx/filename.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace {

// Every entry below a folder with its kind and bytes, read without opening a FIFO or a device and
// without following a link.
std::map<std::string, std::string> DiskState(const std::string &folder)
{
    std::map<std::string, std::string> state;
    std::function<void(const std::string &)> walk = [&](const std::string &path) {
        DIR *dir = ::opendir(path.c_str());
        if (!dir)
            return;
        while (const dirent *entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            const std::string full = path + "/" + name;
            const std::string key = full.substr(folder.size());
            struct stat st;
            ::lstat(full.c_str(), &st);
            if (S_ISDIR(st.st_mode)) {
                state[key] = "folder";
                walk(full);
            } else if (S_ISLNK(st.st_mode)) {
                char target[4096];
                const ssize_t length = ::readlink(full.c_str(), target, sizeof target);
                state[key] = "link to " + std::string(target, size_t(std::max<ssize_t>(length, 0)));
            } else if (S_ISREG(st.st_mode)) {
                state[key] = TempDir::Read(wxString::FromUTF8(full));
            } else {
                state[key] = "special";
            }
        }
        ::closedir(dir);
    };
    walk(folder);
    return state;
}

std::string Nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<p>";
    for (int i = 0; i < depth; ++i)
        text += "</p>";
    return text;
}

void Overwrite(const wxString &path, const std::string &bytes)
{
    std::ofstream(path.utf8_string(), std::ios::binary | std::ios::trunc) << bytes;
}

// Replaces the first occurrence of a text in a file.
void Edit(const wxString &path, const std::string &from, const std::string &to)
{
    std::string bytes = TempDir::Read(path);
    const size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    bytes.replace(at, from.size(), to);
    Overwrite(path, bytes);
}

void Replace(const wxString &path, const std::function<void(const std::string &)> &make)
{
    ASSERT_EQ(::unlink(path.fn_str()), 0);
    make(std::string(path.fn_str()));
}

// Last changed longer ago than any save takes.
void LastChangedLongAgo(const wxString &path)
{
    const time_t then = ::time(nullptr) - StagedTree::kAbandonedAge - 60;
    const struct timeval times[2] = {{then, 0}, {then, 0}};
    ASSERT_EQ(::utimes(path.fn_str(), times), 0);
}

// One file of a saved store of three categories and three products, damaged.
struct Damage
{
    std::string name;
    const char *file; // inside the project's folder
    std::function<void(const wxString &)> damage;
    std::string reason;
};

std::ostream &operator<<(std::ostream &out, const Damage &c)
{
    return out << c.name;
}

const std::string kOutsideIds = ", outside 0 to " + std::to_string(kLargestCatalogueId);

const Damage kDamages[] = {
    {"products cut short", "Shop_files/products.xml",
     [](const wxString &p) {
         const std::string whole = TempDir::Read(p);
         Overwrite(p, whole.substr(0, whole.size() / 2));
     },
     "it is not well-formed XML (no element found, line "},
    {"products empty", "Shop_files/products.xml", [](const wxString &p) { Overwrite(p, ""); },
     "it is not well-formed XML (no element found, line 1)"},
    {"products missing", "Shop_files/products.xml", [](const wxString &p) { ::unlink(p.fn_str()); },
     "it does not exist"},
    {"product title not UTF-8", "Shop_files/products.xml",
     [](const wxString &p) { Edit(p, "Product 1", "Product \xff"); },
     "it is not well-formed XML (not well-formed (invalid token), line "},
    {"products a link to a device", "Shop_files/products.xml",
     [](const wxString &p) {
         Replace(p, [](const std::string &f) { ASSERT_EQ(::symlink("/dev/null", f.c_str()), 0); });
     },
     "it is not a regular file"},
    {"products a FIFO", "Shop_files/products.xml",
     [](const wxString &p) { Replace(p, [](const std::string &f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }); },
     "it is not a regular file"},
    {"products nested too deep", "Shop_files/products.xml",
     [](const wxString &p) { Overwrite(p, "<root>" + Nested(100000) + "</root>"); },
     "its elements nest deeper than 256 levels"},
    {"product id beyond the range", "Shop_files/products.xml",
     [](const wxString &p) { Edit(p, "<id>1</id>", "<id>2147483647</id>"); },
     "its element \"id\" holds 2147483647" + kOutsideIds},
    {"product category id below the range", "Shop_files/products.xml",
     [](const wxString &p) { Edit(p, "<catid>1</catid>", "<catid>-7</catid>"); },
     "its element \"catid\" holds -7" + kOutsideIds},
    // A product the catalogue cannot take refuses the file: loading the others would let the
    // next save drop it for good.
    {"product in a category that does not exist", "Shop_files/products.xml",
     [](const wxString &p) { Edit(p, "<catid>1</catid>", "<catid>7</catid>"); },
     "its product \"Product 1\" (id 1) names the category 7, which does not exist"},
    {"product without category", "Shop_files/products.xml",
     [](const wxString &p) { Edit(p, "<catid>1</catid>", ""); },
     "its product \"Product 1\" (id 1) names no category"},
    {"product id used twice", "Shop_files/products.xml",
     [](const wxString &p) { Edit(p, "<id>2</id>", "<id>1</id>"); },
     "its product \"Product 2\" has the id 1, which an earlier product already has"},
    {"product without id", "Shop_files/products.xml", [](const wxString &p) { Edit(p, "<id>1</id>", ""); },
     "its product \"Product 1\" has no \"id\""},
    {"category id beyond the range", "Shop_files/categories.xml",
     [](const wxString &p) { Edit(p, "<id>2</id>", "<id>99999999999999999999</id>"); },
     "its element \"id\" holds 99999999999999999999" + kOutsideIds},
    {"parent id below the range", "Shop_files/categories.xml",
     [](const wxString &p) { Edit(p, "<parentid>-1</parentid>", "<parentid>-2</parentid>"); },
     "its element \"parentid\" holds -2, outside -1 to " + std::to_string(kLargestCatalogueId)},
    // A category the catalogue cannot place refuses its file, named with the category, even with
    // products in it: left out, it and its products would be gone after the next save.
    {"category without id", "Shop_files/categories.xml", [](const wxString &p) { Edit(p, "<id>2</id>", ""); },
     "its category \"Category 2\" has no \"id\""},
    {"category id used twice", "Shop_files/categories.xml",
     [](const wxString &p) { Edit(p, "<id>2</id>", "<id>1</id>"); },
     "its category \"Category 2\" has the id 1, which an earlier category already has"},
    {"category parent that does not exist", "Shop_files/categories.xml",
     [](const wxString &p) { Edit(p, "<parentid>-1</parentid>", "<parentid>4242</parentid>"); },
     "its category \"Category 0\" (id 0) names the parent 4242, which does not exist"},
    {"category its own parent", "Shop_files/categories.xml",
     [](const wxString &p) { Edit(p, "<parentid>-1</parentid>", "<parentid>0</parentid>"); },
     "its category \"Category 0\" (id 0) names itself as its parent"},
    {"categories whose parents form a loop", "Shop_files/categories.xml",
     [](const wxString &p) {
         Edit(p, "<parentid>-1</parentid>", "<parentid>1</parentid>");
         Edit(p, "<parentid>-1</parentid>", "<parentid>0</parentid>");
     },
     "its category \"Category 0\" (id 0) is its own ancestor: its parents form a loop"},
    {"product counter beyond the range", "Shop.wlm",
     [](const wxString &p) {
         Edit(p, "<productfreeid>3</productfreeid>", "<productfreeid>2147483647</productfreeid>");
     },
     "its element \"productfreeid\" holds 2147483647, outside 0 to " + std::to_string(kLargestCatalogueId + 1L)},
    {"project folder missing", "Shop_files/categories.xml",
     [](const wxString &p) { wxFileName::Rmdir(wxFileName(p).GetPath(), wxPATH_RMDIR_RECURSIVE); },
     "it does not exist"},
};

class SavedStore : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        CCategoriesManager *categories = CCategoriesManager::GetInstance();
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(categories->AddCategory(c, wxString::Format("Category %d", c), -1), WL_OK);
        for (int p = 0; p < 3; ++p) {
            ProductRecord r;
            r.title = wxString::Format("Product %d", p);
            r.mainheaderisset = true;
            r.sku = wxString::Format("P-%d", p);
            r.status = 1;
            ASSERT_EQ(CProductManager::GetInstance()->AddProduct(p, p, r), WL_OK);
        }
        ASSERT_EQ(project->SaveProject(dir.File("Shop.wlm")), WL_OK);
    }

    int ProductCount()
    {
        int count = 0;
        CProductManager::GetInstance()->GetTotalNumProducts(count);
        return count;
    }
};

// The start-up with the saved store's products file emptied: the warning it keeps for the user,
// who is asked nothing while it loads.
std::vector<wxString> StartWithDamagedProducts(ProjectManager *project, const TempDir &dir)
{
    Overwrite(dir.File("Shop_files/products.xml"), "");
    ScriptedPrompt prompt;
    wxArrayString commandLine;
    commandLine.push_back("Wareloom");
    commandLine.push_back(dir.File("Shop.wlm"));
    EXPECT_EQ(project->LoadOrNewManagement(commandLine), WL_OK);
    EXPECT_EQ(prompt.asked, std::vector<wxString>());
    std::vector<wxString> warnings = {project->TakeStartupWarning()};
    EXPECT_EQ(project->TakeStartupWarning(), "") << "given once";
    return warnings;
}

class DamagedProject : public SavedStore, public ::testing::WithParamInterface<Damage>
{
};

TEST_P(DamagedProject, FailsTheLoadNamingTheFileAndChangesNothing)
{
    const wxString damaged = dir.File(GetParam().file);
    GetParam().damage(damaged);
    const auto before = DiskState(dir.Path().utf8_string());

    EXPECT_EQ(project->LoadProject(dir.File("Shop.wlm")), WL_FAILED);
    const std::string failure = "The file \"" + damaged.utf8_string() + "\" cannot be read: " + GetParam().reason;
    EXPECT_THAT(project->GetLastError().utf8_string(), ::testing::StartsWith(failure));
    EXPECT_TRUE(project->GetLastError().EndsWith("."));
    // No file to save to: the next plain save cannot write the damage over the store.
    EXPECT_TRUE(project->GetProjectFilePath().empty());
    EXPECT_EQ(DiskState(dir.Path().utf8_string()), before);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedProject, ::testing::ValuesIn(kDamages), NameFromField<&Damage::name>());

TEST_F(SavedStore, AProjectThatCannotBeOpenedAtStartUpIsReported)
{
    const std::vector<wxString> asked = StartWithDamagedProducts(project, dir);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "The project \"" + dir.File("Shop.wlm") + "\" could not be opened:\nThe file \"" +
                                   dir.File("Shop_files/products.xml") +
                                   "\" cannot be read: it is not well-formed XML (no element found, line 1).\n\nA "
                                   "new store has been started; the project's files were left as they are.\n\nNo "
                                   "autosaved version of your shop was found in \"" + dir.Path() + "\".");
    EXPECT_EQ(Settings().name, "New Shop");
}

// The warning names the auto-saved copy where it really is.
TEST_F(SavedStore, AProjectThatCannotBeOpenedAtStartUpNamesItsAutoSavedCopy)
{
    ShopSettingsRecord s = Settings();
    s.name = "Corner Shop";
    ASSERT_EQ(project->SetProject(s), WL_OK);
    ASSERT_EQ(project->SaveProject(dir.File("Shop.wlm")), WL_OK) << project->GetLastError();
    ASSERT_EQ(project->AutoSaveProject(), WL_OK) << project->GetLastError();
    const std::vector<wxString> asked = StartWithDamagedProducts(project, dir);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].EndsWith("\n\nYou may be able to open an autosaved version of your shop: \"" +
                                         dir.File("AutoSave_" + MakeIdentifier("Corner Shop") + "/AutoSave.wlm") + "\"."))
        << asked[0];
}

// A parent written after its child is sound data: the whole tree loads, and the next save keeps
// every category and product.
TEST_F(SavedStore, ACategoryWhoseParentComesLaterInTheFileIsTaken)
{
    Edit(dir.File("Shop_files/categories.xml"), "<parentid>-1</parentid>", "<parentid>2</parentid>");
    ASSERT_EQ(project->LoadProject(dir.File("Shop.wlm")), WL_OK) << project->GetLastError();
    int parent = -1, categories = 0;
    ASSERT_EQ(CCategoriesManager::GetInstance()->GetCategoryParent(0, parent), WL_OK);
    EXPECT_EQ(parent, 2);
    CCategoriesManager::GetInstance()->GetNumCategories(categories);
    EXPECT_EQ(categories, 3);
    EXPECT_EQ(ProductCount(), 3);

    ASSERT_EQ(project->SaveProject(dir.File("Shop.wlm")), WL_OK) << project->GetLastError();
    ASSERT_EQ(project->LoadProject(dir.File("Shop.wlm")), WL_OK) << project->GetLastError();
    CCategoriesManager::GetInstance()->GetNumCategories(categories);
    EXPECT_EQ(categories, 3);
    EXPECT_EQ(ProductCount(), 3);
}

TEST_F(SavedStore, APageIdBeyondTheRangeBringsBackTheBuiltInPagesNamingIt)
{
    Edit(dir.File("Shop_files/pages.xml"), "<id>1</id>", "<id>2147483647</id>");
    ScriptedPrompt prompt({UserPrompt::Ok});
    ASSERT_EQ(project->LoadProject(dir.File("Shop.wlm")), WL_OK);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_TRUE(prompt.asked[0].EndsWith("\n\nThe file \"" + dir.File("Shop_files/pages.xml") +
                                         "\" cannot be read: its element \"id\" holds 2147483647" + kOutsideIds + "."))
        << prompt.asked[0];
    EXPECT_EQ(ProductCount(), 3);
}

TEST_F(SavedStore, AProjectOpenedAndSavedThroughALinkStaysWhereTheLinkPoints)
{
    wxFileName::Mkdir(dir.File("links"), 0700);
    const wxString link = dir.File("links/Mine.wlm");
    ASSERT_EQ(::symlink("../Shop.wlm", link.fn_str()), 0);
    ASSERT_EQ(project->LoadProject(link), WL_OK) << project->GetLastError();
    EXPECT_EQ(ProductCount(), 3);
    EXPECT_EQ(project->GetProjectFilePath(), link);
    const std::map<std::string, std::string> onlyTheLink = {{"/Mine.wlm", "link to ../Shop.wlm"}};
    EXPECT_EQ(DiskState(dir.File("links").utf8_string()), onlyTheLink) << "the load makes no folder beside the link";

    ShopSettingsRecord s = Settings();
    s.name = "Renamed through the link";
    ASSERT_EQ(project->SetProject(s), WL_OK);
    ASSERT_EQ(project->SaveProject(link), WL_OK) << project->GetLastError();
    EXPECT_EQ(DiskState(dir.File("links").utf8_string()), onlyTheLink)
        << "the link stays a link and no folder is made beside it";
    EXPECT_NE(TempDir::Read(dir.File("Shop.wlm")).find("Renamed through the link"), std::string::npos);
    ASSERT_EQ(project->LoadProject(dir.File("Shop.wlm")), WL_OK);
    EXPECT_EQ(Settings().name, "Renamed through the link");
    EXPECT_EQ(ProductCount(), 3);
}

TEST_F(SavedStore, ASuccessfulSaveRemovesWhatKilledSavesLeftStaged)
{
    dir.Write("outside/kept.txt", "kept");
    // What saves killed midway leave: staged files and folders beside the project file (a day
    // ago: other projects may be saving there now), in its folder and in the images folder, and a
    // link among them.
    dir.Write(".wareloom-a1B2c3", "staged project file");
    LastChangedLongAgo(dir.File(".wareloom-a1B2c3"));
    dir.Write("Shop_files/.wareloom-Zz9Yy8", "staged products");
    dir.Write("Shop_files/images/.wareloom-Qq1Ww2/image0_0_0.png", "staged picture");
    ASSERT_EQ(::symlink(dir.File("outside/kept.txt").fn_str(),
                        dir.File("Shop_files/images/.wareloom-Qq1Ww2/out").fn_str()),
              0);
    ASSERT_EQ(::symlink(dir.File("outside").fn_str(), dir.File("Shop_files/.wareloom-Lk0Lk1").fn_str()), 0);
    // Names of other patterns stay.
    dir.Write(".wareloom-toolong7", "other");
    dir.Write("Shop_files/.wareloom-ab_12", "other");
    dir.Write("Shop_files/notes.txt", "mine");

    ASSERT_EQ(project->SaveProject(dir.File("Shop.wlm")), WL_OK) << project->GetLastError();
    const auto state = DiskState(dir.Path().utf8_string());
    for (const char *gone : {"/.wareloom-a1B2c3", "/Shop_files/.wareloom-Zz9Yy8", "/Shop_files/images/.wareloom-Qq1Ww2",
                             "/Shop_files/.wareloom-Lk0Lk1"})
        EXPECT_EQ(state.count(gone), 0u) << gone;
    for (const char *kept : {"/.wareloom-toolong7", "/Shop_files/.wareloom-ab_12", "/Shop_files/notes.txt"})
        EXPECT_EQ(state.count(kept), 1u) << kept;
    EXPECT_EQ(state.at("/outside/kept.txt"), "kept") << "no link was followed";
}

// Another project beside this one may be saving at the same moment: what it stages beside the
// project file is young and stays; what a killed save left there a day ago goes.
TEST_F(SavedStore, ASaveBesideAnotherProjectSweepsOnlyAbandonedStaging)
{
    dir.Write(".wareloom-Fresh1", "another project's file being staged");
    dir.Write(".wareloom-Old001/products.xml", "a killed first save's folder");
    LastChangedLongAgo(dir.File(".wareloom-Old001"));

    ASSERT_EQ(project->SaveProject(dir.File("Shop.wlm")), WL_OK) << project->GetLastError();
    const auto state = DiskState(dir.Path().utf8_string());
    EXPECT_EQ(state.count("/.wareloom-Fresh1"), 1u);
    EXPECT_EQ(state.count("/.wareloom-Old001"), 0u);
}

// A second program saving the same project meanwhile holds the project's folder: this save is
// refused saying so, and nothing on disk changes.
TEST_F(SavedStore, ASaveWhileAnotherProgramSavesTheProjectIsRefusedSayingSo)
{
    dir.Write("Shop_files/.wareloom-InUse1", "the other program's staged products");
    ShopSettingsRecord s = Settings();
    s.name = "Changed meanwhile";
    ASSERT_EQ(project->SetProject(s), WL_OK);
    const auto before = DiskState(dir.Path().utf8_string());
    {
        const FolderLock other(dir.File("Shop_files"));
        ASSERT_FALSE(other.HeldElsewhere());
        EXPECT_EQ(project->SaveProject(dir.File("Shop.wlm")), WL_FAILED);
        EXPECT_EQ(project->GetLastError(), "The project cannot be saved to \"" + dir.File("Shop.wlm") +
                                               "\": another program is saving this project at the moment; save "
                                               "again once it has finished.");
        EXPECT_EQ(DiskState(dir.Path().utf8_string()), before);
    }
    EXPECT_TRUE(project->IsProjectModified());
    ASSERT_EQ(project->SaveProject(dir.File("Shop.wlm")), WL_OK) << project->GetLastError();
    EXPECT_NE(TempDir::Read(dir.File("Shop.wlm")).find("Changed meanwhile"), std::string::npos);
}

// A killed save of this project leaves its staged project file (sealed secrets and all) and its
// staged first-save folder beside it: the next save removes them however young; another
// project's young staging there stays.
TEST_F(SavedStore, ASaveRemovesItsOwnProjectsStagingWhateverItsAge)
{
    dir.Write(".Shop.wlm.wareloom-Ab12Cd", "staged project file");
    dir.Write(".Shop_files.wareloom-Xy12Zw/products.xml", "staged first save");
    dir.Write(".Other.wlm.wareloom-Ab12Cd", "another project's staging");

    ASSERT_EQ(project->SaveProject(dir.File("Shop.wlm")), WL_OK) << project->GetLastError();
    const auto state = DiskState(dir.Path().utf8_string());
    EXPECT_EQ(state.count("/.Shop.wlm.wareloom-Ab12Cd"), 0u);
    EXPECT_EQ(state.count("/.Shop_files.wareloom-Xy12Zw"), 0u);
    EXPECT_EQ(state.count("/.Other.wlm.wareloom-Ab12Cd"), 1u);
}

// Two programs making the same new project at once: the one that comes second is told that the
// other is saving it, and nothing of it is written.
TEST_F(SavedStore, AFirstSaveWhileAnotherProgramMakesTheSameProjectIsRefusedSayingSo)
{
    const auto before = DiskState(dir.Path().utf8_string());
    const FolderLock other(dir.File("New_files"));
    ASSERT_FALSE(other.HeldElsewhere());
    EXPECT_EQ(project->SaveProject(dir.File("New.wlm")), WL_FAILED);
    EXPECT_EQ(project->GetLastError(), "The project cannot be saved to \"" + dir.File("New.wlm") +
                                           "\": another program is saving this project at the moment; save "
                                           "again once it has finished.");
    EXPECT_EQ(DiskState(dir.Path().utf8_string()), before);
}

// The project file replaced on disk since this program read or wrote it is told apart from the
// program's own last save.
TEST_F(SavedStore, AProjectFileReplacedOnDiskCountsAsChangedUntilReadOrWrittenAgain)
{
    const wxString shop = dir.File("Shop.wlm");
    EXPECT_FALSE(project->ProjectFileChangedOnDisk());
    const std::string bytes = TempDir::Read(shop);
    dir.Write("Shop.wlm.theirs", bytes);
    ASSERT_EQ(::rename(dir.File("Shop.wlm.theirs").fn_str(), shop.fn_str()), 0);
    EXPECT_TRUE(project->ProjectFileChangedOnDisk());
    ASSERT_EQ(project->LoadProject(shop), WL_OK) << project->GetLastError();
    EXPECT_FALSE(project->ProjectFileChangedOnDisk());
    ASSERT_EQ(::unlink(shop.fn_str()), 0);
    EXPECT_FALSE(project->ProjectFileChangedOnDisk()) << "nothing there to replace";
}

// A file far larger than any store's (here sparse, 64 GiB) is refused before a byte is read.
TEST_F(SavedStore, AProjectFileLargerThanAnyStoreMakesIsRefusedBeforeReading)
{
    const wxString products = dir.File("Shop_files/products.xml");
    ASSERT_EQ(::truncate(products.fn_str(), off_t(64) << 30), 0);
    EXPECT_EQ(project->LoadProject(dir.File("Shop.wlm")), WL_FAILED);
    EXPECT_EQ(project->GetLastError(), "The file \"" + products +
                                           "\" cannot be read: it is larger than 1024 MiB, more than this program "
                                           "reads from such a file.");
    struct stat info;
    ASSERT_EQ(::stat(products.fn_str(), &info), 0);
    EXPECT_EQ(info.st_size, off_t(64) << 30);
    EXPECT_TRUE(project->GetProjectFilePath().empty());
}

} // namespace
