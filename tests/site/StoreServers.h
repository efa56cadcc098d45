#pragma once
// What the store tests of one test program share, made on first use and kept until the program
// ends: the generated stores by name, php -S and Apache serving each test's own copy of a store,
// PHP's mail caught, and the payment-gateway stand-in. Generating a store takes far longer than
// anything a test does with it, so a store is generated once per program and every test works on a
// copy; a test run alone generates what it needs itself.
//
//     const std::string root = web->GetPaths().files.utf8_string();
//     StoreServers::Get().Lay("German own server", root, [this] { GenerateStore(); });
//     const std::string base = StoreServers::Get().Serve(root); // "http://127.0.0.1:port/3/"
#include "support/ApacheServer.h"
#include "support/GatewayStandIn.h"
#include "support/MailRecorder.h"
#include "support/PhpServer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

class CleanupGuard;

class StoreServers
{
public:
    // Started on first use; throws std::runtime_error when a server cannot start.
    static StoreServers &Get();
    // Stops the servers and removes the kept stores; a later Get() starts anew.
    static void Shutdown();

    // Lays the store kept under name into folder (a test's own, emptied by generate). Without one
    // kept, generate writes the store into folder and a copy is kept, unless the test failed.
    void Lay(const std::string &name, const std::string &folder, const std::function<void()> &generate);

    // Serves folder under php -S (with workers) beside the folders served before, at an address of
    // its own: the store's address; a hosted store through its router. PHP's error log, the mails
    // and the stand-in's records start empty.
    std::string Serve(const std::string &folder);
    // Serves a copy of folder under Apache instead of the copy served before, handed to Apache's
    // user: the copy's folder and its address.
    std::pair<std::string, std::string> ServeUnderApache(const std::string &folder);

    PhpServer &Php() { return *m_php; }
    MailRecorder &Mail() { return m_mail; }
    GatewayStandIn &Gateway() { return *m_gateway; }
    // Started on the first use.
    ApacheServer &Apache();

private:
    StoreServers();
    ~StoreServers();

    // Declared first: it outlives everything it watches.
    std::unique_ptr<CleanupGuard> m_guard;
    TempDir m_files;
    MailRecorder m_mail;
    std::unique_ptr<GatewayStandIn> m_gateway;
    std::unique_ptr<PhpServer> m_php;
    std::unique_ptr<ApacheServer> m_apache;
    std::map<std::string, std::string> m_kept; // store name to the folder of its copy
    int m_served = 0;         // stores served so far, each at an address of its own
    std::string m_apacheCopy; // the copy Apache serves
};
