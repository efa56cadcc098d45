// Publishing to the shop owner's own server: over FTP, FTPS and SFTP the server ends up holding
// the generated store byte for byte; after one price changes only what changed travels, and with
// nothing changed nothing does; a server that dies in the middle leaves no half-written file
// under a final name, and the next publication completes the store.
#include "road/FileTree.h"
#include "road/ProductWalk.h"
#include "road/Publishing.h"
#include "road/RoadSteps.h"

#include "support/ServerSuite.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <zlib.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace {

// The lists of the publication's comparison that live beside the store: the server gets "sync.xml".
const std::string kServerList = "sync.xml";
const std::set<std::string> kLocalOnly = {"remoteSync.xml"};

std::string Read(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Joined(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += "  " + line + "\n";
    return text;
}

std::string Joined(const std::set<std::string> &names)
{
    return Joined(std::vector<std::string>(names.begin(), names.end()));
}

int PortOf(const RoadStore::ServerProfile &profile)
{
    ServerSuite &servers = ServerSuite::Get();
    if (&profile == &RoadStore::FtpsProfile)
        return servers.Ftps().Port();
    if (&profile == &RoadStore::SftpProfile)
        return servers.Sftp().Port();
    return servers.Ftp().Port();
}

// Publishes and expects the run to end well, with the progress bar at its end.
void PublishWell(Road &road, const std::string &picture)
{
    const std::string end = Publishing::Publish(road);
    road.Screenshot(picture);
    EXPECT_EQ(end, Publishing::Succeeded) << Joined(Publishing::ProgressMessages(road));
    const std::string bar = Publishing::ProgressBar(road);
    EXPECT_EQ(bar.substr(0, bar.find('/')), bar.substr(bar.find('/') + 1)) << "the progress bar stopped at " << bar;
    Publishing::CloseProgress(road);
}

// The server's copy of the store: every file the generated store has, with the same bytes.
void ExpectServerHoldsStore(Road &road, const RoadStore::ServerProfile &profile)
{
    const FileTree generated(Publishing::GeneratedStore(road), kLocalOnly);
    const FileTree served(ServerSuite::Get().Home(profile.homeFolder));
    EXPECT_EQ(served.Files(), generated.Files()) << profile.nickname << ":\n" << served.Differences(generated);
}

// Where the FTP server's log stands now: what it writes later is read from there.
size_t LogMark()
{
    return Read(ServerSuite::Get().Ftp().LogFile()).size();
}

// The store's files that arrived over FTP since the mark, by their final names: an upload goes to
// a helper name in the same folder that ends in "#" and the final name.
std::set<std::string> UploadedSince(size_t mark, const RoadStore::ServerProfile &profile, const FileTree &store)
{
    static const std::regex upload(R"re(OK UPLOAD: Client "[^"]*", "([^"]*)")re");
    const std::string log = Read(ServerSuite::Get().Ftp().LogFile()).substr(mark);
    const std::string root = "/" + profile.homeFolder + "/";
    std::set<std::string> names;
    for (std::sregex_iterator at(log.begin(), log.end(), upload), end; at != end; ++at) {
        std::string path = (*at)[1];
        path = path.substr(path.find(root) == std::string::npos ? 0 : path.find(root) + root.size());
        const std::string folder = path.substr(0, path.rfind('/') + 1);
        const std::string name = path.substr(folder.size());
        std::string final = path;
        for (const auto &[file, hash] : store.Files())
            if (file.rfind(folder, 0) == 0 && file.find('/', folder.size()) == std::string::npos &&
                name.size() > file.size() - folder.size() &&
                name.compare(name.size() - (file.size() - folder.size()) - 1, std::string::npos,
                             "#" + file.substr(folder.size())) == 0)
                final = file;
        names.insert(final);
    }
    return names;
}

// The names the server's list holds, each with its size and CRC-32.
struct Listed
{
    std::string name;
    unsigned long long size;
    std::string crc;
};

std::vector<Listed> ServerList(const std::string &folder)
{
    static const std::regex file(R"(<filename>([^<]*)</filename>\s*<filesize>(\d+)</filesize>[\s\S]*?<hash>(\d*)</hash>)");
    const std::string list = Read(folder + "/" + kServerList);
    std::vector<Listed> listed;
    for (std::sregex_iterator at(list.begin(), list.end(), file), end; at != end; ++at)
        listed.push_back({(*at)[1], std::stoull((*at)[2]), (*at)[3]});
    return listed;
}

std::string Crc32(const std::string &bytes)
{
    return std::to_string(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(bytes.data()),
                                static_cast<uInt>(bytes.size())));
}

// Every file the server's list names is on the server whole: its size and checksum as listed. An
// entry without a checksum is in doubt (a run changing that file stopped): it claims nothing.
void ExpectListNamesWholeFiles(const std::string &folder)
{
    for (const Listed &entry : ServerList(folder)) {
        if (entry.crc.empty())
            continue;
        const std::string bytes = Read(folder + "/" + entry.name);
        EXPECT_TRUE(bytes.size() == entry.size && Crc32(bytes) == entry.crc)
            << "the server's list names " << entry.name << " (" << entry.size << " bytes), which holds "
            << bytes.size() << " bytes";
    }
}

// No file the program wrote holds the server's password: not the tracing log, not the store.
void ExpectPasswordKept(Road &road)
{
    const std::string password = ServerSuite::Get().User().Password();
    for (const std::string &folder : {Publishing::GeneratedStore(road), road.OutputDir()}) {
        const FileTree tree(folder);
        for (const auto &[file, hash] : tree.Files())
            EXPECT_EQ(Read(folder + "/" + file).find(password), std::string::npos) << folder << "/" << file;
    }
    wxArrayString logs;
    wxDir::GetAllFiles(road.Home(), &logs, "*.log");
    for (const wxString &log : logs)
        EXPECT_EQ(Read(log.utf8_string()).find(password), std::string::npos) << log;
}

} // namespace

void PublishEveryWay(Road &road)
{
    for (const RoadStore::ServerProfile *profile :
         {&RoadStore::FtpProfile, &RoadStore::FtpsProfile, &RoadStore::SftpProfile}) {
        SCOPED_TRACE(profile->nickname);
        Publishing::ChooseServer(road, *profile, PortOf(*profile));
        PublishWell(road, "06-published-" + profile->homeFolder);
        ExpectServerHoldsStore(road, *profile);
        ExpectListNamesWholeFiles(ServerSuite::Get().Home(profile->homeFolder));
    }
    ExpectPasswordKept(road);
}

void PublishOnlyChanges(Road &road)
{
    const RoadStore::ServerProfile &profile = RoadStore::FtpProfile;
    Publishing::ChooseServer(road, profile, PortOf(profile));
    const FileTree before(Publishing::GeneratedStore(road), kLocalOnly);
    ProductWalk::To(road, RoadStore::RepricedProduct);
    road.Fill(RoadStore::MainTitle, ProductWalk::PriceField, RoadStore::NewPrice);
    road.Screenshot("07-new-price");

    size_t mark = LogMark();
    PublishWell(road, "07-published-a-price");
    const FileTree after(Publishing::GeneratedStore(road), kLocalOnly);
    std::set<std::string> changed = after.ChangedSince(before);
    changed.insert(kServerList);
    EXPECT_GT(changed.size(), 1u) << "the new price changed no page";
    EXPECT_LT(changed.size(), after.Files().size() / 2) << "the new price changed most of the store:\n" << Joined(changed);
    EXPECT_EQ(UploadedSince(mark, profile, after), changed) << "what changed:\n" << Joined(changed);
    ExpectServerHoldsStore(road, profile);

    // With nothing changed, no page travels: only the store's data file, which carries the moment
    // of its generation, and the server's list.
    mark = LogMark();
    PublishWell(road, "07-published-nothing-new");
    const FileTree again(Publishing::GeneratedStore(road), kLocalOnly);
    std::set<std::string> stamped = again.ChangedSince(after);
    stamped.insert(kServerList);
    const std::set<std::string> travelled = UploadedSince(mark, profile, again);
    EXPECT_EQ(travelled, stamped);
    for (const std::string &file : travelled)
        EXPECT_EQ(file.find(".htm"), std::string::npos) << "nothing changed, yet the page " << file << " travelled";
    ExpectServerHoldsStore(road, profile);
}

void PublishThroughABrokenLine(Road &road)
{
    const RoadStore::ServerProfile &profile = RoadStore::FtpProfile;
    ServerSuite &servers = ServerSuite::Get();
    const std::string folder = servers.Home(profile.homeFolder);
    // The server lost its copy: the whole store travels again, long enough to be cut.
    servers.FreshFolder(profile.homeFolder);
    const size_t mark = LogMark();
    Publishing::Start(road);
    road.WaitUntil(
        [&] {
            Publishing::AnswerQuestions(road);
            return Read(servers.Ftp().LogFile()).find("OK UPLOAD", mark) != std::string::npos;
        },
        "the first file to arrive", 120000);
    servers.Ftp().Stop();
    const std::string end = Publishing::WaitForEnd(road);
    road.Screenshot("08-server-gone");
    EXPECT_NE(end, Publishing::Succeeded);

    // What the live site shows now: whatever carries a final name is whole.
    const FileTree generated(Publishing::GeneratedStore(road), kLocalOnly);
    const FileTree cut(folder);
    size_t whole = 0;
    for (const auto &[file, hash] : cut.Files()) {
        // The server's list, whole, marks what the run was changing: ExpectListNamesWholeFiles.
        if (!generated.Has(file) || file == kServerList)
            continue;
        ++whole;
        EXPECT_EQ(hash, generated.Files().at(file)) << file << " is on the live site half-written";
    }
    EXPECT_LT(whole, generated.Files().size()) << "the server died after the publication";
    ExpectListNamesWholeFiles(folder);
    Publishing::CloseProgress(road);

    servers.Ftp().Start();
    PublishWell(road, "08-published-after-the-break");
    const FileTree served(folder);
    const FileTree regenerated(Publishing::GeneratedStore(road), kLocalOnly);
    for (const auto &[file, hash] : regenerated.Files())
        EXPECT_TRUE(served.Has(file) && served.Files().at(file) == hash) << file << " did not arrive whole";
    ExpectListNamesWholeFiles(folder);
}
