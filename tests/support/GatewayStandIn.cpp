#include "support/GatewayStandIn.h"

#include "support/WebClient.h"

#include <fstream>
#include <stdexcept>

GatewayStandIn::GatewayStandIn() : TestServer("http", "server.out")
{
    Configure("{}");
    Launch();
}

void GatewayStandIn::Configure(const std::string &json) const
{
    std::ofstream(Dir() + "/gateways.json", std::ios::trunc) << json;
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
    if (WebClient().Post(Url("reset"), {}).status != 200)
        throw std::runtime_error("the gateway stand-in did not reset");
}

std::vector<std::string> GatewayStandIn::Command(int port)
{
    return {"/usr/bin/python3", WL_TEST_SUPPORT_DIR "/gateway_standin.py", "--port", std::to_string(port), "--config",
            Dir() + "/gateways.json", "--log", Dir()};
}
