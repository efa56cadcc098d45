#pragma once
// The application's own row of TApplications, found by its full name on a connection of its own.
#include <memory>
#include <string>

class SharedSettsDB;

class ApplicationInfo
{
public:
    ApplicationInfo();
    ApplicationInfo(const ApplicationInfo &) = delete;
    ApplicationInfo &operator=(const ApplicationInfo &) = delete;
    virtual ~ApplicationInfo();

    // Opens the file and loads the row of that name; false when the file cannot be opened.
    bool Open(const std::string &path, const std::string &appName);
    // Reads the row once; a second row of the same name is deleted. Without a row IDApp stays -1.
    void Load();

    int IDApp = -1;
    std::string AppName;
    bool UsesCommonEditor = true;
    bool UsesCommonServers = true;
    bool UsesCommonProxies = true;
    bool UsesCommonTemplates = true;

private:
    std::unique_ptr<SharedSettsDB> m_appDb;
    bool m_loaded = false;
};
