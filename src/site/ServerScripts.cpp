// The fixed files of a server store: each step copies its entries of the data archive into the
// run's folders and reports one progress step. The payment gateways' scripts, the visitors'
// language, the stock and transaction-log scripts and the web server's access rules.
#include "site/WebManager.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "foundation/DataArchive.h"
#include "foundation/LanguageManager.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "foundation/ZipExtractor.h"

#include <wx/filename.h>

// Copies the fixed files of a server store out of the data archive, one group per step, into the
// folders named in m_paths. Most steps hand a list of entries to CopyArchiveEntries, which leaves
// out the hosted-only ones outside that mode and stops at the first entry that fails. The
// failure's text goes through ServerFailure into m_serverMessage, and ServerTrace later picks it
// up for the trace of the step's return. The archive is the one set in m_archive or, when that is
// empty, the one GetDataArchivePath finds.
wxString WebManager::DataArchive() const
{
    return m_archive.empty() ? GetDataArchivePath() : m_archive;
}

// Stores the text and hands back WL_FAILED in one expression, so a caller can fail and explain
// itself in a single return. Nothing here clears the text on success, so m_serverMessage describes
// the current step only after a failed result.
int WebManager::ServerFailure(const wxString &message)
{
    m_serverMessage = message;
    return WL_FAILED;
}

// Gives an empty text for WL_OK, because m_serverMessage may still hold the failure of an earlier
// call.
wxString WebManager::ServerTrace(int result) const
{
    return result == WL_OK ? wxString() : m_serverMessage;
}

// Flushes m_progress first and then steps the gauge of the main window. Without a main window the
// flush still happens and the text is dropped.
void WebManager::ServerProgress(const wxString &text)
{
    m_progress.Flush();
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->StepGauge(text);
}

// Works through the list in order and returns at the first failure, so the files copied before it
// stay in place. Progress is reported once, after the last copy, and an empty list counts as
// success.
int WebManager::CopyArchiveEntries(const std::vector<ArchiveCopy> &copies, const wxString &progress)
{
    const wxString archive = DataArchive();
    for (const ArchiveCopy &copy : copies) {
        // Entries whose last field is true belong to the hosted store; in the other modes they are
        // passed over without counting as a failure.
        if (copy.hostedOnly && m_nMode != HostedStore)
            continue;
        if (DecompressFileZippedToFile(archive, copy.entry, copy.target) != WL_OK)
            return ServerFailure(copy.failure);
    }
    // An empty text means the caller still has work to do and reports the step itself, as
    // GenerateTransactionFile does.
    if (!progress.empty())
        ServerProgress(progress);
    return WL_OK;
}

namespace {
// Joins with one slash and checks nothing, so the folder must come without a trailing slash. The
// name may hold a subfolder, as "store/.htaccess" does.
wxString In(const wxString &folder, const wxString &name)
{
    return folder + "/" + name;
}
}

// The servicepp.php entry is also in the list of GeneratePayPalWPSFiles, so the store gets it when
// either PayPal method is enabled. With both enabled the same entry is written twice to the same
// place.
int WebManager::GeneratePayPalFiles()
{
    WL_TRACE_ENTRY();
    const wxString &root = m_paths.files;
    const int result = CopyArchiveEntries(
        {{"root/checkoutpp.php", In(root, "checkoutpp.php"), "WebManager::GenerateServerFiles -> Failed decompressing checkoutpp.php"},
         {"root/servicepp.php", In(root, "servicepp.php"), "WebManager::GenerateServerFiles -> Failed decompressing servicepp.php"}},
        "Generating PayPal Express Checkout scripts.");
    WL_RETURN(result, ServerTrace(result));
}

int WebManager::GeneratePayPalWPSFiles()
{
    WL_TRACE_ENTRY();
    const RunPaths &p = m_paths;
    // The two resultppwps.inc.php rows are different archive entries with different target
    // folders. An own-server store gets the first four files; a hosted store gets all five.
    const int result = CopyArchiveEntries(
        {{"root/checkoutpps.php", In(p.files, "checkoutpps.php"), "WebManager::GeneratePayPalWPSFiles -> Failed decompressing checkoutpps.php"},
         {"root/servicepp.php", In(p.files, "servicepp.php"), "WebManager::GenerateServerFiles -> Failed decompressing servicepp.php"},
         {"data/goppwps.inc.php", In(p.data, "goppwps.inc.php"), "WebManager::GeneratePayPalWPSFiles -> Failed decompressing goppwps.inc.php"},
         {"data/resultppwps.inc.php", In(p.data, "resultppwps.inc.php"), "Failed decompressing resultppwps.inc.php"},
         {"datahosted/resultppwps.inc.php", In(p.dataHosted, "resultppwps.inc.php"), "Failed decompressing resultppwps.inc.php", true}},
        "Generating PayPal World Pay Standards scripts.");
    WL_RETURN(result, ServerTrace(result));
}

// GenerateServerFiles runs this step whatever authorizeenable says, so the scripts are present
// even when the gateway is off; the "enable" flag in shop.xml carries the setting.
int WebManager::GenerateAuthNetFiles()
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::GenerateAuthNetFiles -> The Object is not initialized");
    const RunPaths &p = m_paths;
    // Shared by the data and the datahosted copy, so the message alone does not tell which of the
    // two entries failed.
    const char *const resultFailure = "WebManager::GenerateServerFiles -> Failed decompressing resultauthnet.inc.php";
    const int result = CopyArchiveEntries(
        {{"root/checkoutans.php", In(p.files, "checkoutans.php"), "WebManager::GenerateServerFiles -> Failed decompressing checkoutans.php"},
         {"root/relayauthnet.php", In(p.files, "relayauthnet.php"), "WebManager::GenerateAuthNetFiles -> Failed decompressing relayauthnet.php"},
         {"data/goauthnet.inc.php", In(p.data, "goauthnet.inc.php"), "WebManager::GenerateAuthNetFiles -> Failed decompressing goauthnet.inc.php"},
         {"data/resultauthnet.inc.php", In(p.data, "resultauthnet.inc.php"), resultFailure},
         {"datahosted/resultauthnet.inc.php", In(p.dataHosted, "resultauthnet.inc.php"), resultFailure, true}},
        "Generating Authorize.Net scripts.");
    WL_RETURN(result, ServerTrace(result));
}

// The result script exists once per folder: data and datapro in every mode, datahosted for the
// hosted store only. A change to a target folder has to keep each entry paired with its own
// folder.
int WebManager::GenerateGoogleCOFiles()
{
    WL_TRACE_ENTRY();
    const RunPaths &p = m_paths;
    const char *const resultFailure = "WebManager::GenerateServerFiles -> Failed decompressing resultgc.inc.php";
    const int result = CopyArchiveEntries(
        {{"root/checkoutgc.php", In(p.files, "checkoutgc.php"), "WebManager::GenerateServerFiles -> Failed decompressing checkoutgc.php"},
         {"root/servicegc.php", In(p.files, "servicegc.php"), "WebManager::GenerateServerFiles -> Failed decompressing servicegc.php"},
         {"root/relaygc.php", In(p.files, "relaygc.php"), "WebManager::GenerateServerFiles -> Failed decompressing relaygc.php"},
         {"data/resultgc.inc.php", In(p.data, "resultgc.inc.php"), resultFailure},
         {"datapro/resultgc.inc.php", In(p.dataPro, "resultgc.inc.php"), resultFailure},
         {"datahosted/resultgc.inc.php", In(p.dataHosted, "resultgc.inc.php"), resultFailure, true}},
        "Generating Google Checkout scripts.");
    WL_RETURN(result, ServerTrace(result));
}

// The go and result scripts go to the datapro folder here, whereas the Authorize.Net step puts its
// own into data.
int WebManager::Generate2CheckOutFiles()
{
    WL_TRACE_ENTRY();
    const RunPaths &p = m_paths;
    const int result = CopyArchiveEntries(
        {{"root/checkout2co.php", In(p.files, "checkout2co.php"), "Failed decompressing checkout2co.php"},
         {"root/relay2co.php", In(p.files, "relay2co.php"), "Failed decompressing relay2co.php"},
         {"root/service2co.php", In(p.files, "service2co.php"), "Failed decompressing service2co.php"},
         {"datapro/go2co.inc.php", In(p.dataPro, "go2co.inc.php"), "Failed decompressing go2co.inc.php"},
         {"datapro/result2co.inc.php", In(p.dataPro, "result2co.inc.php"), "Failed decompressing result2co.inc.php"},
         {"datahosted/result2co.inc.php", In(p.dataHosted, "result2co.inc.php"), "Failed decompressing result2co.inc.php", true}},
        "Generating 2CheckOut scripts.");
    WL_RETURN(result, ServerTrace(result));
}

// Follows the same folder split as the 2CheckOut step: three root scripts, two in datapro and one
// more in datahosted for the hosted store.
int WebManager::GenerateWorldPayFiles()
{
    WL_TRACE_ENTRY();
    const RunPaths &p = m_paths;
    const int result = CopyArchiveEntries(
        {{"root/checkoutwpay.php", In(p.files, "checkoutwpay.php"), "Failed decompressing checkoutwpay.php"},
         {"root/relaywpay.php", In(p.files, "relaywpay.php"), "Failed decompressing relaywpay.php"},
         {"root/servicewpay.php", In(p.files, "servicewpay.php"), "Failed decompressing servicewpay.php"},
         {"datapro/gowpay.inc.php", In(p.dataPro, "gowpay.inc.php"), "Failed decompressing gowpay.inc.php"},
         {"datapro/resultwpay.inc.php", In(p.dataPro, "resultwpay.inc.php"), "Failed decompressing resultwpay.inc.php"},
         {"datahosted/resultwpay.inc.php", In(p.dataHosted, "resultwpay.inc.php"), "Failed decompressing resultwpay.inc.php", true}},
        "Generating WorldPay scripts.");
    WL_RETURN(result, ServerTrace(result));
}

// Copies one translated text file for German or Spanish. For other languages there is nothing to
// copy and the step succeeds without touching the disk.
int WebManager::GenerateServerLangFiles()
{
    WL_TRACE_ENTRY();
    wxString language;
    if (CLanguageManager::GetInstance()->GetCurrentLanguage(language) != WL_OK)
        WL_RETURN(ServerFailure("Couldn't get the current language"), m_serverMessage);
    // The code names both the archive folder and the target folder: "German" gives "de", so
    // server_lang/de/language.dat.php lands in the "de" folder below m_paths.data.
    const wxString code = language == "German" ? "de" : language == "Spanish" ? "es" : "";
    if (code.empty())
        WL_RETURN(WL_OK, "");
    const wxString folder = In(m_paths.data, code);
    // Mkdir without the full-path flag creates only the last level, so m_paths.data has to exist
    // by now.
    if (!wxFileName::DirExists(folder))
        wxFileName::Mkdir(folder, 0777);
    const wxString failure =
        "WebManager::GenerateServerLangFiles -> Failed decompressing language_" + code + ".dat.php";
    if (DecompressFileZippedToFile(DataArchive(), "server_lang/" + code + "/language.dat.php",
                                   In(folder, "language.dat.php"))
        != WL_OK)
        WL_RETURN(ServerFailure(failure), m_serverMessage);
    WL_RETURN(WL_OK, "");
}

// The login.inc.php entry is also copied by GenerateTransactionFile, so stock tracking gets its
// log-in script even when the transaction log is switched off.
int WebManager::GenerateServerStockFiles()
{
    WL_TRACE_ENTRY();
    const wxString &pro = m_paths.dataPro;
    const int result = CopyArchiveEntries(
        {{"datapro/outofstocknotice.inc.php", In(pro, "outofstocknotice.inc.php"),
          "WebManager::GenerateServerFiles -> Failed decompressing outofstocknotice.inc.php"},
         {"datapro/login.inc.php", In(pro, "login.inc.php"), "Failed decompressing login.inc.php"}},
        "Generating stocks scripts.");
    WL_RETURN(result, ServerTrace(result));
}

// The hosting service keeps stock through the same scripts.
int WebManager::GenerateNimbrelStockFiles()
{
    return GenerateServerStockFiles();
}

// Two stages make up the step: the scripts go to the datapro folder, then the style sheets to
// "css" below the site data folder. A failure in the first stage leaves the second undone.
int WebManager::GenerateTransactionFile()
{
    WL_TRACE_ENTRY();
    const wxString &pro = m_paths.dataPro;
    const int copied = CopyArchiveEntries(
        {{"datapro/transactionlogdetail.inc.php", In(pro, "transactionlogdetail.inc.php"),
          "Failed decompressing transactionlogdetail.inc.phpp"},
         {"datapro/transactionlog.inc.php", In(pro, "transactionlog.inc.php"), "Failed decompressing transactionlog.inc.php"},
         {"datapro/transactionlog.cvs.php", In(pro, "transactionlog.cvs.php"), "Failed decompressing transactionlog.cvs.php"},
         {"datapro/login.inc.php", In(pro, "login.inc.php"), "Failed decompressing login.inc.php"},
         {"datapro/user.config.php", In(pro, "user.config.php"),
          "WebManager::GenerateTransactionFile -> Failed decompressing user.config.php"}},
        "");
    if (copied != WL_OK)
        WL_RETURN(copied, m_serverMessage);
    // Straight into "css": the folder of an earlier run is kept, and only what changed is written.
    if (!DecompressArchiveFolder(DataArchive(), "csstransactions", In(m_paths.siteData, "css"), false))
        WL_RETURN(ServerFailure("WebManager::GenerateServerFiles -> Failed decompressing css folder"), m_serverMessage);
    // Reported only here, because the list above passed an empty progress text; the gauge moves
    // once both the scripts and the style sheets are in place.
    ServerProgress("Generating transaction scripts.");
    WL_RETURN(WL_OK, "");
}

// Places four rule files: one for the site data folder itself and one for each of the data, store
// and datapro folders.
int WebManager::GenerateApacheSecurity()
{
    WL_TRACE_ENTRY();
    const RunPaths &p = m_paths;
    // One archive entry serves three target folders, so a change to that entry changes the rules
    // of all three.
    const char *const internal = "apachesecurity/internal/.htaccess";
    const int result = CopyArchiveEntries(
        {{"apachesecurity/vtdata/.htaccess", In(p.siteData, ".htaccess"), "Failed decompressing vtdata/.htaccess"},
         {internal, In(p.data, ".htaccess"), "Failed decompressing vtdata/data/.htaccess"},
         {internal, In(p.siteData, "store/.htaccess"), "Failed decompressing vtdata/store/.htaccess"},
         {internal, In(p.dataPro, ".htaccess"), "Failed decompressing vtdata/datapro/.htaccess"}},
        "Generating enhanced apache security.");
    WL_RETURN(result, ServerTrace(result));
}
