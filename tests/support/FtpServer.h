#pragma once
// vsftpd on 127.0.0.1 with its own configuration, for the local users (see TestUser): plain FTP,
// or explicit FTPS with a self-signed certificate for 127.0.0.1 made at start (CaFile() trusts
// it). Url() paths are relative to the user's home.
#include "support/TestServer.h"

class FtpServer : public TestServer
{
public:
    enum Mode { Plain, ExplicitTls };

    explicit FtpServer(Mode mode);

    // The certificate to trust for ExplicitTls (a CA file of its own).
    std::string CaFile() const { return Dir() + "/cert.pem"; }

protected:
    std::vector<std::string> Command(int port) override;

private:
    Mode m_mode;
};
