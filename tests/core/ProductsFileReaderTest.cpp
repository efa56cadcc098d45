// Hand-written "products.xml" files, as older versions and other writers left them, read into
// the product manager.
#include "support/ProjectFixture.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/StoredPicture.h"

#include <wx/filename.h>

#include <unistd.h>

namespace {

// One hand-written product and the check of the record read from it.
struct OlderFile
{
    const char *name;
    std::string product; // the children of one "product" of category 0, id 12 unless given
    std::function<void(const ProductRecord &)> check;
};

// googletest prints parameters through this operator; without it a failing case would be shown as
// raw bytes.
std::ostream &operator<<(std::ostream &out, const OlderFile &c)
{
    return out << c.name;
}

// Id 12 in category 0 is where the test looks for the product. The set header mark is needed for
// titles, which otherwise read as the placeholder. It stands above the table because the table
// copies it during initialisation, which runs from top to bottom.
const std::string kInternal = "<internal><id>12</id><catid>0</catid><status>Populated</status>"
                              "<mainheaderisset>1</mainheaderisset></internal>";

// Each case holds one peculiarity of an older or foreign writer and only the elements that show
// it; whatever is left out takes its default.
const OlderFile kOlderFiles[] = {
    {"OptionListsOfTheFirstLayout",
     "<extraoptions><option1>Size</option1><option1item>Small</option1item><option1item>Large</option1item>"
     "<option2>Colour</option2><option2item>Red</option2item></extraoptions>" + kInternal,
     [](const ProductRecord &r) {
         // The number in the element name decides the slot: option1 goes to slot 0 and option2 to
         // slot 1. This layout has no prices, so the values cost 0.
         EXPECT_EQ(r.optionslots[0], "Size");
         EXPECT_EQ(r.optionslots[1], "Colour");
         EXPECT_EQ(r.options.at("Size"), (std::vector<OptionValue>{{"Small", 0}, {"Large", 0}}));
         EXPECT_EQ(r.options.at("Colour"), (std::vector<OptionValue>{{"Red", 0}}));
     }},
    {"TaxNameInADescription",
     "<charging><tax><description>Merchandise</description></tax></charging>" + kInternal,
     [](const ProductRecord &r) { EXPECT_EQ(r.tax, "Merchandise"); }},
    // The older layout only when the description is the tax's first node: after a comment the tax
    // holds no text of its own.
    {"TaxDescriptionAfterACommentIsNoName",
     "<charging><tax><!-- older --><description>Merchandise</description></tax></charging>" + kInternal,
     [](const ProductRecord &r) { EXPECT_EQ(r.tax, ProductRecord().tax); }},
    // White space alone before a line break is no text; what follows the break is kept whole.
    {"TitleBeginningWithALineBreak",
     "<information><title>  \n  Mug &amp; Co</title><sku>\n</sku></information>" + kInternal,
     [](const ProductRecord &r) {
         // The blanks before the line break and the break itself go, the two blanks after it stay,
         // and the entity is decoded.
         EXPECT_EQ(r.title, "  Mug & Co");
         // An SKU of a line break alone counts as empty and is made from the id, padded to eight
         // digits.
         EXPECT_EQ(r.sku, "SKU_00000012");
     }},
    {"WeightWithAPointAndNoDigitCount",
     "<information><weight>1.500</weight><weightunits>kg</weightunits></information>" + kInternal,
     [](const ProductRecord &r) {
         // Without a digit count the places after the point are counted: "1.500" has three, which
         // gives 1500 with three digits and keeps the trailing zeros.
         EXPECT_EQ(r.weight, FixedDecimal(1500, 3));
         EXPECT_EQ(r.weightunits, 0);
     }},
    {"WeightStoredWithOneDigit",
     "<information><weight>25</weight><weightdecimals>1</weightdecimals><weightunits>kg</weightunits></information>" +
         kInternal,
     [](const ProductRecord &r) { EXPECT_EQ(r.weight, FixedDecimal(25, 1)); }},
    {"AmountsWithAPointOrAComma",
     "<pricing><retailprice>12.50</retailprice><yourprice>12,50</yourprice><discount>0.05</discount></pricing>" +
         kInternal,
     [](const ProductRecord &r) {
         // Amounts are held in hundredths, so 12.50 and 12,50 both give 1250, and 0.05 gives 5.
         // The reading must not depend on the decimal sign of the locale.
         EXPECT_EQ(r.retailprice, 1250);
         EXPECT_EQ(r.yourprice, 1250);
         EXPECT_EQ(r.discount, 5);
     }},
    {"OptionPricesWithACommaAndAFreeSlotBeforeTheList",
     "<extraoptions><option><label></label></option><option><label>Size</label><items><item><label>XL</label>"
     "<price>2,50</price></item></items></option></extraoptions>" + kInternal,
     [](const ProductRecord &r) {
         // A slot without a label still takes up its place, so Size stays in the second slot
         // rather than moving to the first.
         EXPECT_EQ(r.optionslots[0], "");
         EXPECT_EQ(r.optionslots[1], "Size");
         EXPECT_EQ(r.options.at("Size"), (std::vector<OptionValue>{{"XL", 250}}));
     }},
    {"PictureSlotsKeepAGap",
     "<images><image><full>Sample_files\\images\\a.png</full><isset>1</isset></image><image><full></full>"
     "<isset>0</isset></image><image><full>Sample_files/images/c.png</full><isset>1</isset></image></images>" +
         kInternal,
     [](const ProductRecord &r) {
         // Backslashes from Windows and forward slashes both lead to the file.
         EXPECT_EQ(wxFileName(r.images[0].full).GetFullName(), "a.png");
         // The empty entry holds its slot, and the third picture is not moved up into it.
         EXPECT_TRUE(r.images[1].full.empty());
         EXPECT_EQ(wxFileName(r.images[2].full).GetFullName(), "c.png");
         EXPECT_TRUE(r.images[2].isset);
     }},
    {"UnknownSectionsAndElementsAreIgnored",
     "<gadgets><x>1</x></gadgets><information><colour>blue</colour><title>Kept</title></information>" + kInternal,
     [](const ProductRecord &r) { EXPECT_EQ(r.title, "Kept"); }},
    {"NoSkuGivesOneMadeFromTheId", kInternal, [](const ProductRecord &r) { EXPECT_EQ(r.sku, "SKU_00000012"); }},
    {"AnUnsetTitleReadsAsThePlaceholder",
     "<information><title>Written</title></information><internal><id>12</id><catid>0</catid>"
     "<status>Populated</status><mainheaderisset>0</mainheaderisset></internal>",
     [](const ProductRecord &r) { EXPECT_EQ(r.title, "Title"); }},
    {"StarredOnlyForExactlyOne",
     "<information><isstarred>2</isstarred><isuploaded>1</isuploaded></information>" + kInternal,
     [](const ProductRecord &r) { EXPECT_EQ(r.flags, ProductRecord::kUploaded); }},
};

class OlderProductsFile : public ProjectTest, public ::testing::WithParamInterface<OlderFile>
{
};

TEST_P(OlderProductsFile, ReadsAsTheWriterWouldHaveMeantIt)
{
    // The two pictures have to exist, as a picture whose file is missing is left out of the
    // record.
    dir.Write("Sample_files/images/a.png", "a");
    dir.Write("Sample_files/images/c.png", "c");
    // The category must be there first: a product that names an unknown category makes the whole
    // load fail.
    ASSERT_EQ(CCategoriesManager::GetInstance()->AddCategory(0, "Cups", -1), 0);
    // The root's children are products whatever their name.
    const wxString path = dir.Write("Sample_files/products.xml",
                                    "<?xml version=\"1.0\"?><root><item>" + GetParam().product + "</item></root>");
    ASSERT_EQ(project->LoadProducts(path, false), 0);
    ProductRecord record;
    ASSERT_EQ(CProductManager::GetInstance()->GetProduct(0, 12, record), 0);
    GetParam().check(record);
}

// These names go into the test names unchanged, so they may hold only letters, digits and
// underscores and must differ from one another.
INSTANTIATE_TEST_SUITE_P(Layouts, OlderProductsFile, ::testing::ValuesIn(kOlderFiles),
                         [](const auto &info) { return std::string(info.param.name); });

// One stored picture path, the project it is read in and whether the picture is kept.
struct StoredPath
{
    const char *name;
    // A function and not a string, because an absolute path can be formed only once the test's
    // temporary folder exists.
    std::function<wxString(const TempDir &)> full;
    // Picks the folder, the name followed by "_files", and also decides the rule: the same
    // absolute path is refused for Sample and kept for AutoSave.
    const char *projectName;
    bool kept;
};

std::ostream &operator<<(std::ostream &out, const StoredPath &c)
{
    return out << c.name;
}

// The refused paths leave the project folder by a parent step, an absolute path or a symbolic
// link; the last one stays inside but names a folder instead of a file.
const StoredPath kStoredPaths[] = {
    {"InsideTheProjectFolder", [](const TempDir &) { return "Sample_files\\images\\in.png"; }, "Sample", true},
    {"ClimbingOut", [](const TempDir &) { return "Sample_files\\..\\outside.png"; }, "Sample", false},
    {"AbsoluteInAProject", [](const TempDir &d) { return d.File("outside.png"); }, "Sample", false},
    {"AbsoluteInTheAutoSave", [](const TempDir &d) { return d.File("outside.png"); }, "AutoSave", true},
    {"ALinkOut", [](const TempDir &) { return "Sample_files\\images\\link.png"; }, "Sample", false},
    {"AFolder", [](const TempDir &) { return "Sample_files\\images"; }, "Sample", false},
};

class StoredPicturePath : public ProjectTest, public ::testing::WithParamInterface<StoredPath>
{
};

TEST_P(StoredPicturePath, StaysInsideTheProjectFolderUnlessAutoSaved)
{
    const wxString name = GetParam().projectName;
    // Lies beside the project folder, so the refused cases point at a file that does exist. Their
    // refusal is then due to its place and not to a missing file.
    dir.Write("outside.png", "o");
    dir.Write(name + "_files/images/in.png", "i");
    ASSERT_EQ(::symlink(dir.File("outside.png").utf8_str(), dir.File(name + "_files/images/link.png").utf8_str()), 0);
    ASSERT_EQ(CCategoriesManager::GetInstance()->AddCategory(0, "Cups", -1), 0);
    wxString full = GetParam().full(dir);
    // The table writes its relative paths for Sample; this puts in the folder of the project
    // actually used.
    full.Replace("Sample_files", name + "_files");
    const wxString path = dir.Write(name + "_files/products.xml",
                                    "<root><product><images><image><full>" + full.utf8_string() +
                                        "</full><isset>1</isset></image></images>" + kInternal + "</product></root>");
    ASSERT_EQ(project->LoadProducts(path, false), 0);
    ProductRecord record;
    ASSERT_EQ(CProductManager::GetInstance()->GetProduct(0, 12, record), 0);
    // A refused picture empties the path but does not fail the load: the product itself was read
    // just above.
    EXPECT_EQ(!record.images[0].full.empty(), GetParam().kept) << record.images[0].full;
}

INSTANTIATE_TEST_SUITE_P(Paths, StoredPicturePath, ::testing::ValuesIn(kStoredPaths),
                         [](const auto &info) { return std::string(info.param.name); });

// One file's pictures, read one after another, each kept or left out as it would be alone: what one
// picture's folder or link showed does not decide another's, links into the folder and out of it,
// a folder that is a link out, a missing file and one too large side by side.
TEST_F(ProjectTest, EveryPictureOfAFileIsJudgedOnItsOwn)
{
    dir.Write("outside.png", "o");
    dir.Write("outer/o.png", "o");
    dir.Write("Sample_files/images/in.png", "i");
    dir.Write("Sample_files/images/other.png", "i");
    // Lengthens the file to one byte over the limit, the smallest size that must be refused,
    // without writing the content out.
    ASSERT_EQ(::truncate(dir.Write("Sample_files/large/big.png", "b").utf8_str(), kMaxPictureFileBytes + 1), 0);
    ASSERT_EQ(::symlink(dir.File("outside.png").utf8_str(), dir.File("Sample_files/images/link.png").utf8_str()), 0);
    // A relative target is resolved from the folder of the link, so this one leads to the picture
    // beside it and stays inside the project folder.
    ASSERT_EQ(::symlink("in.png", dir.File("Sample_files/images/near.png").utf8_str()), 0);
    // Here the folder is the link: the path of o.png looks like one inside the project, and only
    // resolving the folder shows that it leads out.
    ASSERT_EQ(::symlink(dir.File("outer").utf8_str(), dir.File("Sample_files/linked").utf8_str()), 0);
    ASSERT_EQ(CCategoriesManager::GetInstance()->AddCategory(0, "Cups", -1), 0);
    // Kept and refused pictures alternate, also within the same folder, so a verdict carried over
    // from one to the next would show. The first picture comes again near the end for the same
    // reason.
    const std::vector<std::pair<std::string, bool>> pictures = {
        {"Sample_files\\images\\in.png", true},     {"Sample_files\\images\\link.png", false},
        {"Sample_files\\images\\other.png", true},  {"Sample_files\\images\\near.png", true},
        {"Sample_files\\images\\gone.png", false},  {"Sample_files\\linked\\o.png", false},
        {"Sample_files\\images\\..\\..\\outside.png", false}, {"Sample_files\\large\\big.png", false},
        {"Sample_files\\images\\in.png", true},     {"Sample_files\\images", false},
    };
    std::string products;
    for (size_t i = 0; i < pictures.size(); ++i) {
        std::string internal = kInternal;
        const std::string id = "<id>" + std::to_string(20 + i) + "</id>";
        // Puts an id of its own into each product, from 20 upwards. The 11 is the length of the
        // text searched for; if kInternal no longer held that text, replace() would throw.
        internal.replace(internal.find("<id>12</id>"), 11, id);
        products += "<product><information><sku>S" + std::to_string(i) + "</sku></information><images><image><full>" +
                    pictures[i].first + "</full><isset>1</isset></image></images>" + internal + "</product>";
    }
    const wxString path = dir.Write("Sample_files/products.xml", "<root>" + products + "</root>");
    ASSERT_EQ(project->LoadProducts(path, false), 0);
    for (size_t i = 0; i < pictures.size(); ++i) {
        ProductRecord record;
        ASSERT_EQ(CProductManager::GetInstance()->GetProduct(0, int(20 + i), record), 0) << i;
        EXPECT_EQ(!record.images[0].full.empty(), pictures[i].second) << pictures[i].first;
        // The mark has to agree with the path: a picture that was left out must not remain marked
        // as set.
        EXPECT_EQ(record.images[0].isset, pictures[i].second) << pictures[i].first;
    }
}

// A product that the catalogue cannot take stops the read, naming it: none is left out in silence.
TEST_F(ProjectTest, AProductTheCatalogueCannotTakeRefusesTheFile)
{
    ASSERT_EQ(CCategoriesManager::GetInstance()->AddCategory(0, "Cups", -1), 0);
    std::string products;
    // Only 7 names a category that does not exist. Product 5 would be fine, but comes after it, so
    // its absence from the calls below shows that reading stopped there.
    for (int id : {3, 7, 5})
        products += "<product><information><title>Cup " + std::to_string(id) + "</title></information><internal><id>" +
                    std::to_string(id) + "</id><catid>" + (id == 7 ? "9" : "0") +
                    "</catid><status>Populated</status><mainheaderisset>1</mainheaderisset></internal></product>";
    const wxString path = dir.Write("Sample_files/products.xml", "<root>" + products + "</root>");
    EXPECT_EQ(project->LoadProducts(path, false), -14999);
    // The message gives the file, the title, the id and the missing category, enough to find the
    // entry by hand.
    EXPECT_EQ(project->GetLastError(), "The file \"" + path +
                                           "\" cannot be read: its product \"Cup 7\" (id 7) names the category 9, "
                                           "which does not exist.");
    // The window shows only what the manager took.
    EXPECT_EQ(window.Calls("OnLoadProduct"), (std::vector<wxString>{"OnLoadProduct 0 3 0 -1"}));
}

TEST_F(ProjectTest, ProductsAmountBeforeCategoriesAmountSetsTheRangeFromProductsAlone)
{
    // The amounts stand in the order opposite to the usual one. The expected range is 4, the
    // products alone, and neither 2 nor the sum of 6, and it is set a single time.
    const wxString path = dir.Write("Sample_files/categories.xml",
                                    "<root><productsamount>4</productsamount><categoriesamount>2</categoriesamount></root>");
    dir.Write("Sample_files/products.xml", "<root/>");
    ASSERT_EQ(project->LoadCategories(path), 0);
    EXPECT_EQ(window.Calls("SetGaugeRange"), (std::vector<wxString>{"SetGaugeRange 4"}));
}

} // namespace
