// The catalogue on disk: "categories.xml", "products.xml" and the pictures of "images", written
// from the managers and read back into a fresh core.
#include "support/ProjectFixture.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/LanguageManager.h"
#include "foundation/ResultCodes.h"
#include "support/ScriptedPrompt.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <sys/stat.h>
#include <utime.h>

namespace {

// Flattens a product into one line so that two states can be compared as text and a mismatch can
// be read in the failure message. A field left out here is a field the round-trip test cannot
// check.
wxString Describe(const ProductRecord &r)
{
    wxString text = wxString::Format("%d|%s|%s|%s|%s|%lld|%lld|%lld|%d|%lld/%d|%d|%d|%d|%d|%d|%d|%d|%s|%lld|%lld|%d|",
                                     r.id, r.sku, r.title, r.shortdescription, r.longdescription,
                                     (long long)r.retailprice, (long long)r.yourprice, (long long)r.discount,
                                     int(r.applypercent), (long long)r.weight.GetValue(), r.weight.GetDecimals(),
                                     r.weightunits, int(r.showweight), int(r.flags), int(r.forceoptions),
                                     r.typequantity, r.defaultquantity, r.maxrangequantity, r.tax,
                                     (long long)r.shipping, (long long)r.handling, int(r.defaultshipping));
    text += wxString::Format("%d %d %d %d %d %d|", r.status, r.prevstatus, int(r.anyfieldnotdefault),
                             int(r.mainheaderisset), int(r.secondaryheaderisset), int(r.priceisset));
    // Empty slots still add their comma, so a gap is part of the comparison: "Size", "", "Colour",
    // "", "" becomes "Size,,Colour,,,".
    for (const wxString &slot : r.optionslots)
        text += slot + ",";
    // Each option gives its name and then its values with prices, for instance
    // "Size:Small=0;Large=250;".
    for (const auto &[name, values] : r.options) {
        text += name + ":";
        for (const OptionValue &v : values)
            text += v.label + wxString::Format("=%lld;", (long long)v.price);
    }
    // Only the file name of a picture is compared, not the folder it lies in. Empty slots add a
    // bare separator and flag, which keeps the slot positions visible.
    for (const ImageRecord &image : r.images)
        text += "|" + wxFileName(image.full).GetFullName() + wxString::Format("%d", int(image.isset));
    return text + "|" + r.metakeywords + "|" + r.metadescription + wxString::Format("|%d", int(r.showstock));
}

// The category counterpart of the product text. The id is passed in separately and put first.
wxString Describe(int id, const CategoryRecord &r)
{
    wxString text = wxString::Format("%d|%s|%d|%d|%d|%d%d%d|%s|%s|%s|%s|%d|", id, r.name, r.parentid, r.collapse,
                                     r.labelisset, int(r.categoryupload), int(r.categoryuploadlast),
                                     int(r.categoryuploadforced), r.content, r.metakeywords, r.metadescription,
                                     wxFileName(r.catimage.full).GetFullName(), int(r.catimage.isset));
    for (const wxString &name : r.sharedoptions)
        text += name + ",";
    return text;
}

// Gives 0 for a file that cannot be examined. The result has whole seconds only, so two writes
// within one second look alike.
time_t ModificationTime(const wxString &path)
{
    struct stat info;
    return ::stat(path.utf8_str(), &info) == 0 ? info.st_mtime : 0;
}

// A picture file of the size, type and colour given.
wxString MakePicture(const TempDir &dir, const wxString &name, int width, int height, wxBitmapType type,
                     unsigned char red = 200)
{
    // A new wxImage of this size has its pixels filled here over the whole area, so the file's
    // content depends on the arguments alone.
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), red, 40, 40);
    const wxString path = dir.File(name);
    // Names such as "pics/cups.png" need their parent folder first; the full flag makes missing
    // levels and accepts a folder that is already there.
    wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL);
    // An ASSERT would not compile in a function that returns a value, so a failed write is
    // recorded and the test goes on.
    EXPECT_TRUE(image.SaveFile(path, type)) << name;
    return path;
}

class CatalogueFilesTest : public ProjectTest
{
protected:
    // The base fixture has to be ready before paths are generated. GeneratePaths then turns
    // Sample.wlm into Sample_files and its images folder, makes both on disk and fills the two
    // members the helpers below rely on.
    void SetUp() override
    {
        ProjectTest::SetUp();
        ASSERT_EQ(project->GeneratePaths(file, folder, images), 0);
    }

    // Two top-level categories, one with a subcategory, and products that use what a product
    // can hold: option slots around a gap, pictures in slots 0 and 2, placeholders, default and
    // own SKUs.
    void BuildSampleStore()
    {
        // The three pictures differ in size, and the last also in colour, so that one stored in
        // place of another can be told apart. Both PNG and JPEG are used because a stored picture
        // keeps its type.
        const wxString cupPicture = MakePicture(dir, "pics/cups.png", 20, 10, wxBITMAP_TYPE_PNG);
        const wxString mugPicture = MakePicture(dir, "pics/mug.jpg", 30, 20, wxBITMAP_TYPE_JPEG);
        const wxString backPicture = MakePicture(dir, "pics/back.png", 8, 8, wxBITMAP_TYPE_PNG, 10);
        ASSERT_EQ(cm->AddCategory(0, "Cups", -1), 0);
        // The ampersand and angle brackets must be escaped in the XML and come back unchanged. The
        // parent 0 makes this the subcategory of Cups.
        ASSERT_EQ(cm->AddCategory(1, "Mugs & <Jugs>", 0), 0);
        ASSERT_EQ(cm->AddCategory(2, "Plates", -1), 0);
        wxImage picture;
        ASSERT_TRUE(picture.LoadFile(cupPicture));
        ASSERT_EQ(cm->SetImage(0, picture, cupPicture), 0);
        cm->SetFullDescription(0, "Cups of every kind");
        // With empty paths on categories 1 and 2, category 0 is the only one to add a file to the
        // images folder.
        cm->SetOriginalImagePathOnly(1, "");
        cm->SetOriginalImagePathOnly(2, "");
        cm->AddSharedOptionList(0, "Colour");

        ProductRecord cup;
        cup.title = "Tea cup";
        cup.mainheaderisset = true;
        cup.shortdescription = "Thin porcelain";
        cup.secondaryheaderisset = true;
        cup.longdescription = "Line one\nLine two";
        cup.sku = "CUP-1";
        cup.retailprice = 1250;
        cup.yourprice = 5000000000LL; // beyond 32 bits
        cup.discount = 5;
        // The digits 1500 with three decimals, that is 1.500; the number of decimals has to
        // survive the file as well as the value.
        cup.weight = FixedDecimal(1500, 3);
        cup.weightunits = 0;
        cup.flags = ProductRecord::kStarred | ProductRecord::kUploaded;
        cup.tax = "Merchandise";
        cup.shipping = 42;
        cup.defaultshipping = false;
        // Options are held by name, and the slots below refer to them by the same names. Slot 1
        // stays empty between two used ones, so a save that closed the gap would change the
        // record.
        cup.options = {{"Size", {{"Small", 0}, {"Large", 250}}}, {"Colour", {{"Red", 5}}}};
        cup.optionslots = {"Size", "", "Colour", "", ""};
        cup.status = 1;
        cup.prevstatus = 1;
        cup.anyfieldnotdefault = true;
        // The index is the picture's slot. The wxImage is left empty, so the save has only the
        // path to work from. Slot 1 is free, which tests that slot 2 does not move down.
        cup.images[0] = {wxImage(), mugPicture, true};
        cup.images[2] = {wxImage(), backPicture, true};
        cup.id = 10;
        ASSERT_EQ(pm->AddProduct(0, 10, cup), 0);

        ProductRecord untitled; // a default SKU and the placeholders' texts
        untitled.sku = "SKU_00000011";
        untitled.status = 1;
        untitled.id = 11;
        ASSERT_EQ(pm->AddProduct(0, 11, untitled), 0);
        ProductRecord placeholder;
        placeholder.sku = "SKU_00000012";
        placeholder.id = 12;
        ASSERT_EQ(pm->AddProduct(2, 12, placeholder), 0); // status 3: a blank row

        // Sits in the subcategory and has a status that differs from its previous one, so a mix-up
        // of the two fields is seen.
        ProductRecord mug;
        mug.title = "Mug";
        mug.mainheaderisset = true;
        mug.sku = "MUG";
        mug.status = 2;
        mug.prevstatus = 1;
        mug.id = 13;
        ASSERT_EQ(pm->AddProduct(1, 13, mug), 0);
    }

    // What the fresh managers hold, for comparison after a load.
    wxString Snapshot()
    {
        // Builds on the managers' own order lists, so a change in order alters the text as much as
        // a change in a record does.
        wxString text;
        std::list<int> order;
        cm->GetCategoriesOrder(order);
        for (int id : order) {
            text += wxString::Format("[%d]", id);
            CategoryRecord record;
            // Negative entries of the order list are not category ids: they are kept in the text
            // for their position but never looked up.
            if (id >= 0 && cm->GetCategory(id, record) == 0)
                text += Describe(id, record) + "\n";
        }
        std::map<int, std::list<int>> products;
        pm->GetProductsOrder(products);
        for (const auto &[category, ids] : products)
            for (int id : ids) {
                ProductRecord record;
                pm->GetProduct(category, id, record);
                int c = -1, p = -1;
                // Looks the product up again by its SKU, which checks that index too. If the SKU
                // is unknown, both ids can stay at -1 and the line no longer matches.
                pm->GetIdsSKU(record.sku, c, p);
                text += wxString::Format("%d:%d sku->%d:%d ", category, id, c, p) + Describe(record) + "\n";
            }
        return text;
    }

    // Writes both files even if the first fails. A negative result from the categories wins;
    // otherwise the products' result is returned. Note that one call takes a file and the other a
    // folder.
    int SaveCatalogue(bool keepImagePaths = false)
    {
        const int categories = project->SaveCategories(folder + "/categories.xml", keepImagePaths);
        const int products = project->SaveProducts(folder, keepImagePaths);
        return categories < 0 ? categories : products;
    }

    // Empties the core, forgets the window calls made so far, and loads again, so that recorded
    // calls belong to the load alone. LoadCategories brings in the products as well, and its
    // result covers both files.
    int LoadIntoFreshCore()
    {
        EXPECT_EQ(project->NewProject(false), 0);
        window.calls.clear();
        return project->LoadCategories(folder + "/categories.xml");
    }

    // Fetched once per test and still used after NewProject, so a new project has to empty these
    // managers, not replace them.
    CCategoriesManager *cm = CCategoriesManager::GetInstance();
    CProductManager *pm = CProductManager::GetInstance();
    // The base class owns the temporary folder, and base classes are built first, so it can be
    // used in this initialiser.
    wxString file = dir.File("Sample.wlm");
    wxString folder, images;
};

TEST_F(CatalogueFilesTest, WritesTheGoldenFilesAndReadsBackEveryRecordAndOrder)
{
    BuildSampleStore();
    ASSERT_EQ(SaveCatalogue(), 0);
    EXPECT_TRUE(project->TakePictureProblems().empty());
    for (const char *name : {"categories.xml", "products.xml"}) {
        // The comparison is of the whole text: a changed element order, indent or number format
        // breaks it, and the golden file then has to change with the writer.
        const wxString golden = wxString::FromUTF8(TempDir::Read(SourceFile(wxString("golden/") + name)));
        const wxString written = wxString::FromUTF8(TempDir::Read(folder + "/" + name));
        EXPECT_EQ(written, golden) << written;
        // An independent parser has to accept the files too, since a writer and reader of one
        // program could agree on a mistake.
        EXPECT_TRUE(XmllintReads(folder + "/" + name)) << "xmllint (libxml2-utils) is needed";
    }
    for (const char *picture : {"catimage0.png", "image0_0_10.jpg", "image2_0_10.png"})
        EXPECT_TRUE(wxFileName::FileExists(images + "/" + picture)) << picture;

    // Taken after the save, because saving points the records at the stored pictures: mug.jpg has
    // become image0_0_10.jpg by now. A snapshot from before would differ in those names.
    const wxString saved = Snapshot();
    const std::string categoriesBytes = TempDir::Read(folder + "/categories.xml");
    const std::string productsBytes = TempDir::Read(folder + "/products.xml");
    ASSERT_EQ(LoadIntoFreshCore(), 0);
    // The placeholder row is not saved, so category 2 comes back without it.
    wxString expected = saved;
    // Cuts out the line of product 12 from its "2:12 " start up to and including the line break,
    // leaving the rest of the saved state as the expectation.
    expected.Replace(expected.Mid(expected.find("2:12 ")).BeforeFirst('\n') + "\n", "");
    EXPECT_EQ(Snapshot(), expected) << Snapshot() << "\n--- expected:\n" << expected;
    EXPECT_EQ(project->GetMaxLoadedCategoryId(), 2);
    EXPECT_EQ(project->GetMaxLoadedProductId(), 13);
    // The second number is the count of products loaded for the category: 10 and 11 in the first,
    // 13 in the second, and none in the third once its blank row is gone.
    EXPECT_EQ(window.Calls("OnLoadCategory"), (std::vector<wxString>{"OnLoadCategory 0 2", "OnLoadCategory 1 1",
                                                                      "OnLoadCategory 2 0"}));
    EXPECT_EQ(window.Calls("OnLoadProduct").size(), 3u);
    // Three categories and three saved products make the 6 steps of the gauge.
    EXPECT_EQ(window.Calls("SetGaugeRange"), (std::vector<wxString>{"SetGaugeRange 6"}));

    // Saving what was just loaded must give the same bytes, so repeated load and save cycles do
    // not drift.
    ASSERT_EQ(SaveCatalogue(), 0);
    EXPECT_EQ(TempDir::Read(folder + "/categories.xml"), categoriesBytes);
    EXPECT_EQ(TempDir::Read(folder + "/products.xml"), productsBytes);
}

TEST_F(CatalogueFilesTest, TheFilesDoNotDependOnTheInterfacesDecimalCharacter)
{
    BuildSampleStore();
    CLanguageManager::GetInstance()->SetDecimalCharacter(','); // the core deletes it at the end
    ASSERT_EQ(SaveCatalogue(), 0);
    // The same golden file as with the default character: the separator belongs to the display and
    // must not reach the file.
    EXPECT_EQ(TempDir::Read(folder + "/products.xml"), TempDir::Read(SourceFile("golden/products.xml")));
    ASSERT_EQ(LoadIntoFreshCore(), 0);
    ProductRecord cup;
    ASSERT_EQ(pm->GetProduct(0, 10, cup), 0);
    // Prices are checked after the load as well, because a reader that followed the interface's
    // separator could misread a correctly written file.
    EXPECT_EQ(cup.options.at("Size"), (std::vector<OptionValue>{{"Small", 0}, {"Large", 250}}));
    EXPECT_EQ(cup.options.at("Colour"), (std::vector<OptionValue>{{"Red", 5}}));
}

TEST_F(CatalogueFilesTest, ASecondSaveDecodesAndWritesNoPicture)
{
    BuildSampleStore();
    ASSERT_EQ(SaveCatalogue(), 0);
    // A save that decoded this one would report it; one that wrote any would move its time.
    dir.Write("Sample_files/images/image0_0_10.jpg", "no longer a picture");
    wxArrayString stored;
    wxDir::GetAllFiles(images, &stored);
    // One category picture and the two of product 10. The check keeps the loop below from passing
    // on an empty folder.
    ASSERT_EQ(stored.size(), 3u);
    std::vector<time_t> times;
    for (const wxString &path : stored) {
        // Moves each file two hours back. Times are compared in whole seconds, so a rewrite
        // straight after the first save could otherwise go unnoticed.
        const struct utimbuf old = {time(nullptr) - 7200, time(nullptr) - 7200};
        ASSERT_EQ(::utime(path.utf8_str(), &old), 0);
        times.push_back(ModificationTime(path));
    }
    ASSERT_EQ(SaveCatalogue(), 0);
    EXPECT_TRUE(project->TakePictureProblems().empty());
    for (size_t i = 0; i < stored.size(); ++i)
        EXPECT_EQ(ModificationTime(stored[i]), times[i]) << stored[i];
}

TEST_F(CatalogueFilesTest, PicturesExchangedBetweenSlotsEachReachTheOthersFile)
{
    BuildSampleStore();
    ASSERT_EQ(SaveCatalogue(), 0);
    const std::string first = TempDir::Read(images + "/image0_0_10.jpg");
    const std::string third = TempDir::Read(images + "/image2_0_10.png");
    ProductRecord cup;
    // Read again after the save, since the exchange needs the stored paths. Each slot's new source
    // is then the file that belongs to the other slot, and it must still exist when it is copied.
    pm->GetProduct(0, 10, cup);
    // Slot 0 now shows the PNG of slot 2 and the reverse; each keeps its slot's file name.
    pm->SetOriginalImagePath(0, 10, cup.images[2].full, 0);
    pm->SetOriginalImagePath(0, 10, cup.images[0].full, 2);
    ASSERT_EQ(SaveCatalogue(), 0);
    // Equal bytes show that the picture was copied, not decoded and encoded again. The number in
    // the name follows the slot, while the extension follows the picture.
    EXPECT_EQ(TempDir::Read(images + "/image0_0_10.png"), third);
    EXPECT_EQ(TempDir::Read(images + "/image2_0_10.jpg"), first);
    // The records have to follow the files, or the next save would start from the old names.
    pm->GetProduct(0, 10, cup);
    EXPECT_EQ(wxFileName(cup.images[0].full).GetFullName(), "image0_0_10.png");
    EXPECT_EQ(wxFileName(cup.images[2].full).GetFullName(), "image2_0_10.jpg");
}

TEST_F(CatalogueFilesTest, AnAutoSaveKeepsEveryPathAndCopiesNothing)
{
    BuildSampleStore();
    ProductRecord cup;
    pm->GetProduct(0, 10, cup);
    // With the paths kept, the files on disk refer to the user's own pictures, so the images
    // folder must stay empty and the records must not be redirected.
    ASSERT_EQ(SaveCatalogue(true), 0);
    wxArrayString copied;
    EXPECT_EQ(wxDir::GetAllFiles(images, &copied), 0u);
    const wxString products = wxString::FromUTF8(TempDir::Read(folder + "/products.xml"));
    EXPECT_NE(products.find("<full>" + cup.images[0].full + "</full>"), wxString::npos);
    EXPECT_NE(products.find("<full>" + cup.images[2].full + "</full>"), wxString::npos);
    // Five slots per product, the free ones empty.
    int elements = 0;
    // Each search starts one character after the last hit, or it would find the same element for
    // ever.
    for (size_t at = products.find("<image>"); at != wxString::npos; at = products.find("<image>", at + 1))
        ++elements;
    // Products 10, 11 and 13 are written; the blank row 12 is not.
    EXPECT_EQ(elements, 5 * 3);
}

TEST_F(CatalogueFilesTest, APictureThatCannotBeReadKeepsItsPathAndIsReported)
{
    BuildSampleStore();
    // Has a picture's extension but no picture data, so the failure can come only from reading the
    // content.
    const wxString broken = dir.Write("pics/broken.png", "not a picture");
    pm->SetOriginalImagePath(0, 10, broken, 1);
    // A picture that fails does not fail the save: the result is still 0, and the problem is
    // collected for the caller to fetch.
    ASSERT_EQ(SaveCatalogue(), 0);
    EXPECT_EQ(project->TakePictureProblems(), wxArrayString(1, &broken));
    ProductRecord cup;
    pm->GetProduct(0, 10, cup);
    EXPECT_EQ(cup.images[1].full, broken);
    EXPECT_FALSE(wxFileName::FileExists(images + "/image1_0_10.png"));
    // The slots after it keep their places.
    ASSERT_EQ(LoadIntoFreshCore(), 0);
    pm->GetProduct(0, 10, cup);
    EXPECT_EQ(wxFileName(cup.images[0].full).GetFullName(), "image0_0_10.jpg");
    // The unreadable picture's slot comes back empty instead of being skipped. If it were skipped,
    // the picture of slot 2 would load into slot 1.
    EXPECT_TRUE(cup.images[1].full.empty());
    EXPECT_EQ(wxFileName(cup.images[2].full).GetFullName(), "image2_0_10.png");
}

TEST_F(CatalogueFilesTest, AnUnnamedCategoryHoldingProductsIsWrittenWithThem)
{
    ASSERT_EQ(cm->AddCategory(0, "", -1), 0);
    // Takes away the label and marks it as not set, which is what makes the category unnamed; its
    // product alone decides whether it is written.
    cm->SetCategoryLabelForUndo(0, "", false);
    ProductRecord product;
    product.title = "Kept";
    product.mainheaderisset = true;
    product.sku = "K";
    product.status = 1;
    ASSERT_EQ(pm->AddProduct(0, 1, product), 0);
    ASSERT_EQ(cm->AddCategory(1, "", -1), 0);
    cm->SetCategoryLabelForUndo(1, "", false); // empty: left out
    ASSERT_EQ(SaveCatalogue(), 0);
    ASSERT_EQ(LoadIntoFreshCore(), 0);
    // Only category 0 returns. Category 1 has neither a name nor products, so nothing would be
    // lost by leaving it out.
    int count = 0;
    cm->GetNumCategories(count);
    EXPECT_EQ(count, 1);
    pm->GetTotalNumProducts(count);
    EXPECT_EQ(count, 1);
}

TEST_F(CatalogueFilesTest, AProductsFileCutShortFailsTheLoadAfterTheCategories)
{
    BuildSampleStore();
    ASSERT_EQ(SaveCatalogue(), 0);
    dir.Write("Sample_files/products.xml", "<root><product>");
    // The categories are read first, so the damage shows only in the second half of the load, yet
    // the failure is still the result of the whole call.
    ASSERT_EQ(LoadIntoFreshCore(), WL_FAILED);
    // The message names the file and passes on the parser's reason and line, so the user can tell
    // which of the two files is broken.
    EXPECT_EQ(project->GetLastError(), "The file \"" + folder + "/products.xml\" cannot be read: it is not well-formed XML "
                                       "(no element found, line 1).");
    // A failed load is not rolled back: the three categories stay in the manager while no product
    // was added. Callers have to expect this half-filled state.
    int count = 0;
    cm->GetNumCategories(count);
    EXPECT_EQ(count, 3);
    pm->GetTotalNumProducts(count);
    EXPECT_EQ(count, 0);
}

TEST_F(CatalogueFilesTest, ARenamedProjectFolderStillFindsItsCategoryPictures)
{
    BuildSampleStore();
    ASSERT_EQ(SaveCatalogue(), 0);
    ASSERT_TRUE(wxRenameFile(folder, dir.File("Other_files")));
    // The shared load helper is not used here, because it reads from the old folder name.
    ASSERT_EQ(project->NewProject(false), 0);
    ASSERT_EQ(project->LoadCategories(dir.File("Other_files/categories.xml")), 0);
    CategoryRecord record;
    cm->GetCategory(0, record);
    // The path is built from where the categories file is now, not from where it was saved. The
    // width of 20 on the next line shows that the picture itself was decoded too.
    EXPECT_EQ(record.catimage.full, dir.File("Other_files/images/catimage0.png"));
    EXPECT_EQ(record.catimage.image.GetWidth(), 20);
}

TEST_F(CatalogueFilesTest, ProductsWhoseSkuIsTakenAtLoadGetTheNextDefaultSkuAndAWarning)
{
    ASSERT_EQ(cm->AddCategory(0, "Cups", -1), 0);
    for (int id : {1, 2}) {
        ProductRecord product;
        product.title = wxString::Format("Cup %d", id);
        product.mainheaderisset = true;
        // In memory the two SKUs differ, so both products are accepted. Written to the file, the
        // spaces and the control character go, and both read "CUP".
        product.sku = id == 1 ? "CUP" : " CUP\x01 "; // the same once the file has cleaned it
        product.status = 1;
        ASSERT_EQ(pm->AddProduct(0, id, product), 0);
    }
    ASSERT_EQ(SaveCatalogue(), 0);
    // Must exist before the load, which asks its question while running; the single scripted
    // answer matches the one prompt expected.
    ScriptedPrompt prompt({UserPrompt::Ok});
    ASSERT_EQ(LoadIntoFreshCore(), 0);
    ProductRecord second;
    ASSERT_EQ(pm->GetProduct(0, 2, second), 0);
    // The product loaded first keeps "CUP"; only the later one is renamed, and the warning names
    // it by its title.
    EXPECT_EQ(second.sku, "SKU_00000001"); // the first product moved the counter on
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_NE(prompt.asked[0].find("Cup 2"), wxString::npos);
}

TEST_F(CatalogueFilesTest, TheProjectFolderIsMadeWithoutWriteRightsForOthers)
{
    struct stat info;
    for (const wxString &made : {folder, images}) {
        ASSERT_EQ(::stat(made.utf8_str(), &info), 0);
        // The mask 0022 covers the write bits of group and others: mode 0755 gives 0 and passes,
        // while 0775 gives 0020 and fails.
        EXPECT_EQ(info.st_mode & 0022, 0u) << made;
    }
    EXPECT_EQ(folder, dir.File("Sample_files"));
}

TEST_F(CatalogueFilesTest, EmptyingAFolderLeavesItsSubFolders)
{
    dir.Write("Sample_files/a.xml", "a");
    // Directory listings often leave out names that start with a dot, so this file checks that
    // hidden ones are erased as well.
    dir.Write("Sample_files/.hidden", "h");
    dir.Write("Sample_files/images/kept.png", "k");
    EXPECT_EQ(project->EraseDirectoryFiles(folder), 0);
    EXPECT_FALSE(wxFileName::FileExists(folder + "/a.xml"));
    EXPECT_FALSE(wxFileName::FileExists(folder + "/.hidden"));
    EXPECT_TRUE(wxFileName::FileExists(images + "/kept.png"));
}

} // namespace
