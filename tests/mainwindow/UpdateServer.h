#pragma once
// The loopback update service of a test program (started once, shared), the answers it serves
// and a wait that runs the interface thread's events.
#include "support/HttpServer.h"
#include "support/SourceTree.h"
#include "support/TestTime.h"

#include <wx/app.h>
#include <wx/filefn.h>

#include <chrono>
#include <functional>
#include <thread>

class UpdateServer
{
public:
    static UpdateServer &Get()
    {
        static UpdateServer server;
        return server;
    }

    // The service address that answers the fixture file after the given seconds.
    wxString Url(const wxString &file, int seconds = 0) const
    {
        return wxString::FromUTF8(http.Url("update/" + std::to_string(seconds) + "/" + file.utf8_string()));
    }
    // The queries received so far, one per line.
    std::string Queries() const { return TempDir::Read(http.Root() + "/update-queries.txt"); }

    HttpServer http;

private:
    UpdateServer()
    {
        for (const char *name : {"update.xml", "no-update.xml", "file-download.xml"})
            wxCopyFile(SourcePath(wxString("tests/mainwindow/updates/") + name),
                       wxString::FromUTF8(http.Root()) + "/" + name);
    }
};

// Runs the interface thread's events until done() holds; false after the seconds passed (scaled by
// the tests' time factor).
inline bool RunEventsUntil(const std::function<bool()> &done, int seconds = 30)
{
    const auto deadline = std::chrono::steady_clock::now() + Scaled(std::chrono::seconds(seconds));
    for (;;) {
        wxTheApp->ProcessPendingEvents();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
