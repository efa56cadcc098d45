#pragma once
// The store as a project: the current shop settings, a copy as last saved, the project file
// "<name>.wlm" and beside it the folder "<name>_files" with the catalogue files. It makes new
// projects, loads and converts them, tells whether there is unsaved work, and hands the whole
// settings record to the shop settings dialog. Interface thread only.
//
// Unsaved work: a project is modified when its settings or undo history differ from the snapshot
// taken at the last new, load or save, or when the project change counter (bumped by every
// mutating manager operation, and by SetProject when a field the file keeps differs) has moved
// since. Operations added here that change the live settings must bump the counter too.
#include "core/CsvRecord.h"
#include "foundation/ShopSettingsRecord.h"
#include "foundation/StringPair.h"
#include "foundation/TipicalSingleton.h"
#include "settings/NimbrelSiteRecord.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct ProductRecord;
struct ImageRecord;
class CCSVHelper;
class ReplacingFile;
class KryptoXmlDoc;
class KryptoXmlNode;
class XmlReadNode;
namespace ProjectXml {
class ElementStream;
}
class ProjectSaveBatch;
class wxDateTime;
class ServerRecord;
class StoredFileResolver;
class wxImage;

class ProjectManager : public CTipicalSingleton<ProjectManager>
{
public:
    using LocationDefinitions = std::map<wxString, std::vector<wxString>>;

    ~ProjectManager();

    // Sets the flag, takes default settings and reads the predefined location lists; -14999 with
    // GetLastError when the "locations" folder is missing (the flag stays set).
    int Init();
    bool IsInitialized() const { return m_bInitialized; }
    wxString GetLastError() const { return m_sLastError; }

    // The folder holding "locations" (the program's folder unless tests point elsewhere), with a
    // trailing separator.
    void SetDataFolder(const wxString &folder) { m_dataFolder = folder; }

    // The start-up project: the file named on the command line (commandLine[0] is the program) when
    // it exists, else the last project when "ProLoadLastShopEnabled" is on, else a new store. A
    // project file that exists but cannot be opened gives a warning for the user, kept for
    // TakeStartupWarning: the start-up shows it once the main window shows, not over its splash.
    int LoadOrNewManagement(const wxArrayString &commandLine);
    // The start-up's warning, once; empty when there is none.
    wxString TakeStartupWarning() { return std::exchange(m_startupWarning, wxString()); }
    // For a message about a project that cannot be opened: where its auto-saved copy is, or that
    // there is none beside it.
    static wxString AutoSavedCopyHint(const wxString &projectFile);
    // Empties the managers and the window and takes default settings with the default theme; with
    // createShop, names the store "New Shop" and makes the built-in pages. -14999 with
    // GetLastError naming the step that failed.
    int NewProject(bool createShop);

    // Opens a project: a new store without pages, then the project folder and file over it. The
    // window is titled with the shop name; undo registration is on again and nothing counts as
    // unsaved. A project file that is a symbolic link stands for the file it points to, whose
    // folder holds "<name>_files". Nothing on disk is made or changed, but for finishing a save
    // that a kill cut short (unless another program is saving the project now). A failure leaves what was
    // read and registration off (-14999, GetLastError naming the file that could not be read and
    // why; the caller starts a new project).
    int LoadProject(const wxString &path);
    // Adapts a project just loaded, or the catalogue after the program options change.
    int ConvertProject();

    // Unsaved work since the last new, load or save.
    bool IsProjectModified();
    // The whole settings record, in and out; -14998 when not initialised.
    int SetProject(const ShopSettingsRecord &record);
    int GetProject(ShopSettingsRecord &record) const;
    // The project file last loaded or saved; empty for a store never saved.
    wxString GetProjectFilePath() const { return m_projectFilePath; }

    // Settings queries and publishing state; they neither test the flag nor trace.
    // The symbol shown with prices: the user's own when chosen, else the currency's.
    int GetCurrencySymbol(wxString &symbol) const;
    // Whether the theme slot finds the project's theme.
    bool IsProjectStyleValid() const;
    // The store's public address, its stock script and its transaction log: on an own server from
    // the shop URL, on the hosting service from the store's site (empty without one).
    wxString GetShopUrl() const;
    wxString GetStockLogUrl() const;
    wxString GetTransactionLogUrl() const;
    // Whether the stock script was last published to this server; when not (and stocks are on),
    // the stock key is renewed for the script about to be published.
    bool CheckStockLogUrl(ServerRecord server);
    bool IsStockLogAt(const wxString &address) const;
    // After publishing to a server: records its address (never credentials) for the scripts.
    void StorePublishedScriptUrls(ServerRecord server, bool transactionLogPublished);
    wxString GetLastTransactionLogUrl() const { return m_current.lasturltransactions; }
    wxString GetStocksHint() const { return m_current.stockshint; }
    bool GetPublishServer(int &serverId, wxString &serverPath) const;
    bool PublishesToNimbrel() const { return m_current.is_nimbrel; }
    // 1: the hosting service's site; 2: an own server; 0: nowhere usable.
    int GetPublishDestination() const;
    // A new stock key: 128 random bits in hex, never derived from anything the store shows.
    static wxString NewStockKey();
    // Reads a weight typed or stored as text into the product: "." or the interface's decimal
    // character marks the decimals; without one, the digits it was stored with (storedDigits 0
    // or more) are kept, and a weight stored before weights had decimals (-1) is taken as
    // hundredths of the unit.
    static int SetWeightFromText(const wxString &text, ProductRecord &product, int storedDigits, int unit);

    // The project file: every setting, and the logo copied as "logo.<ext>" into imagesFolder (an
    // auto-save names it where it is). Payment credentials and the server password are sealed for
    // this user. -14999 when anything cannot be written; the old file is then unchanged.
    int SaveProjectFile(const wxString &path, const wxString &imagesFolder, bool autoSave);
    // Reads a project file over the current settings; -14999 when it is not a project file.
    int LoadProjectFile(const wxString &path);

    // The catalogue on disk: "<name>_files" beside the project file holds "categories.xml",
    // "products.xml" and the pictures in "images". Paths stored in the files are relative to the
    // folder holding the project folder and use a backslash; an auto-save keeps pictures where they are
    // and names them absolutely. Pictures that could not be read, copied or scaled keep their old
    // path in the records; the save that met them lists them in GetPictureProblems. Ids and counters
    // read from the files lie from 0 to kLargestCatalogueId (a parent id may be -1, a counter one
    // more); a file holding another value is refused, GetLastError naming it.
    //
    // The project folder and its "images" folder for a project file, made (0755 less the umask)
    // when missing; -14999 when one cannot be made.
    int GeneratePaths(const wxString &projectFile, wxString &projectFolder, wxString &imagesFolder);
    // Deletes the files directly in the folder; sub-folders stay.
    int EraseDirectoryFiles(const wxString &folder);
    // The category tree into "categories.xml" at path, pictures into the "images" folder beside it.
    int SaveCategories(const wxString &path, bool keepImagePaths);
    // Reads the categories into the window and the manager, then the products beside them.
    // Products whose SKU was taken get a new one, listed in one warning to the user. -14999, with
    // GetLastError naming the file, when either file cannot be read whole (a products file that
    // is missing, cut short, not UTF-8, nested too deep or no regular file included); what was
    // read stays loaded.
    int LoadCategories(const wxString &path);
    // Every product but the placeholders into "products.xml" in the project folder.
    int SaveProducts(const wxString &projectFolder, bool keepImagePaths);
    // Reads every product into the manager and, once the manager took it, the window. -14999,
    // with GetLastError naming the file, for a file that cannot be read or a product the
    // catalogue cannot hold (no id, an id used twice, a category that does not exist): none is
    // ever left out in silence.
    int LoadProducts(const wxString &path, bool noProductCounts);
    // The defaults of a product just read: title placeholder, short-set flag, committed copies of
    // the edited fields, and an SKU made from the id when it has none.
    int AdjustLoadedProduct(ProductRecord &record);
    // Puts a picture at its target in the images folder (the target's extension may change). With
    // a pending list the bytes go to a unique temporary file there, renamed over the target by
    // the caller once every slot is read; without one they replace the target at once. Nothing is
    // done when source and target are one file. -14999 when the picture is not valid or its file
    // cannot be made.
    struct PendingPicture
    {
        std::unique_ptr<ReplacingFile> file;
        wxString target;
    };
    int SaveBitmap(const wxString &source, const wxImage &picture, wxString &target,
                   std::vector<PendingPicture> &pending);
    int SaveBitmap(const wxImage &picture, const wxString &source, wxString &target);
    // The pictures that SaveProducts and SaveCategories could not store since the last call.
    wxArrayString TakePictureProblems();
    // The highest ids met by the last catalogue load.
    int GetMaxLoadedCategoryId() const { return m_maxLoadedCategoryId; }
    int GetMaxLoadedProductId() const { return m_maxLoadedProductId; }

    // The catalogue's counters, the item list's scroll position and the selections, as the
    // project file keeps them; a missing key reads as its default here.
    struct CatalogueCounters
    {
        int productFreeId = 0;
        int categoryFreeId = 0;
        int productFreeSku = 0;
        int scrollPosition = -1;
    };
    void WriteCatalogueCounters(KryptoXmlNode *shop);
    // After a load: the id counters never below the highest loaded id + 1, the SKU counter and
    // the scroll position (the load refreshes the properties tab once everything is read).
    void ApplyCatalogueCounters(const CatalogueCounters &read);

    // Whole saves. SaveProject writes the project file and its folder, pictures included, all or
    // nothing: on a failure (-14999, GetLastError telling what failed) the previous project is
    // unchanged and still counts as it did. On success the project is the file at path and counts
    // as saved, and the staging files that earlier saves killed midway left in the folders written
    // are removed. A path that is a symbolic link stays one: the file it points to is replaced,
    // and the project folder is the one beside that file. AutoSaveProject writes a
    // copy into "AutoSave_<shop name>" beside the project file (or in the program's data folder
    // for a store never saved), with the pictures named where they are; it changes neither the
    // project's file nor whether it counts as saved, and writes nothing when nothing changed since
    // its last run.
    int SaveProject(const wxString &path);
    int AutoSaveProject();
    // Whether the project file was replaced or rewritten on disk (by another program) since this
    // program last read or wrote it; false for a store never saved and for a file gone since.
    bool ProjectFileChangedOnDisk() const;

    // The project folder's other files. "pages.xml": the pages in menu order; loading fails when
    // the shop home, categories page or cart is missing (the pages read stay). "stocks.xml": both
    // stock counts of every product. "reports.xml": the grid's field sets and the one chosen last.
    int SavePages(const wxString &path);
    int LoadPages(const wxString &path);
    int SaveStocks(const wxString &path);
    int LoadStocks(const wxString &path);
    int SaveReports(const wxString &path);
    int LoadReports(const wxString &path);
    // The stocks file's "datesync": year, month counted from 0, day, hour, minute and millisecond
    // of the local time, joined without separators.
    static wxString StockSyncDate(const wxDateTime &moment);

    // Predefined location lists (definition name -> location names), read once by Init from the
    // text files of "locations". LoadLocationsFromFolder: -14999 when the folder is missing.
    int LoadLocationsFromFolder();
    int LoadLocationFile(const wxString &path);
    LocationDefinitions GetAvailableLocations() const { return m_locationDefinitions; }

    // Taxes of the live project, by location and tax category. Rates are FixedDecimal values with
    // 4 digits; equal means equal value and digits. The tables always hold, for every location,
    // a tax value for every category and a tax on shipping; the rate list ends with exactly one
    // zero rate, which the editors never show. The operations below test the flag (-14998) and
    // leave products alone; none takes an undo step.
    std::map<wxString, std::map<wxString, FixedDecimal>> GetTaxValues() const { return m_current.taxvalues; }
    std::vector<wxString> GetTaxCategories() const { return m_current.taxcategories; }
    std::vector<FixedDecimal> GetTaxRates() const { return m_current.taxrates; }
    std::map<wxString, FixedDecimal> GetShippingTaxValues() const { return m_current.shippingtax; }
    std::vector<wxString> GetLocations() const { return m_current.taxlocations; }
    wxString GetDefaultCategoryName() const { return m_current.defaulttaxcategory; }
    // -14999 for a location or a category of the location that is not there; nothing is added.
    int SetTaxValue(const wxString &location, const wxString &category, const FixedDecimal &value);
    int GetTaxValue(const wxString &location, const wxString &category, FixedDecimal &value) const;
    int SetShippingTaxValue(const wxString &location, const FixedDecimal &value);
    int GetShippingTaxValue(const wxString &location, FixedDecimal &value) const;
    // Appends a location, every category and shipping at the zero rate; existing entries stay.
    int AddLocation(const wxString &location);
    // Puts the rate last before the zero rate; kRateListed when an equal rate is listed.
    static constexpr int kRateListed = -14978;
    int AddTaxRate(const FixedDecimal &rate);
    int ExistTaxCategory(const wxString &category, bool &exists) const;
    // The Location Manager's list in its order: kept locations keep their taxes and weight
    // prices, new ones start at zero, the others vanish.
    int UpdateLocations(const std::vector<wxString> &locations);
    // The categories dialog's names (without "None") in row order; the i-th name takes the values
    // of the i-th current category, a name past them starts at the zero rate; "None" stays last.
    int UpdateTaxCategory(const std::vector<wxString> &categories);
    int SetDefaultCategoryName(const wxString &category);
    // The "Tax Rates" rows (without the zero rate): every tax value and tax on shipping equal to
    // the i-th current rate takes the i-th new one.
    int UpdateTaxRates(const std::vector<FixedDecimal> &rates);
    // -14996 when the category, or the rate, is not listed; the tables are cleaned of it first.
    // Values at a removed rate fall to the zero rate. The zero rate itself is never removed.
    int RemoveTaxCategory(const wxString &category);
    int RemoveTaxRate(const FixedDecimal &rate);

    // Weight-based shipping of the live project: per method its upper weight limits (-1 for no
    // limit) and per location one price (2 digits) for each range. Methods and locations are
    // found by exact name; -14996 names the table that lacks the method, the location or the
    // range. The operations test the flag (-14998); none takes an undo step.
    using WeightPrices = ShopSettingsRecord::WeightPrices;
    using WeightRanges = ShopSettingsRecord::WeightRanges;
    int GetWeightShippingData(WeightPrices &prices, WeightRanges &ranges) const;
    int SetWeightShippingData(const WeightPrices &prices, const WeightRanges &ranges);
    // The default ranges and five zero prices for every location; an existing method is reset.
    int SetNewMethod(const wxString &method);
    int DeleteWeightMethod(const wxString &method);
    // The methods that have prices.
    int GetNumberOfMethods(int &count) const;
    // New limits; the prices of each location follow by position, cut or padded with zeros.
    int SetRangeForMethod(const wxString &method, const std::vector<FixedDecimal> &ranges);
    int GetRangeForMethod(const wxString &method, std::vector<FixedDecimal> &ranges) const;
    int GetPricesForMethod(const wxString &method, std::map<wxString, std::vector<FixedDecimal>> &prices) const;
    int SetPriceForWeightMethod(const wxString &method, const wxString &location, int range, const FixedDecimal &price);
    int GetPriceForWeightMethod(const wxString &method, const wxString &location, int range,
                                FixedDecimal &price) const;

    // Brings a project saved by an older version up to date once it is loaded: pages, footer,
    // taxes, catalogue fields, display options, theme folder, hosting and currency settings, each
    // step chosen by the version in the project file. LoadProject runs it before its snapshot, so
    // the converted project counts as not modified.
    int BackwardsProjectConsistency();

    // Products in and out as CSV files of the 38 product columns, in UTF-8 (a file that is not
    // valid UTF-8 reads byte by byte, a byte-order mark is dropped). separator: ',', ';' or '|';
    // lineEnd: 1 CR LF, 2 LF. An import applies every line or none: on -14999 GetCSVError lists
    // what is wrong and the catalogue, the undo history and its registration are as they were. A
    // successful import cannot be undone, nor can the steps before it.
    int ImportFromCSV(const wxString &path, char separator, int lineEnd);
    // The products of every category in display order, placeholders included, by the columns of a
    // field set (an empty name: "All"), every field enclosed. An existing file is replaced only by
    // a complete export.
    int ExportToCSV(const wxString &path, const wxString &separator, const wxString &lineEnd,
                    const wxString &fieldSet);
    // The entries (heading, reason) of the last import or export.
    int GetCSVError(std::vector<StringPair> &errors) const;
    // Most products the store may hold after an import, placeholders counted.
    void SetCsvProductLimit(int limit) { m_csvProductLimit = limit; }

private:
    friend class CTipicalSingleton<ProjectManager>;
    ProjectManager();

    // Keeps the error as the last error text and answers -14999.
    int Fail(const wxString &error);
    // The hosting-service site that the store uses; false when the account has none with its id.
    bool FindStoreSite(NimbrelSiteRecord &site) const;
    // Sets a setting the program changes by itself, counting it as unsaved work when it differs.
    static void SetChanged(wxString &member, const wxString &value);
    // Remembers the settings, the undo descriptions and the change counter as saved.
    void TakeSnapshot();
    void SetFrameTitle(bool withShopName);

    // Where the writers put their files: into the running save's batch, or each replaced at once.
    // WriteDocument's last file is moved in after all others.
    bool WriteDocument(const KryptoXmlDoc &doc, const wxString &path, bool last = false);
    bool WriteFile(const wxString &path, const void *data, size_t size);
    // A file written in pieces the same ways, so that a large file is never held whole: Open,
    // Append (which empties the bytes) as often as needed, then Close, also after a failure; an
    // incomplete file is never put in place.
    bool OpenPieces(const wxString &path);
    bool AppendPieces(std::string &bytes);
    bool ClosePieces(bool complete);
    // Runs the action once the running save is in place (at once without one).
    void AfterSave(std::function<void()> action);
    // The six writers of a save into a batch; on failure, what failed.
    struct SaveTargets
    {
        wxString projectFile, imagesFolder, projectFolder;
        bool autoSave;
    };
    bool WriteProject(ProjectSaveBatch &batch, const SaveTargets &targets, wxString &failedStep);
    // Makes the moves of a save of the project file that a kill cut short, under the caller's lock;
    // false with a phrase telling why they cannot be made.
    static bool FinishCutSave(const wxString &projectFile, wxString &failure);
    // The project file as last read or written: device, inode, size and change time.
    using FileStamp = std::array<long long, 5>;
    static FileStamp StampOf(const wxString &path);
    FileStamp m_fileStamp{};
    wxString m_startupWarning;
    // After a load whose pages file could not be read: the built-in pages, with a warning for
    // projects of versions that had the file, the reason on a line of its own when there is one.
    void RestoreBuiltInPages(const wxString &pagesPath, const wxString &reason);

    // Section writers and readers of a "product" element; SaveProduct writes every section, each
    // inside the element of its name.
    void SaveProduct(const ProductRecord &record, int productId, int categoryId, const wxString &projectFolder,
                     bool keepImagePaths, ProjectXml::ElementStream &out);
    void SaveProductInformation(ProjectXml::ElementStream &out, const ProductRecord &record);
    void SaveProductPricing(ProjectXml::ElementStream &out, const ProductRecord &record);
    void SaveProductCharging(ProjectXml::ElementStream &out, const ProductRecord &record);
    void SaveProductExtraOptions(ProjectXml::ElementStream &out, const ProductRecord &record);
    void SaveProductQuantity(ProjectXml::ElementStream &out, const ProductRecord &record);
    void SaveInternalInformation(ProjectXml::ElementStream &out, const ProductRecord &record, int productId,
                                 int categoryId);
    void SaveImagesInformation(ProjectXml::ElementStream &out, const ProductRecord &record, int productId, int categoryId,
                               const wxString &projectFolder, bool keepImagePaths);
    void LoadProductInformation(const XmlReadNode *section, ProductRecord &record);
    void LoadProductPricing(const XmlReadNode *section, ProductRecord &record);
    void LoadProductCharging(const XmlReadNode *section, ProductRecord &record);
    void LoadProductExtraOptions(const XmlReadNode *section, ProductRecord &record);
    void LoadProductQuantity(const XmlReadNode *section, ProductRecord &record);
    // failure: as for ProjectXml::AsId.
    void LoadInternalInformation(const XmlReadNode *section, ProductRecord &record, int &productId,
                                 int &categoryId, wxString &failure);
    // base: the folder that holds the project folder; paths must stay inside projectFolder. One
    // resolver serves a whole file's products.
    void LoadImagesInformation(const XmlReadNode *section, ProductRecord &record, const wxString &base,
                               const wxString &projectFolder, StoredFileResolver &files);
    // Progress of a catalogue save or load: the text on the splash screen or in the progress
    // window and a repaint, at most every intervalMs; the gauge still advances by every step.
    void StartCatalogueProgress();
    // True when the progress window was brought up to date now (a few times a second at most).
    bool ShowCatalogueProgress(const wxString &text, bool onSplash, long long intervalMs = 250);
    // The same with a text made only when it is shown: a step costs no text of its own.
    bool ShowCatalogueProgress(const std::function<wxString()> &text, bool onSplash, long long intervalMs = 250);
    // A step of a CSV import: the progress shown at most every 100 ms (at once with now) and,
    // when it was, whether the user cancelled (an entry in m_csvErrors then says so).
    bool ImportProgressCancelled(const wxString &text, bool now = false);
    bool ImportProgressCancelled(const std::function<wxString()> &text, bool now = false);
    void FinishCatalogueProgress();

    // The steps of a CSV import; each answers 0 or -14999 with its entries in m_csvErrors.
    int InitImportInfo(CCSVHelper &csv, const wxString &path, char separator, int lineEnd);
    int ManageHeader(CCSVHelper &csv);
    int ParseHeader(CCSVHelper &csv, std::vector<wxString> &fields);
    int LoadRegisters(CCSVHelper &csv);
    int CheckRegisters(CCSVHelper &csv);
    // One record, m_csvRows[index]; field: room for the text of one field, kept from record to
    // record.
    int CheckAndShareRegisters(CCSVHelper &csv, size_t index, wxString &field);
    int VerifyRegistersSKU(bool &ok, wxString &reason);
    int VerifyEmptyProducts(bool &ok, wxString &reason);
    int VerifyRegistersLimits(bool &ok, wxString &reason);
    int VerifySubcategories(bool &ok, wxString &reason);
    int VerifyImage(const wxString &text, bool &ok, wxString &reason);
    int ImportValidRegisters(CCSVHelper &csv);
    int AdjustValues(ProductRecord &product, bool isNew);
    int SetOptions(ProductRecord &product, int slot, const wxString &text);
    int ImportImage(const wxString &text, ImageRecord &image);
    // A picture cell as a path: a relative one against the CSV file's folder.
    wxString CsvPicturePath(const wxString &text) const;

    ProjectSaveBatch *m_batch = nullptr;
    std::unique_ptr<ReplacingFile> m_pieces; // a file written in pieces without a batch
    // What the last auto-save wrote: the change counter then, and where.
    unsigned long long m_autoSavedChanges = 0;
    wxString m_autoSavedFolder;
    ShopSettingsRecord m_current;
    ShopSettingsRecord m_saved;
    std::vector<wxString> m_savedUndo;
    unsigned long long m_savedChanges = 0;
    wxString m_projectFilePath;
    LocationDefinitions m_locationDefinitions;
    wxString m_dataFolder;
    wxString m_sLastError;
    wxArrayString m_pictureProblems;
    wxArrayString m_skuWarnings;
    int m_maxLoadedCategoryId = 0;
    int m_maxLoadedProductId = 0;
    long long m_lastProgressAt = 0;
    int m_pendingSteps = 0;
    // The CSV import's state, reset by each import: the header's column codes, the positions of
    // "sku", "category" and "parentcategory" (-1 when absent), the records read (a deque: a record
    // holds texts, which this toolkit copies rather than moves), the places of those that passed,
    // the count of those that failed, and the entries of the last import or export.
    std::vector<int> m_csvHeader;
    std::vector<size_t> m_csvLongestHeld; // by column: the longest value the store held before the import
    int m_csvSkuColumn = -1;
    int m_csvCategoryColumn = -1;
    int m_csvParentColumn = -1;
    std::deque<CsvRecord> m_csvRows;
    std::vector<size_t> m_csvValidRows;
    size_t m_csvWrongRows = 0;
    std::vector<StringPair> m_csvErrors;
    wxString m_csvFolder;
    bool m_csvUtf8 = true;
    int m_csvProductLimit = 3000;
    bool m_bInitialized = false;
};
