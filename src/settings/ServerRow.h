#pragma once
// A server profile as a row of TServers (texts in UTF-8).
#include <string>
#include <vector>

class ServerRecord;

struct ServerRow
{
    ServerRow() = default;
    // Copies leave SessionPass empty: a password that is not to be remembered never stays in a
    // list.
    ServerRow(const ServerRow &other);
    ServerRow &operator=(const ServerRow &other);

    // The row of a record: remoteDir gets a trailing "/", the password goes to ServerPass when it
    // is remembered and to SessionPass otherwise.
    static ServerRow FromRecord(const ServerRecord &record);
    // The record of a row; the password counts as remembered when ServerPass is not empty.
    ServerRecord ToRecord() const;
    // The columns written (in Columns() order), and this row's values for them.
    static const std::vector<std::string> &Columns();
    std::vector<std::string> ToValues() const;

    int IDServer = -1;
    std::string ServerName = "Enter a nickname for this server";
    std::string Url;
    std::string ServerUser;
    std::string ServerPass;
    std::string SessionPass;
    int Protocol = 0;
    std::string localDir;
    std::string remoteDir;
    int port = 21;
    int connections = 1;
    std::string comment = "Insert a comment about the server here";
    int IDProxy = -1;
    bool PassiveMode = false;
    bool ModDateSet = false;
    bool ModDateGet = false;
};
