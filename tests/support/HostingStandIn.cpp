/*
 * Runs a Python hosting API over TLS and shares a folder with it: instructions go in as a file,
 * and logged requests and bodies are read back from files. The key, certificate, store folder and
 * first instructions are all made before Launch, because the command line names them. LogMark and
 * RequestsSince together single out the requests of one step.
 */
#include "support/HostingStandIn.h"

#include <wx/filename.h>

#include <algorithm>
#include <fstream>

HostingStandIn::HostingStandIn() : TestServer("https", "server.out")
{
    MakeCertificate(Dir() + "/key.pem", CaFile());
    wxFileName::Mkdir(wxString::FromUTF8(Store()), 0700);
    Configure("{}");
    Launch();
}

void HostingStandIn::Configure(const std::string &json) const
{
    std::ofstream(Dir() + "/instructions.json", std::ios::trunc) << json;
}

std::string HostingStandIn::Requests() const
{
    return TempDir::Read(wxString::FromUTF8(Dir() + "/requests.jsonl"));
}

std::string HostingStandIn::CapturedBodies() const
{
    return TempDir::Read(wxString::FromUTF8(Dir() + "/bodies.txt"));
}

size_t HostingStandIn::LogMark() const
{
    const std::string log = Requests();
    return size_t(std::count(log.begin(), log.end(), '\n'));
}

std::string HostingStandIn::RequestsSince(size_t mark) const
{
    const std::string log = Requests();
    size_t start = 0;
    // Steps past one newline per marked line: with mark 2 and the log "a\nb\nc\n", start goes 0,
    // 2, 4 and "c\n" is returned. A mark beyond the log's lines gives an empty string.
    for (size_t line = 0; line < mark && start != std::string::npos; ++line) {
        start = log.find('\n', start);
        if (start != std::string::npos)
            ++start;
    }
    return start == std::string::npos ? std::string() : log.substr(start);
}

std::vector<std::string> HostingStandIn::Command(int port)
{
    return {"/usr/bin/python3", WL_TEST_SUPPORT_DIR "/hosting_standin.py", "--port", std::to_string(port),
            "--config", Dir() + "/instructions.json", "--log", Dir(), "--store", Store(), "--cert", CaFile(),
            "--key", Dir() + "/key.pem"};
}
