/*
 * Works the shop settings, the servers dialog and the progress window through the road, keeping no
 * state of its own. The usual order is ChooseServer, then Publish, then CloseProgress. Publish is
 * Start followed by WaitForEnd, which hands each warning that interrupts the upload to
 * AnswerQuestions. The progress window's messages and bar can be read only while that window is
 * open, so before CloseProgress.
 */
#include "road/Publishing.h"

#include "support/ServerSuite.h"
#include "support/TestTime.h"

#include <wx/dir.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <algorithm>

namespace {
const std::string kSettings = "Shop Settings";
const std::string kServers = "My Servers";
// The standard buttons' ids.
const std::string kOk = "#5100";
// The servers dialog's controls.
const std::string kServerList = "#10176", kAddServer = "#10177", kNickname = "#10179", kServerField = "#10180",
                  kUserField = "#10181", kPasswordField = "#10182", kMoreOptions = "#10184", kProtocol = "#10185",
                  kPort = "#10186", kConnections = "#10275";
// The progress window's message list and bar.
const std::string kMessages = "#10002", kBar = "#10001", kMainMessage = "@staticText";
const std::string kWarning = "Warning", kUnknownHostKey = "is not known yet";
const std::string kInventoryUnreachable = "There was a problem updating your store inventory";
} // namespace

const std::string Publishing::ProgressTitle = "Uploading";
const std::string Publishing::Succeeded = "The shop has been updated successfully.";

// The nickname alone decides whether a profile is known. A known one is chosen as it stands: its
// protocol, port and connection count are not compared or changed, and the port given here goes
// unused.
void Publishing::ChooseServer(Road &road, const RoadStore::ServerProfile &profile, int port)
{
    road.Menu(RoadStore::MainTitle, "Web Shop/Server...");
    road.WaitForWindow(kSettings);
    road.Click(kSettings, "= FTP Account");
    road.Click(kSettings, "=Add / Edit");
    road.WaitForWindow(kServers);
    const std::vector<std::string> names = road.Items(kServers, kServerList);
    const auto known = std::find(names.begin(), names.end(), profile.nickname);
    if (known != names.end()) {
        // The list takes the keys from its first entry down.
        const Control list = road.Find(kServers, kServerList);
        road.Click(wxPoint(list.rect.x + 20, list.rect.y + 8));
        // Home gives a fixed starting point whatever was selected before; from there the index is
        // the number of Down presses, so the third name, index 2, takes two.
        road.Key("Home");
        for (long i = 0; i < known - names.begin(); ++i)
            road.Key("Down");
        road.WaitUntil([&] { return road.Find(kServers, kNickname).value == profile.nickname; },
                       "the profile " + profile.nickname + " to show");
    } else {
        const ServerSuite &servers = ServerSuite::Get();
        road.Click(kServers, kAddServer);
        road.Fill(kServers, kNickname, profile.nickname);
        road.Fill(kServers, kServerField, "127.0.0.1");
        road.Fill(kServers, kUserField, servers.User().Name());
        road.Fill(kServers, kPasswordField, servers.User().Password());
        // Choose and Fill work with real clicks, so the protocol and the fields after it must be
        // on the screen first.
        if (!road.Find(kServers, kProtocol).shown)
            road.Click(kServers, kMoreOptions);
        road.Choose(kServers, kProtocol, profile.protocol);
        road.Fill(kServers, kPort, std::to_string(port));
        // A count of zero leaves the dialog's own value in place.
        if (profile.connections > 0)
            road.Fill(kServers, kConnections, std::to_string(profile.connections));
    }
    road.Screenshot("server-" + profile.homeFolder);
    road.Click(kServers, kOk);
    road.WaitGone(kServers);
    // The remote folder is typed only once the page shows the wanted profile, not while another
    // may still be chosen.
    road.WaitUntil([&] { return road.Find(kSettings, "wxChoice:0").value == profile.nickname; },
                   "the Server page to choose " + profile.nickname);
    road.Fill(kSettings, "wxTextCtrl:0", profile.folder);
    road.Click(kSettings, kOk);
    road.WaitGone(kSettings);
}

std::string Publishing::Publish(Road &road, int timeoutMs, bool shopServed)
{
    Start(road, timeoutMs);
    return WaitForEnd(road, timeoutMs, shopServed);
}

void Publishing::Start(Road &road, int timeoutMs)
{
    road.Menu(RoadStore::MainTitle, "Actions/Publish");
    road.WaitUntil(
        [&] {
            // The warning may come late or not at all, so each look checks for it before checking
            // for the progress window.
            if (road.HasWindow("Publish Warning"))
                road.Click("Publish Warning", kOk);
            return road.HasWindow(ProgressTitle);
        },
        "the progress window", timeoutMs);
}

void Publishing::AnswerQuestions(Road &road, bool shopServed)
{
    // An SFTP server met for the first time shows its key; the shop owner knows it as theirs.
    // A store published before has its sold items fetched from the shop's address first, which no
    // web server answers until the shop owner has one: the upload goes on.
    if (!road.HasWindow(kWarning))
        return;
    // Different questions share the window title "Warning", so only the text inside tells them
    // apart.
    const std::string question = road.Tree(kWarning);
    if (question.find(kUnknownHostKey) != std::string::npos)
        road.Click(kWarning, "=Yes");
    else if (!shopServed && question.find(kInventoryUnreachable) != std::string::npos)
        road.Click(kWarning, "=OK");
    else
        throw RoadError("the publication asked:\n" + question);
    // Without this wait the caller's next look could meet the same warning and answer it twice.
    road.WaitGone(kWarning);
}

std::string Publishing::WaitForEnd(Road &road, int timeoutMs, bool shopServed)
{
    // A blocking wait: looking again and again would cost the program whose time a benchmark takes.
    wxStopWatch watch;
    // One time limit covers the whole wait, questions included: with a scaled limit of 300000 ms
    // and 120000 ms gone, the next wait gets 180000 ms. The lower bound of 1 keeps a spent limit
    // from becoming zero or negative.
    for (;;) {
        const std::string modal =
            road.AwaitEnabledOrModal(ProgressTitle, kOk, std::max(1L, ScaledMillis(timeoutMs) - watch.Time()));
        // An empty answer means the OK button is enabled. That tells only that the publication
        // ended, not that it went well: the caller compares the returned message with Succeeded.
        if (modal.empty())
            break;
        if (modal != kWarning)
            throw RoadError("the publication showed \"" + modal + "\"");
        AnswerQuestions(road, shopServed);
    }
    return road.Find(ProgressTitle, kMainMessage).value;
}

std::vector<std::string> Publishing::ProgressMessages(Road &road)
{
    return road.Items(ProgressTitle, kMessages);
}

std::string Publishing::ProgressBar(Road &road)
{
    return road.Find(ProgressTitle, kBar).value;
}

void Publishing::CloseProgress(Road &road)
{
    road.Click(ProgressTitle, kOk);
    road.WaitGone(ProgressTitle);
}

// Looks for files, not folders, so a store folder without a file in it is not found. The first
// path that contains the folder's name decides.
std::string Publishing::GeneratedStore(Road &road)
{
    const std::string folder = "/shop_files/";
    wxArrayString files;
    wxDir::GetAllFiles(road.Home() + "/data", &files);
    for (const wxString &file : files) {
        const std::string path = file.utf8_string();
        // The length less one drops the closing slash: "/h/data/x/shop_files/a/b.html" gives
        // "/h/data/x/shop_files".
        if (path.find(folder) != std::string::npos)
            return path.substr(0, path.find(folder) + folder.size() - 1);
    }
    throw RoadError("no generated store below " + road.Home() + "/data");
}
