#pragma once
// Brings a settings file written by an older program of the family up to the layout this program
// uses ("1.0.6"): adds the missing server columns, repairs the editor tables that other programs
// keep in the same file, and creates every table of the template that the file lacks, with the
// template's rows. The whole upgrade is one transaction: the file either gets all of it and the
// new version, or stays as it was.
#include <wx/string.h>

#include <string>

class SharedSettsDB;

class DBaseUpgrader
{
public:
    // The layout this program writes and reads.
    static const char CurrentVersion[];

    // Works on the open database (not owned); oldVersion is the file's "DataBaseVersion", empty
    // when it has none.
    DBaseUpgrader(SharedSettsDB &db, std::string oldVersion);

    // Compares version texts component by component as numbers ("1.0.10" > "1.0.4"; missing
    // components count as 0); the empty text is older than every version. <0, 0 or >0.
    static int CompareVersions(const std::string &a, const std::string &b);
    // Whether the file's version is older than CurrentVersion.
    bool IsOlder() const;

    // The backup's path for this file: the subfolder "Vantorell Software" of its folder, its name
    // with "_" and the old version (dots as "_", only letters, digits, "_" and "-" kept), and "_1",
    // "_2" ... added while that name is taken.
    wxString BackupPath(const wxString &settingsPath) const;
    // Copies the settings file to BackupPath (making the folder, mode 0700); true on success.
    bool MakeBackup(const wxString &settingsPath);

    // Runs the upgrade with a checked copy of the template; false after a rollback. The version
    // is written only when it was older, so a newer file's version is never lowered.
    bool Upgrade(const wxString &templatePath);

private:
    bool RunSteps(const wxString &templatePath);
    bool UpgradeServerColumns();
    bool UpgradeEditorTables();
    // Creates the template's tables that the file lacks, with their rows (inside the upgrade's
    // transaction).
    bool CheckTables(const wxString &templatePath);
    bool HasTable(const std::string &table);
    // Names compare without regard to letter case, as SQLite matches them.
    bool HasColumn(const std::string &table, const std::string &column);
    bool Exec(const std::string &sql);

    SharedSettsDB &m_db;
    std::string m_oldVersion;
};
