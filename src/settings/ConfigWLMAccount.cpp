// The hosting-service account, kept in the hosting-service server profile of its name: the
// password scrambled in the profile's password, the account's sites as JSON in its comment. Only
// hosting-service profiles are matched by name, so an FTP profile that happens to carry the
// account's e-mail address is never read as the account nor overwritten by it.
#include "settings/ConfigWLM.h"

#include "foundation/TextConversions.h"
#include "settings/TransferProtocol.h"

namespace {
// The named setting that marks a profile's password as scrambled by this program.
std::string ScrambledMark(const wxString &name)
{
    return "ProNimbrelScrambled:" + name.utf8_string();
}
}

bool ConfigWLM::FindNimbrelProfile(const wxString &name, ServerRecord &profile)
{
    std::vector<ServerRecord> all;
    GetServers(all);
    for (const ServerRecord &server : all)
        if (server.Protocol == TP_NIMBREL && server.ServerName == name) {
            profile = server;
            return true;
        }
    return false;
}

void ConfigWLM::GetNimbrelAccount(const wxString &name, NimbrelAccountRecord &record, int userId, bool unscramble)
{
    record = NimbrelAccountRecord();
    ServerRecord profile;
    if (name.empty() || !FindNimbrelProfile(name, profile))
        return;
    record.accountName = profile.ServerName;
    record.password = unscramble ? ScrambleText(profile.ServerPass) : profile.ServerPass;
    record.ReadSites(profile.comment.utf8_string(), userId);
}

bool ConfigWLM::SetNimbrelAccount(const NimbrelAccountRecord &record)
{
    // No e-mail address, no account: a nameless profile would match nothing later.
    if (record.accountName.empty())
        return true;
    const wxString password = ScrambleText(record.password);
    const wxString comment = wxString::FromUTF8(record.SitesToJson());
    ServerRecord profile;
    int id = -1;
    if (FindNimbrelProfile(record.accountName, profile)) {
        if (profile.ServerPass == password && profile.comment == comment && profile.ServerUser == record.accountName
            && IsNimbrelPasswordScrambled(record.accountName))
            return true;
        id = profile.IDServer;
    }
    profile = ServerRecord();
    profile.SetData(id, record.accountName, wxString(), record.accountName, password, TP_NIMBREL, true, wxString(),
                    wxString(), -1, comment);
    SaveServer(profile);
    return WriteServers() && SetInt(ScrambledMark(record.accountName), 1);
}

bool ConfigWLM::IsNimbrelPasswordScrambled(const wxString &name)
{
    return GetInt(ScrambledMark(name), 0) != 0;
}
