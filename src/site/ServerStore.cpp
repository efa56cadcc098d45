// The PHP store of the two server modes: the steps that make it, in their fixed order, and the
// scripts, libraries and configuration it is built from.
#include "site/WebManager.h"

#include "foundation/DataArchive.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "foundation/ZipExtractor.h"

#include <functional>
#include <vector>

// Builds the store by walking a table of steps, each paired with a condition taken from the store
// mode or the settings. The rows run from top to bottom, and the first negative result ends the
// run, so later steps are not reached and files already written stay. The steps take no arguments:
// paths, settings and mode reach them through the members. After a failure m_stepFailure names the
// step, while the step's own explanation stays in m_serverMessage. GenerateServerResourceFiles,
// the first row, unpacks the libraries and root scripts.
int WebManager::GenerateServerFiles()
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::GenerateServerFiles -> The Object is not initialized");
    const bool own = m_nMode == ServerStore;
    const bool hosted = m_nMode == HostedStore;
    const ShopSettingsRecord &s = m_project;
    // The conditions are worked out while the table is built, before the first step runs, so a
    // setting changed by a step would not switch a later row on or off.
    const struct
    {
        bool runs;
        int (WebManager::*step)();
        const char *failure;
    } steps[] = {
        {own || hosted, &WebManager::GenerateServerResourceFiles, "Failed when calling GenerateServerResourceFiles()"},
        {s.paypalenable, &WebManager::GeneratePayPalFiles, "Failed when calling GeneratePayPalFiles()"},
        {s.paypalwpsenable, &WebManager::GeneratePayPalWPSFiles, "Failed when calling GeneratePayPalWPSFiles()"},
        {true, &WebManager::GenerateAuthNetFiles, "Failed when calling GenerateAuthNetFiles()"},
        {true, &WebManager::GenerateGoogleCOFiles, "Failed when calling GenerateGoogleCOFiles()"},
        {true, &WebManager::Generate2CheckOutFiles, "Failed when calling Generate2CheckOutFiles()"},
        {true, &WebManager::GenerateWorldPayFiles, "Failed when calling GenerateWorldPayFiles()"},
        {own, &WebManager::GenerateServerDataFile, "Failed when calling GenerateServerDataFile()"},
        {hosted, &WebManager::GenerateNimbrelDataFile, "Failed when calling GenerateNimbrelDataFile()"},
        {s.usetransaction, &WebManager::GenerateTransactionFile, "Failed when calling GenerateTransactionFile()"},
        {s.usestocks && own, &WebManager::GenerateServerStockFiles, "Failed when calling GenerateStockFile()"},
        {s.usestocks && hosted, &WebManager::GenerateNimbrelStockFiles, "Failed when calling GenerateStockFile()"},
        {own, &WebManager::GenerateServerLangFiles, "Failed when calling GenerateServerLangFiles()"},
        // The hosted store's database is a plain file that holds the store's secrets: its access rules
        // always go with it (the store also refuses to answer while its server hands the file out).
        {(s.apachesecurity && own) || hosted, &WebManager::GenerateApacheSecurity,
         "Failed when calling GenerateApacheSecurity()"},
        {true, &WebManager::GenerateServerTemplates, "Failed when calling GenerateServerTemplates()"},
    };
    for (const auto &step : steps) {
        if (!step.runs)
            continue;
        // Only a value below zero counts as failure here; a step that returned a positive code
        // would be taken as done.
        if ((this->*step.step)() < 0) {
            m_stepFailure = step.failure;
            WL_RETURN(WL_FAILED, m_stepFailure);
        }
    }
    WL_RETURN(WL_OK, "");
}

// Unpacks the library folders first, then copies the root scripts one by one and the configuration
// last. It reports two progress steps, one before the work and one after all of it has succeeded.
int WebManager::GenerateServerResourceFiles()
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::GenerateServerResourceFiles -> The Object is not initialized");
    ServerProgress("Generating server scripts.");
    const RunPaths &p = m_paths;
    const bool hosted = m_nMode == HostedStore;
    const wxString archive = DataArchive();
    // The library folders keep their names below "vtdata"; one pass over the archive takes them.
    std::vector<ArchiveFolder> folders;
    // The hosted folder goes in first, so the positions of the others shift by one in that mode.
    // Code that reads an index must use this list and not a fixed order.
    if (hosted)
        folders.push_back({"phphosted", p.siteData});
    for (const char *name : {"phppro", "php", "js", "images"})
        folders.push_back({name, p.siteData});
    // Receives the position in the folder list at which unpacking failed. A value of 1 blames
    // "php" for an own-server store, but "phppro" for a hosted one, where "phphosted" holds
    // position 0.
    size_t failed = 0;
    if (!DecompressArchiveFolders(archive, folders, true, &failed)) {
        // An archive that fails as a whole is told as its first folder.
        const wxString &blamed = folders[failed < folders.size() ? failed : 0].folder;
        WL_RETURN(ServerFailure("Failed decompressing " + blamed + " folder"), m_serverMessage);
    }
    // Copies one entry and, on failure, stores a message with the bare file name:
    // "data/cart.json.php" is reported as "cart.json.php".
    const auto file = [&](const char *entry, const wxString &target) {
        const wxString name = wxString(entry).AfterLast('/');
        return DecompressFileZippedToFile(archive, entry, target) == WL_OK ? WL_OK
                                                                            : ServerFailure("Failed decompressing " + name);
    };
    // Shorthand for scripts that keep their name: root("cart.php") copies the entry root/cart.php
    // to cart.php in the files folder.
    const auto root = [&](const char *name) { return file((wxString("root/") + name).c_str(), p.files + "/" + name); };
    // The copies are held as functions so that none happens until the loop below calls it; a plain
    // list of results would run them all, even after a failure. The two hosted-only rows return
    // WL_OK in the other mode. The last row picks one of two configuration entries, both written
    // as config.inc.php.
    const std::function<int()> copies[] = {
        [&] { return root("searchproducts.php"); },
        [&] { return root("index.php"); },
        [&] { return root("controller.php"); },
        [&] { return root("cart.php"); },
        [&] { return root("viewcategory.php"); },
        [&] { return root("viewitem.php"); },
        [&] { return root("relayauthnet.php"); },
        [&] { return root("category.php"); },
        [&] { return file("data/cart.json.php", p.data + "/cart.json.php"); },
        [&] { return root("stocklogwlm.php"); },
        [&] { return root("transactionlog.php"); },
        [&] { return root("serviceans.php"); },
        [&] { return hosted ? root("pageincluder.php") : WL_OK; },
        [&] { return hosted ? root("router.php") : WL_OK; },
        [&] { return file(hosted ? "config_hosted/config.inc.php" : "config_pro/config.inc.php", p.files + "/config.inc.php"); },
    };
    for (const auto &copy : copies) {
        // The message was already set by the file helper through ServerFailure, so only the code
        // is passed on.
        if (copy() != WL_OK)
            WL_RETURN(WL_FAILED, m_serverMessage);
    }
    ServerProgress("Generating root scripts.");
    WL_RETURN(WL_OK, "");
}
