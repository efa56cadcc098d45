#pragma once
// The payment-gateway stand-in (gateway_standin.py) on 127.0.0.1: it takes a store's payment form
// at Url("pay/<gateway>"), sends the store the gateway's signed notification and returns the
// shopper; Url("replay/<gateway>") repeats the last notification. See the script for the routes.
#include "support/TestServer.h"

class GatewayStandIn : public TestServer
{
public:
    GatewayStandIn();

    // The store's address and the credentials it was published with, as the script's JSON.
    void Configure(const std::string &json) const;
    // Points every gateway address of a generated PHP store (its folder) at the stand-in, as an
    // operator sets up a test site: its payment forms and checks then come here.
    void TakeOver(const std::string &storeFolder) const;
    // The forms and notifications so far, one JSON object a line.
    std::string Forms() const;
    std::string Notifications() const;
    // Forgets every payment and notification and empties both records, for the next test.
    void Reset() const;

protected:
    std::vector<std::string> Command(int port) override;
};
