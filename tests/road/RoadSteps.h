#pragma once
// The steps of the shop owner's road, in the order they are walked, and what they type: later
// steps check what earlier ones left.
#include "road/Road.h"

#include <string>
#include <vector>

namespace RoadStore {
// The store File → New makes, and the main window's title while it is open.
inline const std::string Name = "Road Test";
inline const std::string MainTitle = "Vantorell Wareloom Pro - Road Test";
// Where the store is saved, below Road::File().
inline const std::string ProjectFile = "Road_Test.wlm";
// The folder beside it that holds the catalogue.
inline const std::string ProjectFolder = "Road_Test_files";

struct Product
{
    std::string title;
    std::string category;
    std::string price;
    std::string discount;
    std::string stock;
    std::string weight;
};
inline const std::string FirstCategory = "Candles";
inline const std::string SecondCategory = "Soaps";
// Typed into the first category; "Olive Soap" is then dragged to the second, "Pillar Candle"
// deleted and brought back with Undo, and "Lavender Soap"'s price edited in the products grid.
// A discount is a percentage of the price. The stock is not typed with the catalogue: the stock
// field takes input only once inventory tracking is on, which needs a publishing destination.
inline const std::vector<Product> Products = {
    {"Beeswax Candle", FirstCategory, "12.50", "10", "7", "0.40"},
    {"Pillar Candle", FirstCategory, "18.00", "0", "4", "0.90"},
    {"Tea Light Set", FirstCategory, "6.20", "0", "25", "0.30"},
    {"Lavender Soap", SecondCategory, "4.80", "5", "12", "0.15"},
    {"Olive Soap", FirstCategory, "5.10", "0", "9", "0.15"},
};
inline const std::string MovedProduct = "Olive Soap";
inline const std::string UndoneProduct = "Pillar Candle";
inline const std::string GridEditedProduct = "Lavender Soap";
inline const std::string GridEditedPrice = "6.75";
// The first product's description, with its bold words, and its option list.
inline const std::string Described = "Beeswax Candle";
inline const std::string DescriptionStart = "A slow-burning candle, ";
inline const std::string BoldWords = "hand-poured";
inline const std::string DescriptionEnd = " in small batches.";
inline const std::string OptionList = "Scent";
inline const std::vector<std::string> OptionValues = {"Vanilla", "Cedar"};
// The first product's picture, below Road::File().
inline const std::string PictureFile = "beeswax.png";

// The store rules (the FTP server is the first of the profiles below): two tax rates typed in the rates dialog and a tax location that charges the
// second on products and the first on shipping. The store's own first location charges the first
// on products: a saved store keeps the rates that its locations charge on products.
inline const std::string TaxLocation = "Oregon";
inline const std::string FirstLocation = "International";
inline const std::vector<std::string> TaxRates = {"3.5000", "7.2500"};
// A weight-based shipping method with two ranges in the shop's weight unit, the second one open,
// and a price for each in the tax location.
inline const std::string ShippingMethod = "Ground Post";
inline const std::string FirstRangeBound = "1.500";
inline const std::vector<std::string> WeightRanges = {"0.000 - 1.500 lbs", " > 1.501 lbs"};
inline const std::vector<std::string> ShippingPrices = {"4.50", "9.75"};
// The shop settings: the shop's address, the back office of its inventory tracking, the theme, a
// static page and the 2Checkout account.
inline const std::string ShopUrl = "http://127.0.0.1/road-test/";
inline const std::string BackOfficeUser = "roadowner";
inline const std::string BackOfficePassword = "bk-Road-Office-82";
inline const std::string Theme = "Tessaly";
inline const std::string PageTitle = "Our Workshop";
inline const std::string PageText = "Every candle and soap is made by hand in our workshop.";
inline const std::string TwoCheckoutAccount = "1303908";
// A made-up secret: it must never show in the clear outside the dialog that takes it.
inline const std::string TwoCheckoutKey = "qx7-Road-Secret-4tW9";
// The shop owner's own server: a profile of the servers dialog per protocol (as the dialog names
// it), each publishing into a folder of its own below the server user's home.
struct ServerProfile
{
    std::string nickname;
    std::string protocol;
    std::string folder;     // as typed into the Server page
    std::string homeFolder; // where it lands, below the user's home
    int connections = 0;    // typed into a new profile; 0 keeps what the dialog proposes
};
inline const ServerProfile FtpProfile = {"Road FTP", "FTP", "road-ftp", "road-ftp"};
inline const ServerProfile FtpsProfile = {"Road FTPS", "FTPS over TLS (explicit encryption)", "road-ftps", "road-ftps"};
inline const ServerProfile SftpProfile = {"Road SFTP", "SFTP over SSH, standard port is 22", "~/road-sftp",
                                          "road-sftp"};
// The price changed before the second publication.
inline const std::string RepricedProduct = "Tea Light Set";
inline const std::string NewPrice = "7.40";
// The title typed over the first product in the grid just before the program is killed; only
// the auto-saved copy knows it.
inline const std::string AutoSavedTitle = "Candle Kept by the Clock";
} // namespace RoadStore

void FirstStart(Road &road);
void BuildCatalogue(Road &road);
void SetStoreRules(Road &road);
void SaveQuitAndReopen(Road &road);
void GenerateAndPreview(Road &road);
void PublishEveryWay(Road &road);
void PublishOnlyChanges(Road &road);
void PublishThroughABrokenLine(Road &road);
void SellThroughThePhpStore(Road &road);
void CsvRoundTrip(Road &road);
void AutoSaveSurvivesAKill(Road &road);
