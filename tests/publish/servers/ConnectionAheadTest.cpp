// A connection opened ahead of a publication, while the store would be saved and generated: the
// run takes it with its log-in, or, when the early attempt met anything, runs exactly as a run
// without it does: the same steps and messages, the same questions at the same point. No early
// connection is left open.
#include "publish/servers/PublicationFixture.h"
#include "support/ServerProcess.h"

#include <fstream>

namespace
{
enum class Meets
{
    Nothing,
    UnknownHostKey,
    ChangedHostKey,
    UntrustedCertificate,
    RefusedLogIn,
    ServerDown,
    // The run goes to another server than the one reached ahead.
    OtherServer,
};

struct AheadCase
{
    const char *name;
    Target target;
    Meets meets;
    // The early attempt has ended when the run starts; otherwise it is still on its way.
    bool answerIn;
};

// Connections of this machine to the port that are established now.
int EstablishedTo(int port)
{
    int count = 0;
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream in(table);
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state;
            fields >> slot >> local >> remote >> state;
            if (state == "01" && std::stoi(remote.substr(remote.rfind(':') + 1), nullptr, 16) == port)
                ++count;
        }
    }
    return count;
}

size_t Occurrences(const std::string &text, const std::string &what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

class ConnectionAhead : public PublicationBase, public ::testing::WithParamInterface<AheadCase>
{
protected:
    const Target &Aim() const override { return GetParam().target; }

    // The server and profile the early connection goes to.
    TestServer &AheadServer() const
    {
        if (GetParam().meets != Meets::OtherServer)
            return Server();
        return IsFtp() ? static_cast<TestServer &>(S().Sftp()) : S().Ftp();
    }
    ServerRecord AheadProfile() const
    {
        if (GetParam().meets != Meets::OtherServer)
            return server;
        ServerRecord other = server;
        other.Protocol = IsFtp() ? TP_SFTP : TP_FTP;
        other.port = AheadServer().Port();
        return other;
    }
    size_t LogSize(const TestServer &at) const { return ReadFile(at.LogFile()).size(); }
    // Log-ins on that server since the log had that size.
    size_t LoginsSince(const TestServer &at, size_t from) const
    {
        return Occurrences(ReadFile(at.LogFile()).substr(from),
                           &at == &S().Sftp() ? "Accepted password for" : "OK LOGIN");
    }
    // Refused log-ins on that server since the log had that size.
    size_t RefusalsSince(const TestServer &at, size_t from) const
    {
        return Occurrences(ReadFile(at.LogFile()).substr(from),
                           &at == &S().Sftp() ? "Failed password for" : "FAIL LOGIN");
    }
};

TEST_P(ConnectionAhead, TheRunTakesItOrMeetsWhatItMetAsWithoutIt)
{
    const AheadCase &c = GetParam();
    WriteStore(MakeStore(4));
    ASSERT_EQ(Publish(), kSuccess);
    std::deque<UserPrompt::Answer> answers;
    switch (c.meets) {
    case Meets::UnknownHostKey:
        keys.Write("known_hosts", "");
        {
            TransferTrust trust;
            trust.knownHostsFile = keys.File("known_hosts");
            manager->GetWorker()->SetTrust(trust);
        }
        // Declined each time, so that both runs meet the same unknown key.
        answers = {UserPrompt::No, UserPrompt::No};
        break;
    case Meets::ChangedHostKey:
        keys.Write("known_hosts", S().Sftp().ForeignKnownHostsLine() + "\n");
        {
            TransferTrust trust;
            trust.knownHostsFile = keys.File("known_hosts");
            manager->GetWorker()->SetTrust(trust);
        }
        break;
    case Meets::UntrustedCertificate:
        // The system's authorities only, which never signed the server's certificate.
        manager->GetWorker()->SetTrust(TransferTrust());
        break;
    case Meets::RefusedLogIn: server.ServerPass = "not the password"; break;
    case Meets::ServerDown: server.port = ServerProcess::FreePort(); break;
    default: break;
    }
    ScriptedPrompt prompt(answers);

    // Without an early connection: what a person sees, and the log-ins it takes.
    size_t runLog = LogSize(Server());
    const wxString without = Publish();
    const std::vector<wxString> steps = window.calls;
    const std::vector<wxString> questions = prompt.asked;
    const size_t loginsWithout = LoginsSince(Server(), runLog);
    const size_t refusalsWithout = RefusalsSince(Server(), runLog);

    TestServer &aheadServer = AheadServer();
    const size_t aheadLog = LogSize(aheadServer);
    runLog = LogSize(Server());
    window.calls.clear();
    manager->OpenConnectionAhead(AheadProfile());
    if (c.answerIn) {
        ASSERT_TRUE(PumpUntil([&] { return manager->ConnectionAheadEnded(); }));
        if (c.meets == Meets::Nothing || c.meets == Meets::OtherServer) {
            EXPECT_TRUE(PumpUntil([&] { return EstablishedTo(aheadServer.Port()) == 1; }))
                << "one connection, whatever the profile's count: " << EstablishedTo(aheadServer.Port());
        }
    }
    EXPECT_EQ(prompt.asked, questions) << "nothing is asked before the run";
    EXPECT_TRUE(window.calls.empty()) << "nothing is shown before the run";

    EXPECT_EQ(Publish(), without);
    EXPECT_EQ(window.calls, steps);
    EXPECT_EQ(prompt.asked.size(), 2 * questions.size());
    if (!questions.empty()) {
        EXPECT_EQ(prompt.asked.back(), questions.back());
    }
    const size_t logins = LoginsSince(Server(), runLog);
    if (c.meets == Meets::Nothing || c.meets == Meets::OtherServer) {
        // The early log-in is the run's first: no more log-ins than the run has connections.
        EXPECT_GE(logins, 1u);
        EXPECT_LE(logins, size_t(server.connections));
    } else {
        EXPECT_EQ(logins, loginsWithout);
    }
    if (c.meets == Meets::OtherServer) {
        EXPECT_LE(LoginsSince(aheadServer, aheadLog), 1u);
    }
    if (c.meets == Meets::RefusedLogIn) {
        EXPECT_GE(refusalsWithout, 1u);
        EXPECT_EQ(RefusalsSince(Server(), aheadLog), refusalsWithout) << "a refused password is tried once a run";
    }
    // The early connection goes with the run, or at once when the run does not take it.
    EXPECT_TRUE(PumpUntil([&] { return EstablishedTo(aheadServer.Port()) == 0 && EstablishedTo(Server().Port()) == 0; }));
    ExpectNoCredentials();
}

const AheadCase kAheadCases[] = {
    {"FtpAnswerIn", {"Ftp4", TP_FTP, 4}, Meets::Nothing, true},
    {"FtpAnswerOnItsWay", {"Ftp1", TP_FTP, 1}, Meets::Nothing, false},
    {"FtpsAnswerIn", {"Ftps1", TP_FTPS_EXPLICIT_TLS, 1}, Meets::Nothing, true},
    {"SftpAnswerIn", {"Sftp4", TP_SFTP, 4}, Meets::Nothing, true},
    {"SftpAnswerOnItsWay", {"Sftp1", TP_SFTP, 1}, Meets::Nothing, false},
    {"SftpUnknownHostKeyAnswerIn", {"Sftp1", TP_SFTP, 1}, Meets::UnknownHostKey, true},
    {"SftpUnknownHostKeyOnItsWay", {"Sftp1", TP_SFTP, 1}, Meets::UnknownHostKey, false},
    {"SftpChangedHostKeyOnItsWay", {"Sftp1", TP_SFTP, 1}, Meets::ChangedHostKey, false},
    {"FtpsUntrustedCertificate", {"Ftps1", TP_FTPS_EXPLICIT_TLS, 1}, Meets::UntrustedCertificate, true},
    {"FtpRefusedLogIn", {"Ftp1", TP_FTP, 1}, Meets::RefusedLogIn, true},
    {"SftpRefusedLogInOnItsWay", {"Sftp1", TP_SFTP, 1}, Meets::RefusedLogIn, false},
    {"FtpServerDown", {"Ftp1", TP_FTP, 1}, Meets::ServerDown, true},
    {"SftpServerDownOnItsWay", {"Sftp1", TP_SFTP, 1}, Meets::ServerDown, false},
    {"FtpRunAfterSftpReachedAhead", {"Ftp1", TP_FTP, 1}, Meets::OtherServer, true},
    {"SftpRunAfterFtpOnItsWay", {"Sftp1", TP_SFTP, 1}, Meets::OtherServer, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, ConnectionAhead, ::testing::ValuesIn(kAheadCases),
                         [](const ::testing::TestParamInfo<AheadCase> &info) { return std::string(info.param.name); });

// A publication that ends before its transfer (a cancelled or failed save, a failed generation)
// closes the early connection at once.
class ClosedAhead : public Publication
{
};

TEST_P(ClosedAhead, LeavesNoConnectionOpen)
{
    manager->OpenConnectionAhead(server);
    ASSERT_TRUE(PumpUntil([&] { return manager->ConnectionAheadEnded(); }));
    EXPECT_TRUE(PumpUntil([&] { return EstablishedTo(Server().Port()) == 1; }));
    manager->CloseConnectionAhead();
    EXPECT_FALSE(manager->ConnectionAheadEnded());
    EXPECT_TRUE(PumpUntil([&] { return EstablishedTo(Server().Port()) == 0; }));
    EXPECT_TRUE(window.calls.empty());
}

const Target kClosedTargets[] = {{"Ftp1", TP_FTP, 1}, {"Sftp4", TP_SFTP, 4}};
INSTANTIATE_TEST_SUITE_P(Targets, ClosedAhead, ::testing::ValuesIn(kClosedTargets),
                         [](const ::testing::TestParamInfo<Target> &info) { return std::string(info.param.name); });
} // namespace
