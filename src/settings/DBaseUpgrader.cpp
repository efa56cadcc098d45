/*
 * Upgrades an older settings file in place, inside one database transaction. Upgrade opens the
 * transaction and RunSteps does the work in order: add missing columns, repair the editor tables,
 * copy missing tables from the template, and write the new version last. Each step answers false
 * on failure, which travels up to Upgrade and ends in a rollback. MakeBackup is separate and not
 * called by Upgrade, so a caller that wants a copy of the old file has to run it first.
 */
#include "settings/DBaseUpgrader.h"

#include "foundation/CppSQLite3Buffer.h"
#include "foundation/CppSQLite3DB.h"
#include "foundation/CppSQLite3Exception.h"
#include "foundation/TraceLog.h"
#include "settings/SharedSettsDB.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cctype>
#include <limits>
#include <utility>
#include <vector>

const char DBaseUpgrader::CurrentVersion[] = "1.0.6";

namespace {
// The numbers of a version text: each "."-separated component's leading digits (0 without).
std::vector<unsigned long long> VersionNumbers(const std::string &version)
{
    // Starts with one zero, so even a text without digits has a first component to compare.
    std::vector<unsigned long long> numbers(1, 0);
    bool inDigits = true;
    for (const char c : version) {
        if (c == '.') {
            numbers.push_back(0);
            inDigits = true;
        } else if (inDigits && std::isdigit(static_cast<unsigned char>(c))) {
            unsigned long long &n = numbers.back();
            const unsigned long long max = std::numeric_limits<unsigned long long>::max();
            // Stops at the largest value instead of wrapping round, so an absurdly long number
            // still compares as very high.
            n = n > (max - 9) / 10 ? max : n * 10 + static_cast<unsigned>(c - '0');
        } else {
            // Digits after another character are ignored until the next dot: "1.0.10b3" gives 1,
            // 0, 10.
            inDigits = false;
        }
    }
    return numbers;
}

// The version as it may appear in a file name.
wxString VersionForFileName(const std::string &version)
{
    // The version comes from the file's contents, so its length is capped and characters such as
    // "/" are dropped before it becomes part of a path: "1.0.4" gives "1_0_4".
    constexpr size_t MaxLength = 32;
    wxString out;
    for (const char c : version) {
        if (out.length() == MaxLength)
            break;
        if (c == '.')
            out += '_';
        else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')
            out += c;
    }
    return out;
}
}

DBaseUpgrader::DBaseUpgrader(SharedSettsDB &db, std::string oldVersion) : m_db(db), m_oldVersion(std::move(oldVersion))
{
}

int DBaseUpgrader::CompareVersions(const std::string &a, const std::string &b)
{
    // Two empty texts are equal (0 - 0); an empty one against "1.0.4" gives 0 - 1 = -1, so a file
    // without a version counts as older.
    if (a.empty() || b.empty())
        return static_cast<int>(!a.empty()) - static_cast<int>(!b.empty());
    std::vector<unsigned long long> x = VersionNumbers(a);
    std::vector<unsigned long long> y = VersionNumbers(b);
    const size_t length = std::max(x.size(), y.size());
    // Padding to equal length makes "1.0" equal to "1.0.0"; without it the vector comparison would
    // rank the shorter one lower.
    x.resize(length, 0);
    y.resize(length, 0);
    return x < y ? -1 : (y < x ? 1 : 0);
}

bool DBaseUpgrader::IsOlder() const
{
    return CompareVersions(m_oldVersion, CurrentVersion) < 0;
}

wxString DBaseUpgrader::BackupPath(const wxString &settingsPath) const
{
    const wxFileName file(settingsPath);
    const wxString folder = file.GetPath() + "/Vantorell Software/";
    const wxString ext = file.HasExt() ? "." + file.GetExt() : wxString();
    const wxString base = file.GetName() + "_" + VersionForFileName(m_oldVersion);
    wxString path = folder + base + ext;
    // For settings.db at version 1.0.4 this tries settings_1_0_4.db, then settings_1_0_4_1.db, and
    // so on, so earlier backups are kept.
    for (int n = 1; wxFileName::Exists(path); ++n)
        path = folder + base + wxString::Format("_%d", n) + ext;
    return path;
}

bool DBaseUpgrader::MakeBackup(const wxString &settingsPath)
{
    const wxString folder = wxFileName(settingsPath).GetPath() + "/Vantorell Software";
    // A failure is answered, not shown: the caller asks the user what to do.
    wxLogNull quiet;
    if (!wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL))
        return false;
    return wxCopyFile(settingsPath, BackupPath(settingsPath), true);
}

bool DBaseUpgrader::Exec(const std::string &sql)
{
    return m_db.ExecDML(sql);
}

bool DBaseUpgrader::HasTable(const std::string &table)
{
    // Looks only in the main database, so a temporary or attached table of the same name does not
    // count.
    return m_db.execScalar("SELECT count(*) FROM main.sqlite_master WHERE type='table' AND lower(tbl_name)=lower(?)",
                           {table}) > 0;
}

bool DBaseUpgrader::HasColumn(const std::string &table, const std::string &column)
{
    return m_db.execScalar("SELECT count(*) FROM pragma_table_info(?) WHERE lower(name)=lower(?)",
                           {table, column}) > 0;
}

bool DBaseUpgrader::Upgrade(const wxString &templatePath)
{
    WL_TRACE_ENTRY();
    // IMMEDIATE takes the write lock at once, so a file in use by another writer is refused here,
    // before any step has run.
    if (!Exec("BEGIN IMMEDIATE TRANSACTION")) {
        WL_TRACE_RETURN(WL_FAILED, "The settings file is busy.");
        return false;
    }
    // SQLite undoes ALTER and CREATE TABLE in a rollback as well as row changes. A COMMIT that
    // fails as busy leaves the transaction open, so it needs the rollback too.
    if (!RunSteps(templatePath) || !Exec("COMMIT TRANSACTION")) {
        Exec("ROLLBACK TRANSACTION");
        WL_TRACE_WRITE(TS_ERROR, "The settings file could not be upgraded; it was left as it was.");
        WL_TRACE_RETURN(WL_FAILED, "Upgrade rolled back.");
        return false;
    }
    // The enciphered columns may have come with the upgrade.
    m_db.LoadEncryptedFields();
    WL_TRACE_RETURN(WL_OK, wxString());
    return true;
}

bool DBaseUpgrader::RunSteps(const wxString &templatePath)
{
    if (!UpgradeServerColumns() || !UpgradeEditorTables())
        return false;
    // Holds for 1.0.5 itself, for older files and for files without a version.
    if (CompareVersions(m_oldVersion, "1.0.5") <= 0) {
        // The tables come first: tglobalsettings may itself be one that the template supplies, and
        // an UPDATE on a missing table would fail the upgrade.
        if (!CheckTables(templatePath) ||
            !Exec("UPDATE tglobalsettings SET GlobalEncrypt=1 WHERE GlobalName='EncryptionKey'"))
            return false;
    }
    return !IsOlder() || m_db.SetGlobalSetting("DataBaseVersion", CurrentVersion, 2);
}

bool DBaseUpgrader::UpgradeServerColumns()
{
    // A file without the table gets it whole from the template.
    if (!HasTable("TServers"))
        return true;
    // Columns are tested by presence, not by version, so a file that already has them is left
    // alone. ALTER TABLE leaves NULL in existing rows, hence the UPDATE that follows.
    if (!HasColumn("TServers", "PassiveMode") &&
        !(Exec("ALTER TABLE TServers ADD PassiveMode INTEGER( 1 )") && Exec("UPDATE TServers SET PassiveMode = 1")))
        return false;
    if (!HasColumn("TServers", "connections") &&
        !(Exec("ALTER TABLE TServers ADD connections INTEGER(4)") && Exec("UPDATE TServers SET connections = 3")))
        return false;
    // ModDateSet stands for all three columns, which are added together.
    if (!HasColumn("TServers", "ModDateSet") &&
        !(Exec("ALTER TABLE TServers ADD Timezone INTEGER(4)") && Exec("ALTER TABLE TServers ADD ModDateSet INTEGER(1)") &&
          Exec("ALTER TABLE TServers ADD ModDateGet INTEGER(1)") &&
          Exec("UPDATE TServers SET Timezone=-1, ModDateSet=0, ModDateGet=0")))
        return false;
    return true;
}

// The editor tables belong to other programs of the family; a file without them skips their steps.
bool DBaseUpgrader::UpgradeEditorTables()
{
    const bool langs = HasTable("TEditorLangs");
    const bool types = HasTable("TEditorTypes");
    if (langs && CompareVersions(m_oldVersion, "1.0.4") < 0 &&
        !Exec("UPDATE TEditorLangs SET LangName = 'JavaScript' WHERE LangName = 'Javascript'"))
        return false;
    // Links each type to its language by name, ignoring case; a type whose language is not listed
    // gets NULL.
    if (types && langs && !HasColumn("TEditorTypes", "IDLang") &&
        !(Exec("ALTER TABLE TEditorTypes ADD IDLang INTEGER") &&
          Exec("UPDATE teditortypes SET IDLang = (SELECT IDLang FROM teditorlangs WHERE "
               "lower(teditortypes.LangName) = lower(teditorlangs.LangName) )")))
        return false;
    if (CompareVersions(m_oldVersion, "1.0.5") > 0)
        return true;
    // Filters on IDLang, so it has to come after the step that adds that column.
    if (types && !(Exec("UPDATE teditortypes SET Foreground = '50298880' WHERE IDLang=1 AND TypeIndex=30") &&
                   Exec("UPDATE teditortypes SET TypeName='Inline JavaScript' WHERE TypeName='Inline Javascript'")))
        return false;
    // The count keeps a second run from inserting the keyword twice.
    if (HasTable("teditorautokeywords") &&
        m_db.execScalar("SELECT count(*) FROM teditorautokeywords WHERE idlang = 1 AND autokeyvalue = 'head'") == 0 &&
        !Exec("INSERT INTO teditorautokeywords (idlang, autokeyvalue,selfclosed) VALUES (1, 'head', 0)"))
        return false;
    return true;
}

bool DBaseUpgrader::CheckTables(const wxString &templatePath)
{
    try {
        CppSQLite3DB source;
        source.open(templatePath.utf8_str());
        CppSQLite3Query tables = source.execQuery("SELECT tbl_name, sql FROM sqlite_master WHERE type = 'table'");
        for (; !tables.eof(); tables.nextRow()) {
            // HasTable asks the settings file, not the template, so a table that already exists
            // keeps its own rows and gets none of the template's.
            const std::string table = tables.getStringField(0);
            // SQLite makes its own tables (sqlite_sequence) as the others need them.
            if (table.compare(0, 7, "sqlite_") == 0 || HasTable(table))
                continue;
            WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("Creating table: %s", wxString::FromUTF8(table)));
            if (!Exec(tables.getStringField(1)))
                return false;
            CppSQLite3Query rows = source.execQuery(SqlFormat("SELECT * FROM \"%w\"", table.c_str()).c_str());
            std::string columns;
            // The names are listed explicitly and quoted, with %w doubling any quote inside them,
            // so values are matched to columns by name.
            for (int i = 0; i < rows.numFields(); ++i)
                columns += SqlFormat(i ? ",\"%w\"" : "\"%w\"", rows.fieldName(i));
            unsigned copied = 0;
            for (; !rows.eof(); rows.nextRow(), ++copied) {
                std::string values;
                for (int i = 0; i < rows.numFields(); ++i)
                    values += SqlFormat(i ? ",%Q" : "%Q", rows.fieldValue(i));
                // %Q quotes each value as text and writes NULL for a null pointer; the column's
                // type affinity then turns '3' into the number 3 in an INTEGER column.
                if (!Exec(SqlFormat("INSERT INTO \"%w\" (%s) VALUES (%s)", table.c_str(), columns.c_str(),
                                    values.c_str())))
                    return false;
            }
            WL_TRACE_WRITE(TS_VERBOSE,
                           wxString::Format("Copied %u rows of data into %s", copied, wxString::FromUTF8(table)));
        }
    } catch (const CppSQLite3Exception &e) {
        WL_TRACE_WRITE(TS_ERROR, wxString::Format("Error code %d: %s", e.errorCode(), e.errorMessage()));
        // An error while reading the template becomes a plain false, so Upgrade still reaches its
        // rollback.
        return false;
    }
    return true;
}
