#pragma once
// The site generator: turns the open project into a store on disk. A generation run writes the
// store's XML files ("shop.xml", "products.xml", "groups.xml", "pages.xml") into a temporary XML
// folder, places the pictures, keeps a copy of the project in an export, and removes the XML
// folder again. Everything runs on the interface thread, which waits while the pictures and the
// products' entries are made on all cores.
// It is made empty and not initialised by its accessor; the core initialises it at start-up.
#include "catalogue/ProductManager.h"
#include "foundation/BrowserEntry.h"
#include "foundation/ShopSettingsRecord.h"
#include "foundation/StringPair.h"
#include "foundation/StyleRecord.h"
#include "foundation/TipicalSingleton.h"
#include "foundation/TraceReturn.h"
#include "settings/ServerRecord.h"
#include "site/GenerationProgress.h"
#include "site/PhpDataFile.h"
#include "site/ProductPieces.h"
#include "site/StorePictures.h"
#include "site/TransformMemo.h"
#include "themes/HtmlGenerators.h"
#include "themes/HtmlPages.h"

#include <wx/string.h>

#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct CategoryRecord;
struct PageRecord;
struct ProductRecord;
class KryptoXmlNode;
class Publisher;
class XmlStreamWriter;
namespace ProjectXml {
class ElementStream;
}

class WebManager : public CTipicalSingleton<WebManager>
{
public:
    // What a run makes: a PHP store for the user's own server, one for the hosting service, or
    // static HTML pages (preview, HTML export, a catalogue published as HTML).
    enum GenerationMode { ServerStore = 0, HostedStore = 1, HtmlPages = 2 };

    // The folders of the last run.
    struct RunPaths
    {
        wxString files;      // the output folder: "shop_files", or the export folder
        wxString siteData;   // "vtdata"
        wxString images;     // "vtdata/images"
        wxString templates;  // "vtdata/template"
        wxString data;       // "vtdata/data"
        wxString dataPro;    // "vtdata/datapro"
        wxString dataHosted; // "vtdata/datahosted", made in hosting-service runs only
        wxString xml;        // "tempXML", removed after a successful run
    };

    ~WebManager();

    // Sets the flag (emptying the work folders of an earlier life first) and finds the browsers.
    int Init();
    // Empties the work folders of all shops (the folder holding them stays) and clears the flag.
    int Done();
    bool IsInitialized() const { return m_bInit; }
    wxString GetLastError() const { return m_sLastError; }

    // The generator's own copy of the shop settings, which every step of a run reads, and the
    // descriptor of their theme from the theme manager (empty when it cannot be read).
    int SetProject(const ShopSettingsRecord &project);
    // Replaces the theme that SetProject looked up.
    void SetStyle(const StyleRecord &style) { m_style = style; }
    const StyleRecord &GetStyle() const { return m_style; }
    // The mode of the next run, with the page extension that goes with it.
    void SetMode(GenerationMode mode);
    GenerationMode GetMode() const { return m_nMode; }

    // One run into the folder: the whole store (both ids -1) or one product. The export form
    // puts the output into a new folder named by GetExportFolder and keeps a copy of the project.
    // 0, -14998 before Init, or the failing step's code; a failed run keeps what it wrote.
    // The output folder is kept between runs: a file is written only when its bytes change, a
    // picture made again only when its source or box changed (PictureLedger, beside the output),
    // an HTML page transformed again only when its inputs changed (PageLedger, beside it too),
    // and a run that succeeds removes what it no longer makes.
    int SaveShop(const wxString &folder, int categoryId, int productId, bool exportRun);

    // Publishing and the inventory update (WebManagerPublish.cpp). Each shows the progress window
    // and hands the store to its publisher, then returns while the transfer runs: 0, or the
    // generation's failure code. Auto-save is stopped meanwhile and started again when the window
    // closes or the generation fails.
    int PublishServer();
    int PublishNimbrel();
    // Before the save of a publication to the own server: the server publisher connects to the
    // selected profile's server meanwhile. Nothing when the project's profile gives no credentials
    // without asking for them. CloseServerConnectionAhead: the publication ended before the transfer.
    void OpenServerConnectionAhead();
    void CloseServerConnectionAhead();
    // Hands the output folder to the server publisher with the selected server profile.
    int StartSynchronization(const wxString &outputFolder);
    // Fetches the sold units back from the published store; always 0.
    int SynchronizeStocks();
    // The progress window's close handlers during a transfer (user data: the generator).
    static void OnTransferWindowClose(int buttonId, bool *mayClose, void *generator);
    static void OnNimbrelTransferWindowClose(int buttonId, bool *mayClose, void *generator);
    // Starts the main window's auto-save timer again when auto-save is on.
    void RestartAutoSave();
    // Generates the store into a new export folder in the destination, with its synchronisation
    // list "sync.xml" (WebManagerExport.cpp). 0, or the failure code.
    int ExportShop(const wxString &destination);

    // The generation tests of products and categories.
    bool IsProductToGenerate(const ProductRecord &product);
    bool IsCategoryToGenerate(int categoryId, const CategoryRecord &category);

    // Folders (WebManagerPaths.cpp). The shop's work folder: <data>/Wareloom/<shop identifier>;
    // empty when the data folder cannot be made.
    wxString GetShopWorkFolder() const;
    int GeneratePaths(const wxString &folder, bool exportRun);
    // A new folder in the destination: the shop identifier with "-html" or "-server", then "(1)",
    // "(2)" ... while such a folder exists. Nothing is made.
    wxString GetExportFolder(const wxString &destination) const;
    // Empties the folder: files, hidden entries and sub folders; a symbolic link is removed, never
    // entered. The folder stays; failures are ignored.
    int EraseRecursiveDirectories(const wxString &folder);
    const RunPaths &GetPaths() const { return m_paths; }

    // The steps of a run; each writes into the folders of GeneratePaths.
    // The theme's templates into the template folder and its related files beside the pages.
    int SaveStyles();
    int SaveShopFile();
    int SaveProjectHrefs(KryptoXmlNode *shop);
    int SaveProducts(int categoryId, int productId);
    int SaveCategories();
    int SavePages();
    int SavePage(KryptoXmlNode *pages, const PageRecord &page, int pageId);
    // "project_files" with the saved project: export runs only, so that the project never lands
    // in a published web root.
    int SaveProjectFiles();
    // The product's pictures and what its "images" element shows; -14999 when the placeholder is
    // needed and the skin has none (nothing is shown then).
    int SaveImagesInformation(const ProductRecord &product, int categoryId, std::vector<StorePictures::Shown> &shown);
    // Hosting-service runs (WebManagerDataFile.cpp): the store's JSON export made from the run's
    // XML files, then turned into the store database "store/shop.dat", which replaces the old one.
    // 0; WL_NOT_INITIALISED; WL_FAILED with GetLastError when an XML file cannot be read or the
    // database fails (a failed database leaves the export as "datahosted/data.inc" and no
    // "shop.dat").
    int GenerateNimbrelDataFile();

    // The PHP store of the server modes, the last step of their runs: the data archive's scripts,
    // the store's data file and the page templates. 0, -14998 before Init, -14999 when a step
    // fails (GetServerMessage then says which).
    int GenerateServerFiles();
    int GenerateServerResourceFiles();
    // The payment gateways' scripts (ServerScripts.cpp).
    int GeneratePayPalFiles();
    int GeneratePayPalWPSFiles();
    int GenerateAuthNetFiles();
    int GenerateGoogleCOFiles();
    int Generate2CheckOutFiles();
    int GenerateWorldPayFiles();
    // The visitors' language, stock, transaction-log and web-server access files.
    int GenerateServerLangFiles();
    int GenerateServerStockFiles();
    int GenerateNimbrelStockFiles();
    int GenerateTransactionFile();
    int GenerateApacheSecurity();
    // "data.php" of an own-server store, from the run's XML files (ServerDataFile.cpp).
    int GenerateServerDataFile();
    // The PHP page templates and the scripts of the home and static pages (ServerTemplates.cpp).
    int GenerateServerTemplates();
    // Why the last server step failed (also traced); the last-error text stays the run's own.
    const wxString &GetServerMessage() const { return m_serverMessage; }
    // Which step ended the last GenerateServerFiles ("Failed when calling ...()").
    const wxString &GetServerStepFailure() const { return m_stepFailure; }
    // The data archive the server steps read: the program's own unless a test names another.
    void SetDataArchive(const wxString &path) { m_archive = path; }

    // HTML pages (WebManagerHtml.cpp). The generators of the run's theme; -14998, or -14999 with
    // the reason in the return trace.
    int PrepareHTMLGenerators(HtmlGeneratorSet &generators);
    // Every page of the store.
    int GenerateHTMLFullShopFiles();
    // One product's page: 0; 1 when the product is not fully defined (the user is told and
    // nothing is written); -14997 when the run's products hold no such product.
    int GenerateHTMLProductFile(int categoryId, int productId);

    // Browsers and preview (WebManagerPreview.cpp). The installed browsers, found once by Init.
    int InitBrowsers();
    int GetBrowsers(std::vector<BrowserEntry> &browsers) const;
    // Writes the store as HTML pages into the shop's work folder and opens the start page (either
    // id -1) or the product's page, in the browser at that position of the list or the default
    // one. 0, or the run's code; a page that was not written is never opened.
    int PreviewShop(int browser, int categoryId, int productId);

private:
    friend class CTipicalSingleton<WebManager>;
    WebManager() = default;

    // The steps of SaveShop after GeneratePaths, with the failure's code and return trace.
    TraceOutcome RunSteps(int categoryId, int productId);
    // The folders that GeneratePaths makes: a run leaves them even when empty.
    std::set<wxString> RunFolders() const;

    // What a run reads for every product, taken once: the store's product count, the published
    // positions and the decimal character of the HTML pages' weights.
    struct RunFacts
    {
        int totalProducts = 0;
        std::unordered_map<int, CProductManager::PublishPosition> positions;
        wxUniChar decimal = '.';
    };
    static int TotalProducts();
    static bool ProductPasses(const ProductRecord &product, int totalProducts);
    static bool CategoryPasses(int categoryId, const CategoryRecord &category, int totalProducts);

    // products.xml (ProductsFile.cpp).
    // What a product's entry takes from the catalogue and the pictures, looked up on the interface
    // thread: the entries are then written on several threads.
    struct ProductEntry
    {
        const ProductRecord *product = nullptr;
        int categoryId = -1;
        int parentId = -1;
        std::vector<StorePictures::Shown> pictures;
    };
    // The "product" elements of the products, in order, into the element open in xml, which writes
    // into bytes; with their places, digests and entries for the pages.
    // With keep, each product's element is taken as the last whole store's run wrote it when its
    // key (PieceKey) is unchanged, and the keys are noted for the next.
    void SaveProductEntries(const std::vector<std::pair<int, const ProductRecord *>> &products, const RunFacts &facts,
                            bool keep, XmlStreamWriter &xml, std::string &bytes);
    // What the product's element is written from, into in for its key.
    void PieceKey(const ProductEntry &entry, const RunFacts &facts, bool starred, bool first,
                  ProductPieces::Inputs &in) const;
    // The content of a "product" element, open in the stream, and of each of its sections: they
    // read only the entry, the facts and the run's settings, on any thread.
    void SaveProduct(const ProductEntry &entry, ProjectXml::ElementStream &out, const RunFacts &facts) const;
    void SaveProductInformation(const ProductRecord &product, int categoryId, ProjectXml::ElementStream &out,
                                const RunFacts &facts) const;
    void SaveProductPricing(const ProductRecord &product, ProjectXml::ElementStream &out) const;
    void SaveProductCharging(const ProductRecord &product, ProjectXml::ElementStream &out) const;
    void SaveProductExtraOptions(const ProductRecord &product, ProjectXml::ElementStream &out) const;
    void SaveInternalInformation(const ProductRecord &product, int categoryId, int parentId,
                                 ProjectXml::ElementStream &out) const;
    void SaveProductQuantity(const ProductRecord &product, ProjectXml::ElementStream &out) const;
    bool IsStarred(const ProductRecord &product, int categoryId, const RunFacts &facts) const;
    bool IsShownInCategory(const ProductRecord &product, const RunFacts &facts) const;

    // Publishing (WebManagerPublish.cpp).
    enum class Transfer { None, Server, Hosted };
    int RefreshProject();
    void RefusePublishing(const wxString &why);
    void StartGenerationProgress();
    void GenerationFailed();
    // The project's selected server profile for a publication of the output folder.
    static ServerRecord PublishProfile(const ShopSettingsRecord &project, const wxString &outputFolder);
    Publisher *TransferPublisher() const;
    void EndTransfer();

    // shop.xml (ShopFile.cpp).
    void WriteGateways(KryptoXmlNode *shop) const;
    void WriteLocations(KryptoXmlNode *shop) const;
    int WriteLogo(KryptoXmlNode *header);
    void WriteDisplayOptions(KryptoXmlNode *shop) const;
    void WriteExtraShippings(KryptoXmlNode *shop) const;
    void WriteStoreServices(KryptoXmlNode *shop) const;

    // Server store helpers (ServerScripts.cpp).
    struct ArchiveCopy
    {
        const char *entry;   // in the data archive
        wxString target;     // the file written
        const char *failure; // traced when the entry cannot be written
        bool hostedOnly = false;
    };
    wxString DataArchive() const;
    int CopyArchiveEntries(const std::vector<ArchiveCopy> &copies, const wxString &progress);
    // Keeps the message of a failed step and answers -14999; ServerTrace gives what to trace.
    int ServerFailure(const wxString &message);
    wxString ServerTrace(int result) const;
    void ServerProgress(const wxString &text);
    // One transformation of a server step; the processor's message when it fails.
    int TransformServerFile(const wxString &stylesheet, const wxString &source, const wxString &output,
                            const std::vector<StringPair> &parameters);
    // TransformServerFile, then the version line on top.
    int WriteServerTemplate(const wxString &stylesheet, const wxString &source, const wxString &output,
                            const std::vector<StringPair> &parameters);

    ShopSettingsRecord m_project;
    StyleRecord m_style;
    std::vector<BrowserEntry> m_browsers;
    bool m_bInit = false;
    wxString m_sLastError;
    GenerationMode m_nMode = ServerStore;
    bool m_bExportRun = false;
    RunPaths m_paths;
    StorePictures m_pictures;
    // The products that the run wrote into products.xml, for its pages.
    std::vector<HtmlPagesProduct> m_writtenProducts;
    // The run's products.xml and each product's place in it, for data.php; the texts data.php
    // gave the products of the last run, by their bytes' digests.
    std::string m_productsXml;
    PhpDataFile::Products m_productPlaces;
    // The last whole store's elements of products.xml, and this run's keys of them.
    ProductPieces m_pieces;
    std::vector<std::string> m_pieceKeys;
    PhpDataFile::ProductTexts m_productTexts;
    GenerationProgress m_progress;
    // What each page template of a server store was last made from.
    TransformMemo m_templates;
    wxString m_archive;
    wxString m_serverMessage;
    wxString m_stepFailure;
    // The transfer under way: its publisher, the profile of the last publication to the own server,
    // whether stock counts follow a successful end, whether the end records the script addresses,
    // and whether the shop was saved when it began.
    Transfer m_transfer = Transfer::None;
    ServerRecord m_server;
    bool m_bUpdateStocks = false;
    bool m_bRecordScripts = false;
    bool m_bSavedAtStart = false;
};
