// The hosting-service account, kept in the hosting-service server profile of its name: the
// password scrambled in the profile's password, the account's sites as JSON in its comment.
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

void ConfigWLM::GetNimbrelAccount(const wxString &name, NimbrelAccountRecord &record, int userId, bool unscramble)
{
    const ServerRecord profile = GetServerByName(name);
    record = NimbrelAccountRecord();
    record.accountName = profile.ServerName;
    record.password = unscramble ? ScrambleText(profile.ServerPass) : profile.ServerPass;
    record.ReadSites(profile.comment.utf8_string(), userId);
}

bool ConfigWLM::SetNimbrelAccount(const NimbrelAccountRecord &record)
{
    ServerRecord profile;
    int id = -1;
    if (CountServersByName(record.accountName) > 0) {
        profile = GetServerByName(record.accountName);
        id = profile.IDServer;
    }
    profile.SetData(id, record.accountName, wxString(), record.accountName, ScrambleText(record.password), TP_NIMBREL,
                    true, wxString(), wxString(), -1, wxString::FromUTF8(record.SitesToJson()));
    SaveServer(profile);
    return WriteServers() && SetInt(ScrambledMark(record.accountName), 1);
}

bool ConfigWLM::IsNimbrelPasswordScrambled(const wxString &name)
{
    return GetInt(ScrambledMark(name), 0) != 0;
}
