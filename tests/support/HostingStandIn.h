#pragma once
// The hosting service's web API stand-in (hosting_standin.py) on 127.0.0.1 over TLS, with a
// certificate made at start that CaFile() trusts. Its instructions are a JSON file read on every
// request; it logs every request as a JSON line and keeps each upload under Store(). See the
// script for the instructions and answers.
#include "support/TestServer.h"

#include <string>

class HostingStandIn : public TestServer
{
public:
    HostingStandIn();

    // The API's base address: "https://127.0.0.1:<port>/api/nimbrel/".
    std::string ApiUrl() const { return Url("api/nimbrel/"); }
    std::string CaFile() const { return Dir() + "/cert.pem"; }
    // The folder below which uploads are stored by their manifest paths.
    std::string Store() const { return Dir() + "/store"; }
    void Configure(const std::string &json) const;
    // Every request logged so far, one JSON object a line.
    std::string Requests() const;
    // Lines of the request log so far; RequestsSince gives the lines after such a mark.
    size_t LogMark() const;
    std::string RequestsSince(size_t mark) const;
    // The POST bodies captured on instruction ("capture_bodies"), one a line.
    std::string CapturedBodies() const;

protected:
    std::vector<std::string> Command(int port) override;
};
