/*
 * Fills the process-wide project and catalogue managers with one fixed store, then writes out
 * whatever they hold. Build creates the picture folder, sets the shop's settings and then adds
 * categories and products, whose records name picture files written moments earlier. Failures are
 * reported through gtest: an ASSERT leaves only the helper it stands in, so Build still goes on to
 * its next step. Save serialises the managers' current state, so products added after Build are
 * included if they come before it.
 */
#include "support/FixtureStore.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "core/ProjectManager.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

namespace FixtureStore {

namespace {

// Writes a picture of one flat colour and returns its path; only red varies between calls. The
// folder must exist and wxWidgets needs an image handler for the type. A failed write is reported
// with EXPECT, because ASSERT cannot be used in a function that returns a value, so the path comes
// back even then.
wxString MakePicture(const wxString &folder, const wxString &name, int width, int height, wxBitmapType type,
                     unsigned char red)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), red, 80, 40);
    const wxString path = folder + "/" + name;
    EXPECT_TRUE(image.SaveFile(path, type)) << path;
    return path;
}

// Gives the fields that the catalogue's five products share; what is not set here keeps the
// record's defaults. Without upload the flags become 0, so further flags have to be added
// afterwards with |=.
ProductRecord Product(int id, const wxString &title, const wxString &sku, int status, int prevstatus, bool upload)
{
    ProductRecord p;
    p.id = id;
    p.title = title;
    p.mainheaderisset = true;
    p.sku = sku;
    p.status = status;
    p.prevstatus = prevstatus;
    p.flags = upload ? ProductRecord::kUploaded : 0;
    p.anyfieldnotdefault = true;
    return p;
}

void BuildSettings()
{
    ProjectManager *project = ProjectManager::GetInstance();
    ShopSettingsRecord s;
    // Starts from the open project's record, because SetProject below is handed a whole one:
    // fields not assigned here keep the values they had.
    project->GetProject(s);
    s.name = "Fixture Shop & Co";
    s.currency = 1;
    s.headercontent = "<script>//<![CDATA[\nvar shop = 'x';\n//]]></script>";
    s.footer = "It's \"ours\"\nall of it \\o/";
    s.website = "http://shop.example.com/";
    s.homepageoption = 2;
    s.staticpageshome = true;
    s.shoppageoption = 0;
    s.shoppagelistitems = 1;
    s.shophomeonlyprodnumberlist = 2;
    s.showcategoryproductlist = 0;
    s.taxlocations = {"Texas", "Ohio \"North\""};
    // These keys repeat the names in taxlocations exactly, embedded quotes included, and
    // weightprices uses them again, so rename a location in all of them. The rows are uneven:
    // Texas has two rates and a shipping tax, Ohio one rate and no shipping tax.
    s.taxvalues = {{"Texas", {{"Food", FixedDecimal(62500, 4)}, {"Merchandise", FixedDecimal(82500, 4)}}},
                   {"Ohio \"North\"", {{"Merchandise", FixedDecimal(57500, 4)}}}};
    s.shippingtax = {{"Texas", FixedDecimal(10000, 4)}};
    s.weightmanual = 1;
    s.weightranges = {{"Ground \"Slow\"", {FixedDecimal(500, 3), FixedDecimal(2000, 3), FixedDecimal(-1, 3)}}};
    // Texas has three prices for the three ranges above, Ohio only two, which gives readers of
    // this data a row shorter than the range list.
    s.weightprices = {{"Ground \"Slow\"", {{"Texas", {FixedDecimal(495, 2), FixedDecimal(995, 2), FixedDecimal(1995, 2)}},
                                           {"Ohio \"North\"", {FixedDecimal(595, 2), FixedDecimal(1095, 2)}}}}};
    s.defaultname = "Standard <post>";
    s.defaultshipamount = 5;
    // Covers an extra shipping with an empty name and an amount of 5000000000, which is past even
    // the unsigned 32-bit maximum of 4294967295.
    s.extrashippings = {{"Express", 1250, 0}, {"", 99, 1}, {"Gift wrap", 5000000000LL, 2}};
    s.creditcards = {{2, {"cards/visa.png", true}}, {0, {"cards/amex.png", true}}, {1, {"cards/mc.png", false}}};
    s.paypaluser = " seller@example.com ";
    s.paypalpassword = "pa'ss\\word";
    s.paypalcredentials = "SIG";
    s.paypalenable = true;
    s.authorizeuser = "auth";
    s.authorizekey = "";
    s.authorizeenable = true;
    s.usestocks = true;
    s.stockemail = "stock@example.com";
    s.stocksubject = "Low stock";
    s.stockshint = "fixture-hint";
    s.usetransaction = true;
    s.transactionemail = "";
    s.serverloginuser = "admin";
    // The hex escape ends at \x01 because the p after it is no hex digit; a letter from a to f
    // there would be read into the escape.
    s.serverloginpassword = "secret\x01pw";
    s.servermail = "mail@example.com";
    s.hostingprovider = "Example Hosting";
    s.weightunit = 0;
    ASSERT_EQ(project->SetProject(s), 0);
}

void BuildCatalogue(const wxString &pictures)
{
    CCategoriesManager *cm = CCategoriesManager::GetInstance();
    CProductManager *pm = CProductManager::GetInstance();
    ASSERT_EQ(cm->AddCategory(kCups, "Cups", -1), 0);
    // The parent id is the last argument and -1 marks a top-level category, so kCups is added
    // before the subcategory that refers to it.
    ASSERT_EQ(cm->AddCategory(kMugs, "Mugs & <Jugs>", kCups), 0);
    ASSERT_EQ(cm->AddCategory(kPlates, "Plates", -1), 0);
    ASSERT_EQ(cm->AddCategory(kHidden, "Hidden", -1), 0);
    const wxString cupsPicture = MakePicture(pictures, "cups.png", 300, 150, wxBITMAP_TYPE_PNG, 200);
    wxImage picture;
    // The picture is read back from disk, so the image and the path given to SetImage describe the
    // same file.
    ASSERT_TRUE(picture.LoadFile(cupsPicture));
    ASSERT_EQ(cm->SetImage(kCups, picture, cupsPicture), 0);
    cm->SetFullDescription(kCups, "Cups of 'every' kind\nfine [[[and]]] plain");
    cm->SetMetaKeywords(kCups, "cups, tea");
    cm->SetOriginalImagePathOnly(kMugs, "");
    cm->SetOriginalImagePathOnly(kPlates, "");
    cm->SetOriginalImagePathOnly(kHidden, "");
    cm->SetUpload(kHidden, false);

    ProductRecord cup = Product(kTeaCup, "Tea cup & saucer", "CUP-1\t\x01", 1, 1, true);
    // Adds to the flags with |= to keep the kUploaded bit that Product has set.
    cup.flags |= ProductRecord::kStarred;
    cup.shortdescription = "Thin porcelain";
    cup.secondaryheaderisset = true;
    cup.longdescription = "Line one\nLine two: \"quoted\" and 'single' \\ [[[hidden]]]";
    cup.retailprice = 1250;
    cup.yourprice = 2147483700LL; // beyond 32 bits
    cup.discount = 42;
    cup.applypercent = true;
    cup.weight = FixedDecimal(1250, 3);
    cup.weightunits = 0;
    cup.showweight = true;
    cup.tax = "Merchandise";
    cup.shipping = 5;
    cup.handling = 99;
    cup.options = {{"Size", {{"Small", 0}, {"Large", 250}}}, {"Colour", {{"Red", 5}, {"Blue <b>", 42}}}};
    // Slots refer to options by name: slot 0 finds "Size" and slot 2 "Colour", slot 1 names an
    // option the cup does not have, and the last two are empty.
    cup.optionslots = {"Size", "Missing", "Colour", "", ""};
    cup.forceoptions = true;
    cup.typequantity = 1;
    cup.stockunits = -1;
    cup.storeunits = 7;
    cup.showstock = true;
    cup.metakeywords = "cup, tea";
    // Each picture is given as an empty wxImage plus a path. Slot 2 is left at its default, so
    // there is a gap between used slots.
    cup.images[0] = {wxImage(), MakePicture(pictures, "cup.jpg", 400, 200, wxBITMAP_TYPE_JPEG, 180), true};
    cup.images[1] = {wxImage(), MakePicture(pictures, "cup-side.png", 50, 40, wxBITMAP_TYPE_PNG, 90), true};
    cup.images[3] = {wxImage(), MakePicture(pictures, "cup-top.bmp", 60, 60, wxBITMAP_TYPE_BMP, 30), true};
    ASSERT_EQ(pm->AddProduct(kCups, kTeaCup, cup), 0);

    ProductRecord espresso = Product(kEspresso, "Espresso cup", "ESP", 0, 1, true);
    espresso.yourprice = 42;
    espresso.weight = FixedDecimal(5, 2);
    ASSERT_EQ(pm->AddProduct(kCups, kEspresso, espresso), 0);

    ProductRecord mug = Product(kBigMug, "Big mug", "MUG", 1, 1, true);
    mug.longdescription = "one\ntwo";
    mug.yourprice = 123456;
    ASSERT_EQ(pm->AddProduct(kMugs, kBigMug, mug), 0);

    ASSERT_EQ(pm->AddProduct(kPlates, kPlate, Product(kPlate, "Plate", "PL", 1, 1, false)), 0);
    ASSERT_EQ(pm->AddProduct(kPlates, kSidePlate, Product(kSidePlate, "Side plate", "SP", 2, 1, true)), 0);
}

} // namespace

void Build(const wxString &picturesFolder)
{
    // wxPATH_MKDIR_FULL also creates missing parents and accepts a folder that is already there.
    // This comes first because MakePicture does not create folders.
    wxFileName::Mkdir(picturesFolder, 0700, wxPATH_MKDIR_FULL);
    BuildSettings();
    BuildCatalogue(picturesFolder);
}

wxString Save(const wxString &folder)
{
    ProjectManager *project = ProjectManager::GetInstance();
    const wxString file = folder + "/Shop.wlm";
    wxString projectFolder, images;
    // Fills projectFolder and images, which the calls below build their paths from, so it has to
    // run first.
    EXPECT_EQ(project->GeneratePaths(file, projectFolder, images), 0);
    EXPECT_EQ(project->SaveCategories(projectFolder + "/categories.xml", false), 0);
    EXPECT_EQ(project->SaveProducts(projectFolder, false), 0);
    EXPECT_EQ(project->SaveProjectFile(file, images, false), 0);
    return file;
}

// Uses the ids from firstId to firstId + count - 1: 100 and 3 give 100, 101 and 102. A count of
// zero or less adds nothing. After a failed add the loop stops and the earlier saucers stay, so
// choose ids clear of the fixture's own 10 to 14.
void AddSaucers(int category, int firstId, int count)
{
    CProductManager *products = CProductManager::GetInstance();
    for (int id = firstId; id < firstId + count; ++id) {
        ProductRecord record;
        record.id = id;
        record.title = wxString::Format("Saucer %d", id);
        record.mainheaderisset = true;
        record.sku = wxString::Format("SAUCER-%d", id);
        record.status = 1;
        ASSERT_EQ(products->AddProduct(category, id, record), 0);
        // The record's flags were not set, so publishing is switched on here, once the product
        // exists under its id.
        ASSERT_EQ(products->SetUpload(category, id, true), 0);
    }
}

} // namespace FixtureStore
