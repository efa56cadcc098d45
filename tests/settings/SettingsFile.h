#pragma once
// Settings files for the tests: the template made from the repository's SQL script in a
// temporary folder, a second raw connection to look behind the classes, and a database that
// records its reports instead of writing them out.
#include "foundation/CppSQLite3DB.h"
#include "settings/SharedSettsDB.h"
#include "support/TempDir.h"

#include <string>
#include <vector>

class SettingsFile
{
public:
    // A fresh copy of the template as "SharedSettings.vts" in a temporary folder.
    SettingsFile();

    const std::string &Path() const { return m_path; }
    const TempDir &Dir() const { return m_dir; }
    // Runs SQL on a connection of its own (as another program would).
    void Exec(const std::string &sql) const;
    // One text value (NULL as "<null>") of a query on a connection of its own.
    std::string Value(const std::string &sql) const;

private:
    TempDir m_dir;
    std::string m_path;
};

class RecordingDB : public SharedSettsDB
{
public:
    void ReportError(const std::string &text) override { reports.push_back(text); }
    std::vector<std::string> reports;
};
