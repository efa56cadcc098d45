/*
 * Converts server profiles between the wxString-based ServerRecord and a UTF-8 row for the
 * database. FromRecord and ToRecord translate the fields, while Columns and ToValues supply the
 * matching names and texts for a write. The password lies in one of two fields, and which one is
 * filled carries the remember flag, since the row has no separate field for it.
 */
#include "settings/ServerRow.h"

#include "settings/ServerRecord.h"

namespace {
std::string Utf8(const wxString &text)
{
    return std::string(text.utf8_str());
}

// FromUTF8 gives an empty text when the bytes are not valid UTF-8.
wxString Wide(const std::string &text)
{
    return wxString::FromUTF8(text.c_str());
}

const char *Flag(bool on)
{
    return on ? "1" : "0";
}
}

// The members get their defaults first, then the assignment overwrites them, so the rule for
// SessionPass lives in one place.
ServerRow::ServerRow(const ServerRow &other)
{
    *this = other;
}

// Fields are copied by hand, so a new field must be added here or copies silently keep its old
// value. Assigning a row to itself also clears SessionPass.
ServerRow &ServerRow::operator=(const ServerRow &other)
{
    IDServer = other.IDServer;
    ServerName = other.ServerName;
    Url = other.Url;
    ServerUser = other.ServerUser;
    ServerPass = other.ServerPass;
    SessionPass.clear();
    Protocol = other.Protocol;
    localDir = other.localDir;
    remoteDir = other.remoteDir;
    port = other.port;
    connections = other.connections;
    comment = other.comment;
    IDProxy = other.IDProxy;
    PassiveMode = other.PassiveMode;
    ModDateSet = other.ModDateSet;
    ModDateGet = other.ModDateGet;
    return *this;
}

ServerRow ServerRow::FromRecord(const ServerRecord &record)
{
    ServerRow row;
    row.IDServer = record.IDServer;
    row.ServerName = Utf8(record.ServerName);
    row.Url = Utf8(record.Url);
    row.ServerUser = Utf8(record.ServerUser);
    (record.RememberPassword ? row.ServerPass : row.SessionPass) = Utf8(record.ServerPass);
    row.Protocol = record.Protocol;
    row.localDir = Utf8(record.localDir);
    row.remoteDir = Utf8(record.remoteDir);
    // "/shop" becomes "/shop/", but an empty folder stays empty rather than turning into the root
    // "/".
    if (!row.remoteDir.empty() && row.remoteDir.back() != '/')
        row.remoteDir += '/';
    row.port = record.port;
    row.connections = record.connections;
    row.comment = Utf8(record.comment);
    row.IDProxy = record.IDProxy;
    row.PassiveMode = record.PassiveMode;
    row.ModDateSet = record.ModDateSet;
    row.ModDateGet = record.ModDateGet;
    return row;
}

ServerRecord ServerRow::ToRecord() const
{
    ServerRecord record;
    // ServerPass wins over SessionPass, and only ServerPass sets the remember flag, so a
    // remembered but empty password comes back as not remembered. SetData also turns a negative
    // port into the protocol's default.
    record.SetData(IDServer, Wide(ServerName), Wide(Url), Wide(ServerUser),
                   Wide(ServerPass.empty() ? SessionPass : ServerPass), Protocol, !ServerPass.empty(), Wide(localDir),
                   Wide(remoteDir), port, Wide(comment));
    record.IDProxy = IDProxy;
    record.Timezone = 0;
    record.ModDateSet = ModDateSet;
    record.ModDateGet = ModDateGet;
    record.connections = connections;
    record.PassiveMode = PassiveMode;
    return record;
}

// The order must match ToValues entry by entry, as the two lists are paired by position; a column
// added here needs its value at the same place there.
const std::vector<std::string> &ServerRow::Columns()
{
    // IDServer is the key and SQLite's to give; Timezone is not kept.
    static const std::vector<std::string> columns = {
        "IDApp",   "ServerName", "Url",     "ServerUser", "ServerPass", "Protocol",   "localDir",  "remoteDir",
        "port",    "connections", "comment", "IDProxy",   "PassiveMode", "ModDateSet", "ModDateGet"};
    return columns;
}

std::vector<std::string> ServerRow::ToValues() const
{
    // The first value belongs to IDApp and is -1 for every row, so it does not depend on the
    // application. Numbers and flags are passed as text, for example port 21 as "21" and a set
    // PassiveMode as "1".
    return {"-1",
            ServerName,
            Url,
            ServerUser,
            ServerPass.empty() ? SessionPass : ServerPass,
            std::to_string(Protocol),
            localDir,
            remoteDir,
            std::to_string(port),
            std::to_string(connections),
            comment,
            std::to_string(IDProxy),
            Flag(PassiveMode),
            Flag(ModDateSet),
            Flag(ModDateGet)};
}
