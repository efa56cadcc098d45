#pragma once
// The connection to the settings file shared with the maker's other programs, through which every
// settings table class reads and writes. One current query at a time with field getters, INSERT
// and UPDATE builders, plain statements and scalar queries. Values go in as bound parameters and
// reports name the SQL text, so that no value (often an enciphered secret) is ever written out.
//
// The columns listed in TEncryptedTables/TEncryptedFields are enciphered on the way in and
// deciphered on the way out with the field key; TGlobalSettings is read once into a cache.
//
// No exception gets out: each failure is reported (ReportError) and answered with a neutral
// value (false, 0, or a default). Texts are UTF-8, handed to SQLite byte for byte.
#include "foundation/CppSQLite3DB.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class BlowfishText;
class CppSQLite3Exception;

class SharedSettsDB
{
public:
    using Texts = std::vector<std::string>;

    // One row of TGlobalSettings; the value is always the plain text.
    struct GlobalSettingEntry
    {
        bool encrypted = false;
        std::string value;
        // 0 an integer written as decimal text, 2 a text.
        int format = 0;
        int id = 0;
    };

    SharedSettsDB();
    SharedSettsDB(const SharedSettsDB &) = delete;
    SharedSettsDB &operator=(const SharedSettsDB &) = delete;
    virtual ~SharedSettsDB();

    // The key of the enciphered rows of TGlobalSettings, shared by every program that uses the
    // file. It is a setting of its own: the built-in value is the default, and the program's
    // configuration may replace it before a file is opened.
    static const std::string &DefaultGlobalSettingsKey();
    static void SetGlobalSettingsKey(const std::string &key);
    static const std::string &GetGlobalSettingsKey();

    // Opens (creating when missing) the file and sets up the enciphered columns.
    bool Open(const std::string &path);

    // Starts the current query (ending the previous one). The table name decides which columns
    // GetStringFieldQuery deciphers. Parameters bind to "?" in order. End it with EndQuery once
    // read: while it is open, other programs cannot write the file.
    bool Query(const std::string &table, const std::string &sql, const Texts &params = {});
    // True without a current query or after its last row (also when stepping failed).
    bool EndOfQuery();
    void NextRowQuery();
    // A column of the current row; 0 for NULL, without a query or on failure.
    int GetIntFieldQuery(const char *column);
    // A column of the current row, the default for NULL or on failure; empty without a query.
    std::string GetStringFieldQuery(const char *column, const std::string &defaultValue = std::string());
    void EndQuery();

    // One statement; true on success.
    bool ExecDML(const std::string &sql, const Texts &params = {});
    // Column 0 of the first row as an integer; 0 on failure or without a row.
    int execScalar(const std::string &sql, const Texts &params = {});
    // One row into a table of SettingsTables; the values in column order.
    bool Insert(const std::string &table, const Texts &columns, const Texts &values);
    // The row whose idColumn is id.
    bool Update(const std::string &table, const Texts &columns, const Texts &values, const std::string &idColumn,
                int id);
    // The row id given to the last row inserted on this connection.
    int GetLastInsertRowId() const;

    // Where failures go: the standard error stream.
    virtual void ReportError(const std::string &text);

    // Global settings (TGlobalSettings).
    bool GetGlobalSettingsTable();
    std::string GetGlobalSetting(const std::string &name, const std::string &defaultValue);
    // The integer the value begins with; the default for a missing, empty or non-numeric value.
    int GetGlobalSettingInt(const std::string &name, int defaultValue);
    // Writes the value (enciphered when its row is marked so); nothing when it is unchanged.
    bool SetGlobalSetting(const std::string &name, const std::string &value, int format);
    bool SetGlobalSettingInt(const std::string &name, int value);

    // Enciphered columns.
    void LoadEncryptedFields();
    int FindEncryptedTable(const std::string &table) const;
    bool TableHasEncryptedField(int table, const std::string &column) const;
    bool IsEncryptedField(const std::string &table, const std::string &column) const;
    // The field key built from the file's "MagicNumber" (stored first when missing).
    std::string MakeMagicKey();

private:
    CppSQLite3Statement Prepare(const std::string &sql, const Texts &params);
    void Report(const char *prefix, const std::string &what, const CppSQLite3Exception &e);
    // The values with those of enciphered columns enciphered.
    Texts EncipherValues(const std::string &table, const Texts &columns, const Texts &values) const;
    const BlowfishText &GlobalCipher();

    std::unique_ptr<CppSQLite3DB> m_db;
    CppSQLite3Statement m_statement;
    CppSQLite3Query m_query;
    bool m_hasQuery = false;
    std::string m_queryTable;

    std::vector<std::string> m_encryptedTables;
    std::vector<std::vector<std::string>> m_encryptedColumns;
    std::unique_ptr<BlowfishText> m_fieldCipher;

    std::map<std::string, GlobalSettingEntry> m_globals;
    bool m_globalsLoaded = false;
    std::unique_ptr<BlowfishText> m_globalCipher;
};
