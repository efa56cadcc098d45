#pragma once
// An HTTP POST of the job's form; the answer becomes the job's text, or, when the server answers
// with an attachment, a file (localPath given) or memory (no localPath).
#include "transfer/FtpWorkerCmdBaseHttp.h"

class ftpWorkerCmdPost : public ftpWorkerCmdBaseHttp
{
public:
    using ftpWorkerCmdBaseHttp::ftpWorkerCmdBaseHttp;
    bool Exec() override;

    // The headers as {"headers":{"name":"value",...}}, values with '"' escaped.
    static wxString HeadersAsJson(const std::map<std::string, std::string> &headers);
};
