/*
 * Loads small project texts through the fixture and checks the settings record that comes out.
 * Most cases are table rows holding a fragment of XML and a check; one parameterised test body
 * loads the fragment and hands the result of Settings() to the check. Other tables feed files that
 * have to be refused and secrets in the forms that different program versions stored. The single
 * tests at the end deal with the key file behind sealed secrets, which must exist and belong to
 * the user for a secret to open again.
 */
#include "support/ProjectFixture.h"

#include "foundation/ResultCodes.h"
#include "foundation/TextConversions.h"
#include "settings/UserSecretBox.h"
#include "support/ScriptedPrompt.h"

#include <sys/stat.h>

#include <functional>

namespace {

// Fits element text only: quotes stay as they are, so the result must not be put into an attribute
// value.
std::string EscapeXml(const wxString &text)
{
    wxString out = text;
    // The ampersand has to go first. Done last, it would escape the new entities again, turning
    // "<" into "&amp;lt;". In this order "pw&<1>" gives "pw&amp;&lt;1&gt;".
    out.Replace("&", "&amp;");
    out.Replace("<", "&lt;");
    out.Replace(">", "&gt;");
    return out.utf8_string();
}

using Check = std::function<void(const ShopSettingsRecord &)>;

// One row of the table. The name becomes part of the test's name, so it must be unique within the
// suite and hold only letters, digits and underscores.
struct ShopText
{
    const char *name;
    std::string shop; // the content of "shop"
    Check check;
};

class ProjectFileReading : public ProjectTest, public ::testing::WithParamInterface<ShopText>
{
};

TEST_P(ProjectFileReading, ReadsEachKeyInItsForm)
{
    // The assertion ends the test when loading fails, so a check never runs on a record that the
    // text did not fill.
    ASSERT_EQ(LoadShop(GetParam().shop), 0);
    GetParam().check(Settings());
}

using Strings = std::vector<wxString>;
using Decimals = std::vector<FixedDecimal>;

// A fragment needs only the keys its check looks at; what it leaves out shows the reader's
// defaults.
INSTANTIATE_TEST_SUITE_P(
    Project, ProjectFileReading,
    ::testing::Values(
        ShopText{"EmptyTextsKeepTheirDefaults",
                 "<currencysymbol></currencysymbol><hostingprovider><name/></hostingprovider>"
                 "<extrashippings><defaultname/></extrashippings>",
                 [](const ShopSettingsRecord &s) {
                     // An element without text does not overwrite the default with an empty
                     // string, whether it is written as a pair of tags or closed in itself.
                     EXPECT_EQ(s.currencysymbol, "$");
                     EXPECT_EQ(s.hostingprovider, "Other");
                     EXPECT_EQ(s.defaultname, "Normal Shipping");
                 }},
        ShopText{"EmptyCDataIsAnEmptyText", "<website><![CDATA[]]></website><footer/>",
                 [](const ShopSettingsRecord &s) {
                     EXPECT_EQ(s.website, "");
                     EXPECT_EQ(s.footer, "");
                 }},
        ShopText{"TrimmedTexts", "<name>  Mugs  </name><website><![CDATA[  http://a/  ]]></website>",
                 [](const ShopSettingsRecord &s) {
                     // Plain text loses the blanks at both ends. Text in CDATA loses only those at
                     // its end, so the two leading blanks of the website survive.
                     EXPECT_EQ(s.name, "Mugs");
                     EXPECT_EQ(s.website, "  http://a/");
                 }},
        ShopText{"FlagsAreNumbers", "<emailsystem>yes</emailsystem><usestocks>2</usestocks><showcopyright>0</showcopyright>",
                 [](const ShopSettingsRecord &s) {
                     // A flag is true for a number other than 0: "yes" is no number and reads as
                     // false, 2 reads as true.
                     EXPECT_FALSE(s.emailsystem);
                     EXPECT_TRUE(s.usestocks);
                     EXPECT_FALSE(s.showcopyright);
                 }},
        ShopText{"UnknownCodesAndUnits", "<currency>XYZ</currency><weightunit>stone</weightunit>",
                 [](const ShopSettingsRecord &s) {
                     // An unknown code does not fail the load; the currency falls back to 0 and
                     // the weight unit to 1.
                     EXPECT_EQ(s.currency, 0);
                     EXPECT_EQ(s.weightunit, 1);
                 }},
        ShopText{"NoThemeKeysLeaveNoTheme", "<name>x</name>",
                 [](const ShopSettingsRecord &s) {
                     // The joined text is empty only if each of the three parts is, so one
                     // comparison covers them all.
                     EXPECT_EQ(s.style + s.stylebasefolder + s.stylesubfolder, "");
                 }},
        ShopText{"OnlyThreeExtraShippings",
                 "<extrashippings><extrashipping><description>a</description><amount>1</amount><type>1</type>"
                 "</extrashipping><extrashipping><description>b</description></extrashipping><extrashipping>"
                 "<type>4</type></extrashipping><extrashipping><description>d</description></extrashipping>"
                 "<defaultname>late</defaultname></extrashippings>",
                 [](const ShopSettingsRecord &s) {
                     // The text has four entries and the fourth is dropped. The size is asserted
                     // first because the lines below index into the list.
                     ASSERT_EQ(s.extrashippings.size(), 3u);
                     EXPECT_EQ(s.extrashippings[0], (ExtraShippingMethod{"a", 1, 1}));
                     // Children an entry lacks become an empty description or 0, so an entry with
                     // only a description still takes one of the three places.
                     EXPECT_EQ(s.extrashippings[1], (ExtraShippingMethod{"b", 0, 0}));
                     EXPECT_EQ(s.extrashippings[2], (ExtraShippingMethod{"", 0, 4}));
                     // The name stands behind the surplus entry and is not read any more, so
                     // "late" does not replace the default.
                     EXPECT_EQ(s.defaultname, "Normal Shipping");
                 }},
        ShopText{"AmountsWithSeparatorsAndBeyond32Bits",
                 "<extrashippings><defaultamount>12.50</defaultamount><defaultshipamount>005</defaultshipamount>"
                 "<defaulthandprod>9000000000</defaulthandprod></extrashippings>",
                 [](const ShopSettingsRecord &s) {
                     // Amounts are whole numbers and the separator is simply dropped: 12.50
                     // becomes 1250. Note that the key defaultamount fills the field
                     // defaultshipprod.
                     EXPECT_EQ(s.defaultshipprod, 1250);
                     EXPECT_EQ(s.defaultshipamount, 5);
                     // 9000000000 is above 4294967295, the largest unsigned 32-bit number, so the
                     // field and the parsing both have to be 64 bits wide.
                     EXPECT_EQ(s.defaulthandprod, 9000000000LL);
                 }},
        ShopText{"UnknownCardIsAdded", "<creditcards><card>12</card><card></card><card>2</card></creditcards>",
                 [](const ShopSettingsRecord &s) {
                     // Card 12 gets an entry of its own with an empty name, and card 2 is shown.
                     // The empty card element must not be read as number 0, which would show card
                     // 0.
                     ASSERT_EQ(s.creditcards.size(), 11u);
                     EXPECT_EQ(s.creditcards.at(12), (CardLogo{"", true}));
                     EXPECT_TRUE(s.creditcards.at(2).shown);
                     EXPECT_FALSE(s.creditcards.at(0).shown);
                 }},
        ShopText{"LaterDuplicateWinsUnknownSkipped", "<name>A</name><nothing>1</nothing><name>B</name>",
                 [](const ShopSettingsRecord &s) { EXPECT_EQ(s.name, "B"); }},
        ShopText{"TextSplitOverSections", "<footer>\n <![CDATA[a]]]]>\n <![CDATA[>b]]>\n</footer>",
                 [](const ShopSettingsRecord &s) { EXPECT_EQ(s.footer, "a]]>b"); }},
        ShopText{"PaymentChildrenInAnyOrder",
                 "<paypal><enable>1</enable><paypaluser>u</paypaluser><other>x</other></paypal>",
                 [](const ShopSettingsRecord &s) {
                     // The unknown child is passed over without disturbing its neighbours, and
                     // giropay, which the text does not mention, stays off.
                     EXPECT_TRUE(s.paypalenable);
                     EXPECT_FALSE(s.giropay);
                     EXPECT_EQ(s.paypaluser, "u");
                 }},
        ShopText{"OlderDisplayKeys", "<shoppagelistcategories>3</shoppagelistcategories><showstarredgroups>1</showstarredgroups>",
                 [](const ShopSettingsRecord &s) {
                     EXPECT_EQ(s.shoppagelistcategories, 3);
                     EXPECT_TRUE(s.showstarredgroups);
                 }},
        // Taxes, locations and weight shipping.
        ShopText{"CategoriesAndRatesInTheOrderFirstMet",
                 "<locations><location name=\"B\"><category name=\"Food\"><value>5</value><digits>4</digits>"
                 "</category><category name=\"None\"><value>0</value></category></location><location name=\"A\">"
                 "<category name=\"Books\"><value>7</value></category><category name=\"Food\"><value>5</value>"
                 "</category></location></locations>",
                 [](const ShopSettingsRecord &s) {
                     // Locations keep the order of the file and are not sorted.
                     EXPECT_EQ(s.taxlocations, (Strings{"B", "A"}));
                     // Categories are gathered over all locations in the order first met, each
                     // once. "None" is the exception: it is met before "Books" but goes to the
                     // end.
                     EXPECT_EQ(s.taxcategories, (Strings{"Food", "Books", "None"}));
                     // Rates run parallel to the categories, index by index: Food 5, Books 7, None
                     // 0. Each has 4 digits, given or by default.
                     EXPECT_EQ(s.taxrates, (Decimals{{5, 4}, {7, 4}, {0, 4}}));
                     EXPECT_EQ(s.taxvalues.at("A").at("Books"), FixedDecimal(7, 4));
                 }},
        ShopText{"LocationWithoutTaxesIsNoLocation",
                 "<locations><location name=\"A\"><shipping><value>5</value><digits>4</digits></shipping>"
                 "</location></locations>",
                 [](const ShopSettingsRecord &s) {
                     // Only a location with a tax category enters the list. Its shipping tax is
                     // still kept under its name, so shippingtax can hold names that taxlocations
                     // lacks.
                     EXPECT_TRUE(s.taxlocations.empty());
                     EXPECT_EQ(s.shippingtax.at("A"), FixedDecimal(5, 4));
                 }},
        ShopText{"MissingDigits",
                 "<locations><location name=\"A\"><category name=\"C\"><value>7</value></category>"
                 "<weightmethod name=\"M\"><price range=\"10\"><value>3</value></price></weightmethod>"
                 "</location></locations>",
                 [](const ShopSettingsRecord &s) {
                     // The default for missing digits depends on the kind of value: 4 for a tax
                     // rate, 2 for a weight range and 0 for a price.
                     EXPECT_EQ(s.taxvalues.at("A").at("C"), FixedDecimal(7, 4));
                     EXPECT_EQ(s.weightranges.at("M"), (Decimals{{10, 2}}));
                     EXPECT_EQ(s.weightprices.at("M").at("A"), (Decimals{{3, 0}}));
                 }},
        ShopText{"OlderValuesWithSeparators",
                 "<locations><location name=\"A\"><category name=\"C\"><value>7.25</value><digits>2</digits>"
                 "</category><weightmethod name=\"M\"><x range=\"1\" rangedigits=\"3\"><value>1.5</value>"
                 "<digits>2</digits></x></weightmethod></location></locations>",
                 [](const ShopSettingsRecord &s) {
                     // A tax value drops its separator, so 7.25 becomes 725 with 2 digits. A price
                     // is cut at the separator instead, so 1.5 becomes 1 and not 15.
                     EXPECT_EQ(s.taxvalues.at("A").at("C"), FixedDecimal(725, 2));
                     EXPECT_EQ(s.weightprices.at("M").at("A"), (Decimals{{1, 2}}));
                     // The digits of a range come from the attribute rangedigits. The element is
                     // called "x" here, so its name does not matter within a weightmethod.
                     EXPECT_EQ(s.weightranges.at("M"), (Decimals{{1, 3}}));
                 }},
        ShopText{"ShorterPriceLists",
                 "<locations><location name=\"A\"><category name=\"C\"/><weightmethod name=\"M\">"
                 "<price range=\"1\"><value>1</value></price><price range=\"2\"><value>2</value></price>"
                 "<price range=\"3\"><value>3</value></price></weightmethod></location><location name=\"B\">"
                 "<category name=\"C\"/><weightmethod name=\"M\"><price range=\"9\"><value>4</value></price>"
                 "</weightmethod></location></locations>",
                 [](const ShopSettingsRecord &s) {
                     // Prices belong to a method and a location, so the lists of A and B may
                     // differ in length.
                     EXPECT_EQ(s.weightprices.at("M").at("A").size(), 3u);
                     EXPECT_EQ(s.weightprices.at("M").at("B"), (Decimals{{4, 0}}));
                     // Ranges belong to the method alone and are shared by its locations. B is
                     // read later and its single range 9 replaces A's first range 1, while 2 and 3
                     // stay from A.
                     EXPECT_EQ(s.weightranges.at("M"), (Decimals{{9, 2}, {2, 2}, {3, 2}}));
                 }},
        ShopText{"OlderFlatTaxList",
                 "<taxes><tax><amount>7.25</amount><description>Food</description></tax>"
                 "<tax><amount>5</amount><description>Food</description></tax></taxes>",
                 [](const ShopSettingsRecord &s) {
                     // The flat list keeps both entries named "Food", unlike the list by location,
                     // and "None" is added at the end.
                     EXPECT_EQ(s.taxcategories, (Strings{"Food", "Food", "None"}));
                     // The amounts go to a list of their own, with the separator dropped and 4
                     // digits set: 7.25 becomes 725. taxrates gets just the one zero rate.
                     EXPECT_EQ(s.oldtaxamounts, (Decimals{{725, 4}, {5, 4}}));
                     EXPECT_EQ(s.taxrates, (Decimals{{0, 4}}));
                 }}),
    [](const ::testing::TestParamInfo<ShopText> &info) { return info.param.name; });

TEST_F(ProjectTest, AFileWithoutCurrencyTakesTheProgramsSetting)
{
    // Has to be set before loading, because the reader turns to this setting when the text names
    // no currency.
    ConfigWLM::GetInstance()->SetPayPalCurrency(5);
    ASSERT_EQ(LoadShop("<name>x</name>"), 0);
    EXPECT_EQ(Settings().currency, 5);
}

// Unlike ShopText, a row here holds the bytes of the whole file, since the outer elements are part
// of what is tested.
struct NotAProject
{
    const char *name;
    std::string bytes;
};

class NotAProjectFile : public ProjectTest, public ::testing::WithParamInterface<NotAProject>
{
};

TEST_P(NotAProjectFile, FailsAndKeepsTheSettings)
{
    // Taken before the load, as the copy that the record has to match afterwards.
    ShopSettingsRecord before = Settings();
    EXPECT_EQ(project->LoadProjectFile(dir.Write("Bad.wlm", GetParam().bytes)), WL_FAILED);
    ShopSettingsRecord after = Settings();
    // The application's name and version may differ after a failed load, so they are evened out
    // before comparing. The other stored settings must be untouched.
    after.applicationname = before.applicationname;
    after.applicationversion = before.applicationversion;
    EXPECT_TRUE(SameStoredSettings(before, after));
}

INSTANTIATE_TEST_SUITE_P(
    Project, NotAProjectFile,
    ::testing::Values(NotAProject{"NotXml", "shop"}, NotAProject{"OtherRoot", "<project><shop><name>x</name></shop></project>"},
                      NotAProject{"NoShop", "<root><application><version>3.9.1</version></application></root>"},
                      NotAProject{"ExternalEntity", "<!DOCTYPE root [<!ENTITY x SYSTEM \"/etc/passwd\">]><root><x>&x;</x></root>"}),
    [](const ::testing::TestParamInfo<NotAProject> &info) { return info.param.name; });

// A secret together with the program version named in the file, because the version and the stored
// form have to fit each other.
struct StoredSecret
{
    const char *name;
    const char *version;
    std::function<wxString(const wxString &)> store; // the form a file holds for a plain secret
};

class SecretForms : public ProjectTest, public ::testing::WithParamInterface<StoredSecret>
{
};

TEST_P(SecretForms, ReadBackPlain)
{
    // The secret contains markup characters on purpose. The stored form is escaped after store()
    // has made it, so the reader must undo the XML escaping first and the secret's own form
    // second.
    const wxString stored = GetParam().store("pw&<1>");
    ASSERT_EQ(LoadShop("<paypal><paypalpassword>" + EscapeXml(stored) + "</paypalpassword></paypal>"
                       "<serverloginpassword>" + EscapeXml(GetParam().store("srv")) + "</serverloginpassword>",
                       GetParam().version),
              0);
    EXPECT_EQ(Settings().paypalpassword, "pw&<1>");
}

// The last two rows sit on either side of a boundary: 3.8.3905 is the first version here whose
// secrets are scrambled, and 3.8.3904 still has them plain.
INSTANTIATE_TEST_SUITE_P(
    Project, SecretForms,
    ::testing::Values(StoredSecret{"Sealed", "3.9.4296",
                                   [](const wxString &plain) {
                                       wxString sealed;
                                       UserSecretBox::Seal(plain, sealed);
                                       return sealed;
                                   }},
                      StoredSecret{"ScrambledFrom3_8_3905", "3.8.3905", [](const wxString &p) { return ScrambleText(p); }},
                      StoredSecret{"PlainBefore3_8_3905", "3.8.3904", [](const wxString &p) { return p; }}),
    [](const ::testing::TestParamInfo<StoredSecret> &info) { return info.param.name; });

TEST_F(ProjectTest, AnotherUsersSecretsLoadEmptyWithAWarning)
{
    wxString sealed;
    ASSERT_TRUE(UserSecretBox::Seal("pw", sealed));
    ASSERT_TRUE(wxRemoveFile(UserSecretBox::KeyPath())); // as if another user's key had sealed it
    // Must exist before the load, as it answers the warning that the load raises and records it in
    // asked.
    ScriptedPrompt prompt({UserPrompt::Ok});
    ASSERT_EQ(LoadShop("<serverloginpassword>" + sealed.utf8_string() + "</serverloginpassword>"
                       "<worldpay><passwordworldpay>" + sealed.utf8_string() + "</passwordworldpay></worldpay>"),
              0);
    // A secret that cannot be opened does not fail the load; its field is just empty.
    EXPECT_EQ(Settings().serverloginpassword, "");
    EXPECT_EQ(Settings().passwordworldpay, "");
    // Two secrets fail to open, yet the user is asked once per load and not once per secret.
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_TRUE(prompt.asked[0].Contains("another user"));
}

TEST_F(ProjectTest, TheSecretKeyFileIsTheUsersAlone)
{
    wxString sealed;
    ASSERT_TRUE(UserSecretBox::Seal("pw", sealed));
    EXPECT_TRUE(UserSecretBox::IsSealed(sealed));
    struct stat info;
    ASSERT_EQ(::stat(UserSecretBox::KeyPath().utf8_str(), &info), 0);
    // The mask removes the file type bits that st_mode also carries. 0600 lets the owner read and
    // write and gives group and others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    wxString plain;
    EXPECT_TRUE(UserSecretBox::Open(sealed, plain));
    EXPECT_EQ(plain, "pw");
    // Picks a letter that differs from the one present. A fixed replacement could equal it and
    // leave the text undamaged.
    sealed[sealed.length() - 3] = sealed[sealed.length() - 3] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(UserSecretBox::Open(sealed, plain)); // damaged
}

} // namespace
