/*
 * Launches from this constructor, since a virtual call made while the base is being constructed
 * would not reach this Command.
 */
#include "support/FtpStandIn.h"

FtpStandIn::FtpStandIn() : TestServer("ftp", "server.out")
{
    Launch();
}

std::vector<std::string> FtpStandIn::Command(int port)
{
    return {"/usr/bin/python3", WL_TEST_SUPPORT_DIR "/ftp_standin.py", "--port", std::to_string(port)};
}
