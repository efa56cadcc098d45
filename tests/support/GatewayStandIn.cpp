#include "support/GatewayStandIn.h"

#include "support/WebClient.h"

#include <fstream>
#include <stdexcept>

GatewayStandIn::GatewayStandIn() : TestServer("http", "server.out")
{
    // The command line names this file, so it is written before the script starts.
    Configure("{}");
    Launch();
}

void GatewayStandIn::Configure(const std::string &json) const
{
    std::ofstream(Dir() + "/gateways.json", std::ios::trunc) << json;
}

void GatewayStandIn::TakeOver(const std::string &storeFolder) const
{
    const std::string g = Url();
    std::ofstream addresses(storeFolder + "/vtdata/php/gateways.inc.php", std::ios::trunc);
    // The paths are appended straight to g, which therefore has to end in a slash. Where a gateway
    // has both live and test entries they are the same address, so either mode comes here.
    addresses << "<?php defined('WL_STORE') or exit;\nreturn array(\n"
              << "'2co' => array('live' => '" << g << "pay/2co', 'test' => '" << g << "pay/2co'),\n"
              << "'wpay' => array('live' => '" << g << "pay/wpay', 'test' => '" << g << "pay/wpay'),\n"
              << "'authnet' => array('live' => '" << g << "pay/authnet', 'test' => '" << g << "pay/authnet'),\n"
              << "'ppwps' => array('live' => '" << g << "pay/ppwps', 'test' => '" << g << "pay/ppwps', 'validate' => '"
              << g << "ppwps/validate'),\n"
              << "'ppec' => array('live' => '" << g << "pay/ppec', 'api' => '" << g << "ppec/nvp', 'validate' => '"
              << g << "ppwps/validate'),\n"
              << "'gc' => array('live' => '" << g << "pay/gc/{merchant}'));\n";
    if (!addresses)
        throw std::runtime_error("cannot point the store in " + storeFolder + " at the gateway stand-in");
}

std::string GatewayStandIn::Forms() const
{
    return TempDir::Read(wxString::FromUTF8(Dir() + "/forms.jsonl"));
}

std::string GatewayStandIn::Notifications() const
{
    return TempDir::Read(wxString::FromUTF8(Dir() + "/notifications.jsonl"));
}

void GatewayStandIn::Reset() const
{
    // Throws on any other status, so that a test does not go on with the records of the one
    // before.
    if (WebClient().Post(Url("reset"), {}).status != 200)
        throw std::runtime_error("the gateway stand-in did not reset");
}

std::vector<std::string> GatewayStandIn::Command(int port)
{
    return {"/usr/bin/python3", WL_TEST_SUPPORT_DIR "/gateway_standin.py", "--port", std::to_string(port), "--config",
            Dir() + "/gateways.json", "--log", Dir()};
}
