// What a hosted publication sends: the store folder as a list of folders, files and resources,
// and the user's sites read from the account information.
#include "publish/WLMNimbrel.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "publish/FileItem.h"
#include "publish/NLKFileList.h"
#include "publish/Netlocker.h"

#include <json/json.h>
#include <wx/intl.h>

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace
{
// Anything but a string, a missing member included, gives an empty string; asString() would throw
// on an array or object.
wxString Utf8(const Json::Value &value)
{
    return value.isString() ? wxString::FromUTF8(value.asString()) : wxString();
}

bool Listed(const std::vector<wxString> &names, const wxString &name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Turns a negative result of the client's Synchronize() into the line for the progress window.
// StartUpload's own -1, kept when the client has no file list, takes the default text.
wxString UploadFailureText(int result)
{
    switch (result) {
    case -12: return _("There are no files to upload.");
    case -11: return _("Your site account seems to be not valid. Please check your settings.");
    case -10: return _("There are no connection to Nimbrel. Please try again.");
    case -9:
    case -2: return _("There is a connection already set to Nimbrel.");
    case -8:
    case -7: return _("Your account seem to be not valid. Please check your settings.");
    default: return _("An error has ocurred while connecting.");
    }
}
} // namespace

// Walks one folder and calls itself for each subfolder, so a folder's item comes ahead of its
// contents. The store folder, the layout name and both lists of PHP names are read here and must
// be set before.
bool WLMNimbrel::BuildUploadList(NLKFileList *list, const wxString &folder)
{
    if (!list)
        return false;
    // The separator at the end lets names be appended directly. The remote part is cut by length
    // alone, so the folder must lie below the store folder: with /w/shop/ as store folder,
    // /w/shop/img leaves img/ and the store folder itself leaves nothing.
    const wxString path = wxFileName::DirName(folder).GetPath(wxPATH_GET_SEPARATOR);
    // The folder's path below the store folder, as the service names folders.
    const wxString relative = path.length() > m_storeFolder.length() ? path.substr(m_storeFolder.length()) : wxString();
    const std::string base(path.utf8_str());
    DIR *dir = opendir(base.c_str());
    if (!dir)
        return false;
    const wxString application = "wlmpro";
    // In the order the file system gives. Hidden names are left out; links are neither followed
    // nor sent, so nothing outside the store goes up.
    while (const dirent *entry = readdir(dir)) {
        // This also drops "." and "..", which would send the recursion back into this folder or
        // above it.
        if (entry->d_name[0] == '.')
            continue;
        const std::string full = base + entry->d_name;
        struct stat info;
        // lstat() describes a link itself, so a link passes neither the folder test nor the
        // regular file test below. An entry that cannot be examined is skipped.
        if (lstat(full.c_str(), &info) != 0)
            continue;
        const wxString name = wxString::FromUTF8(entry->d_name);
        if (S_ISDIR(info.st_mode)) {
            auto item = std::make_unique<FileItem>(FileItem::NextId(), wxFileName::DirName(path + name), ItemFolder,
                                                   name == "store" ? "0666" : "");
            item->SetRemoteFolder(wxString(), relative);
            list->Add(std::move(item));
            // The result is not used: a subfolder that cannot be opened stays listed without
            // contents.
            BuildUploadList(list, path + name);
            continue;
        }
        if (!S_ISREG(info.st_mode))
            continue;
        const bool resource = name.EndsWith(".php");
        auto item = std::make_unique<FileItem>(FileItem::NextId(), wxFileName(path, name),
                                               resource ? ItemResource : ItemLocalFile, std::string());
        item->SetRemoteFolder(wxString(), relative);
        if (resource) {
            // A listed page file goes under the shared name pageincluder.php. An include file
            // cart.php with the layout blue becomes /4277/wlmpro/layouts/blue/cart.php; other
            // scripts take the item's remote folder, so SetRemoteFolder() has to come first.
            const wxString shown = Listed(m_pageFiles, name) ? wxString("pageincluder.php") : name;
            const wxString digest = Listed(m_includeFiles, name)
                                        ? "/4277/" + application + "/layouts/" + m_layoutName + "/" + shown
                                        : "/4277/" + application + "/scripts" + item->remoteFolder + shown;
            item->SetDigest(std::string(digest.utf8_str()));
        } else {
            list->AddBytes(int64_t(info.st_size));
            // Every file's digest goes into the manifest: read now, from the path at hand.
            item->SetDigest(FileItem::CalculateMD5(wxString::FromUTF8(full)));
        }
        list->Add(std::move(item));
    }
    closedir(dir);
    return true;
}

// The old sites are cleared first, so Sites() is empty after a failed reading. Text that does not
// parse or holds no object counts as no shop; only an account list of the wrong type is
// unreadable.
int WLMNimbrel::ReadAccounts(const std::string &text)
{
    m_sites.clear();
    Json::Value reply;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(text.data(), text.data() + text.size(), &reply, &errors))
        return NoShop;
    // The user information may come whole or as the "response" object of the reply.
    const Json::Value &root = reply.isObject() && reply.isMember("response") ? reply["response"] : reply;
    if (!root.isObject())
        return NoShop;
    // root is const, so a missing member reads as null instead of being created; null has no
    // elements and ends as NoShop.
    const Json::Value &accounts = root["nimbrel_accounts"];
    if (!accounts.isArray() && !accounts.isNull())
        return Unreadable;
    for (const Json::Value &account : accounts) {
        if (!account.isObject() || account["status"] != "active" || account["shop_activated"] != "y")
            continue;
        NimbrelSiteRecord site;
        site.sUserAccount = Utf8(account["publish_url"]);
        // An id that is no int, such as the string "17", becomes -1, and the site is still listed.
        site.lUserId = account["id"].isInt() ? account["id"].asInt() : -1;
        site.sStatus = Utf8(account["status"]);
        site.bShopActive = true;
        site.sShopLocation = Utf8(account["shop_url"]);
        site.sShopTabUrl = Utf8(account["shop_tab_url"]);
        m_sites.push_back(site);
    }
    return m_sites.empty() ? NoShop : SitesWithShop;
}

bool WLMNimbrel::StartUpload(int siteId)
{
    if (m_state == Closed)
        return false;
    TransferRequest request;
    request.accountId = siteId;
    request.options = TRANSFER_SYNC;
    request.kind = KindOwnerFilled;
    request.folder = m_storeFolder;
    request.target = "/";
    int result = -1;
    if (NLKFileList *list = m_client->GetFileList()) {
        {
            // The lock covers the whole filling and ends with the inner block, before
            // Synchronize() runs. The total is reset first because BuildUploadList only adds to
            // it, and the positions are built once the whole tree is in.
            std::lock_guard<std::recursive_mutex> guard(list->Lock());
            list->SetTotalBytes(0);
            BuildUploadList(list, m_storeFolder);
            list->BuildPositions();
        }
        result = m_client->Synchronize(request);
    }
    MainWindowServices *window = CatalogueHost::MainWindow();
    if (result >= 0) {
        if (window) {
            window->SetGaugeMainMessage(_("Communicating with Nimbrel."));
            window->StepGauge(_("Uploading to Nimbrel..."));
            window->EnableGaugeButtons(false, true);
        }
        return true;
    }
    CloseSession(false);
    if (window) {
        window->EnableGaugeButtons(false, true);
        window->StepGauge(UploadFailureText(result));
    }
    return false;
}
