#pragma once
// The misbehaving FTP server of ftp_standin.py on 127.0.0.1: it takes any log-in, and its folder
// listings never end.
#include "support/TestServer.h"

class FtpStandIn : public TestServer
{
public:
    FtpStandIn();

protected:
    std::vector<std::string> Command(int port) override;
};
