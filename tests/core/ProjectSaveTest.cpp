// Save, Save As, the auto-save and the load of a whole project.
#include "support/ProjectFixture.h"
#include "SampleSettings.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/ResultCodes.h"
#include "support/AutogenerationSetting.h"
#include "support/ScriptedPrompt.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/regex.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every file under a folder with its bytes (what changes from save to save masked).
std::map<wxString, std::string> Tree(const wxString &folder)
{
    // Keys are paths relative to the folder, so trees read at different times can be compared
    // directly. A folder without files gives no entry.
    std::map<wxString, std::string> tree;
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    for (const wxString &file : files) {
        wxString text = wxString::FromUTF8(TempDir::Read(file));
        // Both replacements leave the tag or the prefix in place, so a missing date element or a
        // value that lost its prefix still shows up as a difference.
        wxRegEx("<datesync>[0-9]+</datesync>").ReplaceAll(&text, "<datesync>*</datesync>");
        wxRegEx("wlsec1:[A-Za-z0-9+/=]+").ReplaceAll(&text, "wlsec1:*");
        tree[file.Mid(folder.length())] = text.utf8_string();
    }
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
        for (const auto &[inner, bytes] : Tree(folder + "/" + name))
            tree["/" + name + inner] = bytes;
    return tree;
}

int Mode(const wxString &path)
{
    struct stat st;
    // Only the permission bits are kept, so the result can be compared with 0700 directly. A path
    // that cannot be examined gives -1, which no real mode equals.
    return ::stat(path.fn_str(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

class ProjectSaveTest : public ProjectTest
{
protected:
    // A store with what each file keeps: categories, a product with pictures, options and stock
    // counts, a blank row, static and home pages with a selection, field sets and every setting.
    void BuildStore()
    {
        // The logo is a real picture outside the project folder, because a save has to copy it to
        // the project's images.
        const wxString logo = dir.File("logo.png");
        ASSERT_TRUE(wxImage(4, 3).SaveFile(logo, wxBITMAP_TYPE_PNG));
        ShopSettingsRecord s = EveryFieldChanged(logo);
        // Set after the sample settings so that it replaces their name. The frame title and the
        // auto-save folder AutoSave_My_Shop are both expected to follow from it.
        s.name = "My Shop";
        s.gridfieldsets["Mine"] = {1, 13};
        s.gridfieldset = "Mine";
        ASSERT_EQ(project->SetProject(s), WL_OK);

        ASSERT_EQ(cm->AddCategory(0, "Cups", -1), WL_OK);
        ASSERT_EQ(cm->AddCategory(1, "Saucers", 0), WL_OK);
        // This picture also lies outside the project. A normal save copies it as image0_0_0.png,
        // while an auto-save only writes down this path.
        const wxString picture = dir.File("pics/cup.png");
        wxFileName::Mkdir(dir.File("pics"), 0700);
        ASSERT_TRUE(wxImage(6, 5).SaveFile(picture, wxBITMAP_TYPE_PNG));
        ProductRecord cup;
        cup.id = 0;
        cup.sku = "CUP";
        cup.title = "Cup";
        cup.mainheaderisset = true;
        cup.status = cup.prevstatus = 1;
        cup.retailprice = cup.yourprice = 250;
        cup.options = {{"Size", {{"Small", 0}, {"Large", 50}}}};
        cup.optionslots[0] = "Size";
        cup.images[0] = {wxImage(), picture, true};
        ASSERT_EQ(pm->AddProduct(0, 0, cup), WL_OK);
        // Starts as a copy of the cup, so options and prices match. The picture is taken out
        // again, which leaves exactly one product picture for the save to write.
        ProductRecord saucer = cup;
        saucer.id = 1;
        saucer.sku = "SAUCER";
        saucer.images[0] = {};
        ASSERT_EQ(pm->AddProduct(1, 1, saucer), WL_OK);
        // Only the id and the SKU are set, which makes this a blank row that the save leaves out.
        // It has to stay the last product of the last category, because the load test cuts its
        // text out of Store() up to the first page.
        ProductRecord blank;
        blank.id = 2;
        blank.sku = "SKU_00000002";
        ASSERT_EQ(pm->AddProduct(1, 2, blank), WL_OK);
        pm->SetUnitStock(0, 0, 7);
        int category = -1, sync = 3;
        pm->SetSoldUnitStock(1, category, sync, true, true);

        // The built-in pages have the ids 1 to 3, so page 4, which later tests edit, is one of the
        // two added here.
        int id = -1;
        ASSERT_EQ(pages->AddStaticPage("About Us", id), WL_OK);
        pages->SetContentById(id, "<p>Hello</p>");
        ASSERT_EQ(pages->AddHomePage(), WL_OK);
        // Puts the pages in another order than that of their ids, so a load that ignored the
        // stored positions would be noticed.
        pages->MovePageUp(3);
        // The selected page is not the first one, so a selection that fell back to the start would
        // show after loading.
        ASSERT_EQ(pages->SetSelectedPage(2), WL_OK);
    }

    // Everything a load must give back: settings, tree, products with their counts, pages,
    // selection and counters.
    std::string Store()
    {
        ShopSettingsRecord s;
        project->GetProject(s);
        // Of a picture path only the file name is written, because the folder may differ between
        // the store that was built and the one that was loaded.
        wxString out = s.name + "|" + s.style + "|" + s.gridfieldset + "|" + wxFileName(s.logo).GetFullName();
        for (const auto &[name, fields] : s.gridfieldsets)
            out << " " << name << ":" << fields.size();
        std::list<int> order;
        cm->GetCategoriesOrder(order);
        for (int c : order) {
            // Only ids from 0 up are looked up as categories.
            if (c < 0)
                continue;
            CategoryRecord r;
            cm->GetCategory(c, r);
            out << "\nC" << c << " " << r.name << " " << r.parentid;
            std::map<int, std::list<int>> products;
            pm->GetProductsOrder(products);
            // Indexing the map gives an empty list for a category without products, so such a
            // category simply prints no product lines.
            for (int p : products[c]) {
                ProductRecord r;
                pm->GetProduct(c, p, r);
                out << "\n P" << p << " " << r.sku << " " << r.title << " " << r.status << " " << r.yourprice << " "
                    << r.stockunits << "/" << r.storeunits << " " << wxFileName(r.images[0].full).GetFullName();
                for (const auto &[list, values] : r.options)
                    out << " " << list << values.size();
            }
        }
        for (const auto &[position, id] : pages->GetOrder()) {
            const PageRecord page = pages->GetPages().at(id);
            out << "\npage " << position << " " << id << " " << page.name << "/" << page.filename << " " << page.content;
        }
        // The selection and the next free numbers belong to the comparison as well. If a load
        // brought the rows back but restarted the counters, new rows could get ids already in use.
        int position = -1, selected = -1, productId = -1, categoryId = -1, sku = -1;
        pages->GetSelectedPage(position, selected);
        pm->GetNextFreeId(productId);
        cm->GetNextFreeId(categoryId);
        pm->GetNextFreeSKUNumber(sku);
        out << "\nselected page " << selected << " next " << productId << " " << categoryId << " " << sku;
        return out.ToStdString();
    }

    // Replaces the core and fetches the manager pointers again, so what is read afterwards comes
    // from the file and not from the store still in memory. The same window is attached to the new
    // core, and its earlier calls are dropped so that tests see only those of the load.
    int LoadIntoFreshCore(const wxString &path)
    {
        delete core;
        core = CCore::GetInstance();
        project = ProjectManager::GetInstance();
        pages = CPagesManager::GetInstance();
        cm = CCategoriesManager::GetInstance();
        pm = CProductManager::GetInstance();
        // These are EXPECT checks because ASSERT returns without a value, which a function
        // returning int does not allow.
        EXPECT_EQ(core->Init(), 0);
        EXPECT_EQ(core->SetInterfacePointer(&window), 0);
        window.calls.clear();
        return project->LoadProject(path);
    }

    // Where the copy goes while the project has no file of its own. The space in the shop's name
    // becomes an underscore. After a normal save the copy goes beside the project file instead.
    wxString autoSaveFolder()
    {
        return ConfigWLM::GetAppDataFolder() + "AutoSave_My_Shop";
    }

    // Shortcuts to the managers of the current core, renewed by LoadIntoFreshCore whenever the
    // core is replaced.
    CPagesManager *pages = CPagesManager::GetInstance();
    CCategoriesManager *cm = CCategoriesManager::GetInstance();
    CProductManager *pm = CProductManager::GetInstance();
};

// Goes round once: save, note the files and the store, load into a new core, compare the store,
// then save again and compare the files. The first comparison finds what a load loses, the second
// what a load changes in a way that Store() does not print.
TEST_F(ProjectSaveTest, SavedStoreLoadsBackWholeAndSavesToTheSameFiles)
{
    BuildStore();
    const wxString path = dir.File("store/Shop.wlm");
    wxFileName::Mkdir(dir.File("store"), 0700);
    // Building the store has already called the window, so the list is emptied to make the first
    // entry the save's own.
    window.calls.clear();
    ASSERT_EQ(project->SaveProject(path), WL_OK);
    EXPECT_EQ(window.calls.front(), "StartProgress 3 Saving shop... Save");
    EXPECT_EQ(window.Calls("SetFrameTitle"), (std::vector<wxString>{"SetFrameTitle Vantorell Wareloom Pro - My Shop"}));
    EXPECT_FALSE(project->IsProjectModified());
    EXPECT_EQ(project->GetProjectFilePath(), path);
    const std::map<wxString, std::string> saved = Tree(dir.File("store"));
    for (const char *file : {"/Shop.wlm", "/Shop_files/products.xml", "/Shop_files/categories.xml",
                             "/Shop_files/pages.xml", "/Shop_files/stocks.xml", "/Shop_files/reports.xml",
                             "/Shop_files/images/image0_0_0.png", "/Shop_files/images/logo.png"})
        EXPECT_TRUE(saved.count(file)) << file;
    // Together with the names above this means that nothing else was written into the folder.
    EXPECT_EQ(saved.size(), 8u);
    // No entry with this prefix may remain once the save has finished.
    for (const auto &[file, bytes] : saved)
        EXPECT_FALSE(file.Contains("/.wareloom-")) << file;
    const std::string store = Store();

    ASSERT_EQ(LoadIntoFreshCore(path), WL_OK);
    // The blank row is not saved.
    std::string expected = store;
    // Cuts from the blank product's line to the first page line. The counters at the end stay as
    // they were, so the loaded store must still give the same next free ids and SKU number
    // although the row with id 2 is gone.
    expected.erase(expected.find("\n P2 "), expected.find("\npage") - expected.find("\n P2 "));
    EXPECT_EQ(Store(), expected);
    EXPECT_EQ(window.Calls("SetSelectedStaticPage"), (std::vector<wxString>{"SetSelectedStaticPage 2"}));
    EXPECT_FALSE(project->IsProjectModified());

    ASSERT_EQ(project->SaveProject(path), WL_OK);
    // Saving the loaded store, which no longer has the blank row, must give the same files. Dates
    // and wlsec1 values are masked, as they may differ from save to save.
    EXPECT_EQ(Tree(dir.File("store")), saved);
}

TEST_F(ProjectSaveTest, AFailedSaveLeavesThePreviousProjectByteForByte)
{
    BuildStore();
    const wxString path = dir.File("Shop.wlm");
    // A first complete save, so that there is a previous project for the failing one to leave
    // alone.
    ASSERT_EQ(project->SaveProject(path), WL_OK);
    // A folder where a file of the save must go: not even root can write that file.
    ASSERT_EQ(::unlink(dir.File("Shop_files/reports.xml").fn_str()), 0);
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("Shop_files/reports.xml"), 0700));
    const std::map<wxString, std::string> before = Tree(dir.Path());
    // Gives the failing save new page content, so a pages file replaced too early would differ
    // from the one noted before.
    pages->SetContentById(4, "changed");
    ASSERT_TRUE(wxImage(9, 9).SaveFile(dir.File("pics/cup.png"), wxBITMAP_TYPE_PNG));
    pm->SetOriginalImagePath(0, 0, dir.File("pics/cup.png"), 0);

    EXPECT_EQ(project->SaveProject(path), WL_FAILED);
    // The message names the project, the file that could not be written and the system's own
    // reason. The last part is the platform's text for writing to a directory.
    EXPECT_EQ(project->GetLastError(), "The project cannot be saved to \"" + path + "\": \"" +
                                           dir.File("Shop_files/reports.xml") + "\" cannot be written: Is a directory.");
    EXPECT_EQ(Tree(dir.Path()), before);
    EXPECT_TRUE(project->IsProjectModified());
    // Save As beside it leaves nothing behind either.
    EXPECT_EQ(project->SaveProject(dir.File("Other.wlm")), WL_OK);
    // The full flag also creates Third_files, which does not exist yet. The obstacle is therefore
    // in place before the first save to this name, and no Third.wlm may remain after it fails.
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("Third_files/reports.xml"), 0700, wxPATH_MKDIR_FULL));
    const std::map<wxString, std::string> beforeThird = Tree(dir.Path());
    EXPECT_EQ(project->SaveProject(dir.File("Third.wlm")), WL_FAILED);
    EXPECT_EQ(Tree(dir.Path()), beforeThird);
    // The path follows only a save that succeeded, so after the failed Save As it still names
    // Other.wlm.
    EXPECT_EQ(project->GetProjectFilePath(), dir.File("Other.wlm"));
}

// Follows one store through its auto-saves: without a project file, unchanged, changed, after a
// normal save, and with a file that cannot be written. Each stage builds on the files and the
// state left by the one before, so their order matters.
TEST_F(ProjectSaveTest, AutoSaveGoesBesideTheProjectAndLeavesItUnsaved)
{
    BuildStore();
    ASSERT_EQ(project->AutoSaveProject(), WL_OK);
    EXPECT_EQ(window.Calls("SetAutoSaveProgress"), (std::vector<wxString>{"SetAutoSaveProgress 3 0"}));
    EXPECT_EQ(window.Calls("SetStatusBarText"),
              (std::vector<wxString>{"SetStatusBarText Autosaving 0%", "SetStatusBarText "}));
    const wxString data = autoSaveFolder();
    EXPECT_TRUE(wxFileName::FileExists(data + "/AutoSave.wlm"));
    // Both folders are open to their owner only.
    EXPECT_EQ(Mode(data), 0700);
    EXPECT_EQ(Mode(data + "/AutoSave_files"), 0700);
    // Pictures are named where they are.
    EXPECT_NE(TempDir::Read(data + "/AutoSave_files/products.xml").find(dir.File("pics/cup.png").utf8_string()),
              std::string::npos);
    // The copy does not become the project's file, and the work still counts as unsaved.
    EXPECT_TRUE(project->GetProjectFilePath().empty());
    EXPECT_TRUE(project->IsProjectModified());

    // Nothing changed: nothing written.
    ASSERT_EQ(::unlink((data + "/AutoSave_files/pages.xml").fn_str()), 0);
    // The deleted file serves as a probe: it would be back if this auto-save had written anything.
    ASSERT_EQ(project->AutoSaveProject(), WL_OK);
    EXPECT_FALSE(wxFileName::FileExists(data + "/AutoSave_files/pages.xml"));

    // Files of an older copy go once the new copy is whole; a link goes, not what it names.
    dir.Write("outside.txt", "keep");
    ASSERT_EQ(::symlink(dir.File("outside.txt").fn_str(), (data + "/AutoSave_files/old.xml").fn_str()), 0);
    // The change is needed because an unchanged store is not written at all, and then the old link
    // would stay as well.
    pages->SetContentById(4, "changed");
    ASSERT_EQ(project->AutoSaveProject(), WL_OK);
    EXPECT_TRUE(wxFileName::FileExists(data + "/AutoSave_files/pages.xml"));
    // The flag makes the check look at the link itself and not at the file it points to, which is
    // meant to survive.
    EXPECT_FALSE(wxFileName::Exists(data + "/AutoSave_files/old.xml", wxFILE_EXISTS_SYMLINK));
    EXPECT_EQ(TempDir::Read(dir.File("outside.txt")), "keep");

    ASSERT_EQ(project->SaveProject(dir.File("S/Shop.wlm")), WL_OK);
    EXPECT_FALSE(project->IsProjectModified());
    // Nothing was edited since the save, yet a copy is written, because the project now has a
    // place of its own and no copy beside it. The project path and the saved state stay as they
    // were.
    ASSERT_EQ(project->AutoSaveProject(), WL_OK);
    EXPECT_TRUE(wxFileName::FileExists(dir.File("S/AutoSave_My_Shop/AutoSave.wlm")));
    EXPECT_FALSE(project->IsProjectModified());
    EXPECT_EQ(project->GetProjectFilePath(), dir.File("S/Shop.wlm"));
    ShopSettingsRecord s;
    project->GetProject(s);
    // An edit made after the save must remain unsaved work even when an auto-save has stored it.
    s.footer = "other";
    project->SetProject(s);
    EXPECT_TRUE(project->IsProjectModified());
    ASSERT_EQ(project->AutoSaveProject(), WL_OK);
    EXPECT_TRUE(project->IsProjectModified());

    // A failed auto-save keeps the last copy.
    ASSERT_EQ(::unlink(dir.File("S/AutoSave_My_Shop/AutoSave_files/reports.xml").fn_str()), 0);
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("S/AutoSave_My_Shop/AutoSave_files/reports.xml"), 0700));
    // Taken with the obstacle already in place, so any difference afterwards comes from the failed
    // auto-save. The page edit that follows makes sure it has something to write.
    const std::map<wxString, std::string> before = Tree(dir.File("S"));
    pages->SetContentById(4, "changed again");
    EXPECT_EQ(project->AutoSaveProject(), WL_FAILED);
    EXPECT_EQ(project->GetLastError(), "The store cannot be auto-saved: \"" +
                                           dir.File("S/AutoSave_My_Shop/AutoSave_files/reports.xml") +
                                           "\" cannot be written: Is a directory.");
    EXPECT_EQ(Tree(dir.File("S")), before);
}

TEST_F(ProjectSaveTest, LoadWithoutPagesFileRestoresTheBuiltInPages)
{
    for (const char *version : {"3.7.0", "3.6.9"}) {
        SCOPED_TRACE(version);
        // Emptied on each pass, so the single ClearStaticPages expected below belongs to that pass
        // alone.
        window.calls.clear();
        // Only version 3.7.0 is expected to ask about the missing pages file, so one answer is
        // prepared for it. Version 3.6.9 restores the pages without a question and gets none.
        ScriptedPrompt prompt(version == std::string("3.7.0") ? std::deque<UserPrompt::Answer>{UserPrompt::Ok}
                                                              : std::deque<UserPrompt::Answer>{});
        ASSERT_EQ(LoadShop("<name>Old</name>", version, false), WL_OK);
        // The first question is read only if there was one, as the vector is empty on the older
        // version's pass.
        if (!prompt.asked.empty()) {
            EXPECT_EQ(prompt.asked[0], "The file  \"" + dir.File("Shop_files/pages.xml") +
                                           "\" is corrupted or missing.\n\nYour static pages will be restored to the "
                                           "default settings. You will need to recreate any changes you have made to "
                                           "the static pages.");
        }
        EXPECT_EQ(prompt.asked.size(), version == std::string("3.7.0") ? 1u : 0u);
        EXPECT_EQ(pages->GetOrder(), (std::map<int, int>{{0, 1}, {1, 2}, {2, 3}}));
        EXPECT_EQ(window.Calls("ClearStaticPages").size(), 1u);
    }
}

TEST_F(ProjectSaveTest, UnreadableStocksOrReportsAreAWarningNotALostStore)
{
    BuildStore();
    const wxString path = dir.File("Shop.wlm");
    ASSERT_EQ(project->SaveProject(path), WL_OK);
    // Two kinds of damage: text that is no XML at all, and good XML with the wrong root element.
    // Each costs one question, and the load still succeeds.
    dir.Write("Shop_files/stocks.xml", "not xml");
    dir.Write("Shop_files/reports.xml", "<other/>");
    ScriptedPrompt prompt({UserPrompt::Ok, UserPrompt::Ok});
    ASSERT_EQ(LoadIntoFreshCore(path), WL_OK);
    // An ASSERT, because the next check reads the first question and must not run on an empty
    // list.
    ASSERT_EQ(prompt.asked.size(), 2u);
    EXPECT_TRUE(prompt.asked[0].Contains(dir.File("Shop_files/stocks.xml")));
    // The three built-in pages and the two that BuildStore adds, so the damaged files did not cost
    // the pages.
    EXPECT_EQ(pages->GetOrder().size(), 5u);
}

TEST_F(ProjectSaveTest, LoadingAddsBlankRowsOnlyWithAutomaticGeneration)
{
    BuildStore();
    const wxString path = dir.File("Shop.wlm");
    ASSERT_EQ(project->SaveProject(path), WL_OK);
    // The same file is loaded under both settings, so the setting alone accounts for the
    // difference in rows.
    for (bool on : {false, true}) {
        SetAutogeneration(on);
        // The fresh core also empties the window's calls, so rows added on the first pass cannot
        // be counted on the second.
        ASSERT_EQ(LoadIntoFreshCore(path), WL_OK);
        // One blank row for each of the two categories, in the order of their ids.
        const std::vector<wxString> blankRows = {"AddProduct 0", "AddProduct 1"};
        EXPECT_EQ(window.Calls("AddProduct"), on ? blankRows : std::vector<wxString>()) << on;
    }
}

} // namespace
