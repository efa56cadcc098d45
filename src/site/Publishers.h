#pragma once
// The site generator's way to the publishers: it hands them a generated store and asks how the
// transfer goes. The publishing library registers its server publisher when it starts; the
// hosting-service publisher registers itself the same way. With none registered, publishing to
// that destination is refused with a message. So the site library links nothing above itself.
// Interface thread only.
#include "settings/NimbrelSiteRecord.h"
#include "settings/ServerRecord.h"

#include <wx/string.h>

#include <vector>

// What every publisher answers about the transfer it runs, or ran last.
class Publisher
{
public:
    virtual ~Publisher() = default;

    // Jobs of the transfer that have not ended: queued or running.
    virtual int CountUnfinishedJobs() const = 0;
    // Whether the last transfer has ended and reported success; false while one runs.
    virtual bool LastRunSucceeded() const = 0;
};

// Publications to the user's own FTP, FTPS or SFTP server, and inventory downloads from it.
class ServerPublisher : public Publisher
{
public:
    struct Publication
    {
        wxString localFolder; // the generated store, without a trailing separator
        ServerRecord server;  // the profile, its local folder (ending in a separator) and remote folder set
        bool updateStocks = false;
        wxString stockScriptUrl;
        // The store's scripts write into "vtdata/store/" (every server store): the publication
        // makes that folder, with the mode of the data-folder setting.
        bool storeData = false;
        // Names of the store folder that the comparison never sends or deletes.
        std::vector<wxString> reservedNames;
    };

    // Set when the stock script is new at its address: a failed inventory download is then not
    // reported to the user.
    virtual void SetNewStockScript(bool isNew) = 0;
    // Connects and logs in to the profile's server on one connection ahead of a publication to it,
    // while the store is saved and generated, and asks the user nothing: whatever needs the user
    // (credentials to type, a host key, a refused log-in) ends the attempt unseen. Returns at once.
    virtual void OpenConnectionAhead(const ServerRecord &server) = 0;
    // Closes a connection opened ahead that no transfer has taken: the publication ended before.
    virtual void CloseConnectionAhead() = 0;
    // Starts the transfer and returns at once; progress goes to the main window's progress window.
    // A connection opened ahead to the same server is its first; its log-in stands as the test of
    // the connection, else the transfer tests the connection itself.
    virtual void StartSynchronization(const Publication &publication) = 0;
    // Starts downloading the sold units from the store's stock script.
    virtual void DownloadStocks(const wxString &stockScriptUrl) = 0;
    // Stops the transfer; the server keeps a list of what arrived, so the next run sends the rest.
    virtual void CancelSynchronization() = 0;
    // Writes the synchronisation list of every file under the folder (no trailing separator) to
    // listPath; false when it cannot be written.
    virtual bool WriteSyncList(const wxString &folder, const wxString &listPath) = 0;

    // The registered publisher (not owned), or nullptr; Set answers the one it replaces.
    static ServerPublisher *Get();
    static ServerPublisher *Set(ServerPublisher *publisher);
};

// Publications to the maker's hosting service, and inventory updates from it.
class HostedPublisher : public Publisher
{
public:
    // (user name, password, sites with a shop, result, user data); the result is 0 when there are
    // such sites, -1 when the account has none, -2 when the log-in was refused or unreadable.
    using AccountsCallback = void (*)(const wxString &, const wxString &, const std::vector<NimbrelSiteRecord> &, int *,
                                      void *);
    struct Publication
    {
        wxString user;
        wxString password; // plain: never traced or shown
        int siteId = -1;
        wxString libraryBaseTemplate;
        wxString localFolder; // the generated store, ending in a separator
        std::vector<wxString> staticPageFiles;
        bool updateStocks = false;
    };

    // Connects and uploads the store; returns at once, the transfer goes on in events.
    virtual void Publish(const Publication &publication) = 0;
    virtual void SynchronizeStocks(const wxString &user, const wxString &password) = 0;
    // Closes the service's session (cancelled: the transfer was stopped by the user).
    virtual void CloseSession(bool cancelled) = 0;
    // Logs in and reads the account's sites, and nothing more; returns at once, the callback gets
    // the answer on the interface thread.
    virtual void RequestAccount(const wxString &user, const wxString &password, AccountsCallback callback,
                                void *data) = 0;
    // The address of the service's page of that name ("settings") as the last log-in reported
    // it; the dashboard's address when the service named none.
    virtual wxString GetAddressForAction(const wxString &name) = 0;

    static HostedPublisher *Get();
    static HostedPublisher *Set(HostedPublisher *publisher);
};
