/*
 * Wraps one SQLite connection for the settings classes and applies the column encryption on the
 * way. Open has to come first, because it reads the list of enciphered columns and builds the
 * field cipher, for which it needs the global settings and possibly their own cipher. From then on
 * strings read through the current query are deciphered, and values given to Insert and Update are
 * enciphered, by table and column name. ExecDML and execScalar bind their values unchanged. There
 * is one current query, so starting another ends it, whoever was reading.
 */
#include "settings/SharedSettsDB.h"

#include "foundation/BlowfishText.h"
#include "foundation/CppSQLite3Exception.h"
#include "settings/ClassicRand.h"
#include "settings/LeadingInt.h"
#include "settings/SettingsTables.h"

#include <ctime>
#include <iostream>

namespace {
const char *const DefaultKey =
    "fFPdtj8zEbWWksS8JWsqKyDxs0LHp7UyoOiNipnJntcFBQp6rLv5zvtZaTBdOdv199YBQCxAUbxVnudxTMBnJcnIHwr4sOE7Co4";

std::string &GlobalKey()
{
    // Built on first use, so it is ready even for code that runs during static initialization.
    static std::string key = DefaultKey;
    return key;
}

// Key characters: printable ASCII without the blank.
constexpr int KeyLength = 56;
constexpr char FirstKeyChar = '!';
// '!' is 33 and '~' is 126, which makes 94 possible characters.
constexpr int KeyChars = '~' - '!' + 1;
}

SharedSettsDB::SharedSettsDB() : m_db(std::make_unique<CppSQLite3DB>()) {}

SharedSettsDB::~SharedSettsDB()
{
    EndQuery();
}

const std::string &SharedSettsDB::DefaultGlobalSettingsKey()
{
    // A string separate from the one in GlobalKey, so replacing the key in use leaves the default
    // intact.
    static const std::string key = DefaultKey;
    return key;
}

void SharedSettsDB::SetGlobalSettingsKey(const std::string &key)
{
    // Each connection builds its global cipher once, so a new key has no effect on a connection
    // that has already met an enciphered global row.
    GlobalKey() = key;
}

const std::string &SharedSettsDB::GetGlobalSettingsKey()
{
    return GlobalKey();
}

bool SharedSettsDB::Open(const std::string &path)
{
    try {
        m_db->open(path.c_str());
    } catch (const CppSQLite3Exception &e) {
        Report("Failed to open database file: ", path, e);
        return false;
    }
    // Trouble in here is reported but does not change the result: if the list cannot be read, no
    // column counts as enciphered, and a field cipher is still created.
    LoadEncryptedFields();
    return true;
}

CppSQLite3Statement SharedSettsDB::Prepare(const std::string &sql, const Texts &params)
{
    CppSQLite3Statement statement = m_db->compileStatement(sql.c_str());
    // SQLite numbers parameters from 1, hence the shift. Numbers and ids arrive as decimal text as
    // well.
    for (size_t i = 0; i < params.size(); ++i)
        statement.bindText(static_cast<int>(i) + 1, params[i].c_str());
    return statement;
}

void SharedSettsDB::Report(const char *prefix, const std::string &what, const CppSQLite3Exception &e)
{
    ReportError(prefix + what + "\n" + e.errorMessage() + "\n");
}

void SharedSettsDB::ReportError(const std::string &text)
{
    std::cerr << text << std::flush;
}

bool SharedSettsDB::Query(const std::string &table, const std::string &sql, const Texts &params)
{
    EndQuery();
    m_hasQuery = true;
    try {
        m_statement = Prepare(sql, params);
        m_query = m_statement.execQuery();
    } catch (const CppSQLite3Exception &e) {
        // A current query without a statement remains: reading loops end at once.
        Report("Exception in query: ", sql, e);
        return false;
    }
    // Set only on success; after a failure it stays empty, as EndQuery left it.
    m_queryTable = table;
    return true;
}

bool SharedSettsDB::EndOfQuery()
{
    if (!m_hasQuery)
        return true;
    try {
        return m_query.eof();
    } catch (const CppSQLite3Exception &e) {
        Report("Exception in EndOfQuery", std::string(), e);
        // Answering true stops a loop over the rows, which could otherwise run on after an error.
        return true;
    }
}

void SharedSettsDB::NextRowQuery()
{
    if (!m_hasQuery)
        return;
    try {
        m_query.nextRow();
    } catch (const CppSQLite3Exception &e) {
        Report("Exception in NextRowQuery", std::string(), e);
    }
}

int SharedSettsDB::GetIntFieldQuery(const char *column)
{
    if (!m_hasQuery)
        return 0;
    try {
        return m_query.getIntField(column, 0);
    } catch (const CppSQLite3Exception &e) {
        Report("Exception in GetIntFieldQuery: ", column, e);
        return 0;
    }
}

std::string SharedSettsDB::GetStringFieldQuery(const char *column, const std::string &defaultValue)
{
    if (!m_hasQuery)
        return std::string();
    try {
        const char *value = m_query.fieldValue(m_query.fieldIndex(column));
        // NULL is sorted out before deciphering, so the default is returned as given and never
        // treated as enciphered text.
        if (!value)
            return defaultValue;
        // The lookup uses the name the caller passes, letter for letter, so a column renamed in
        // the SELECT is looked up under its alias.
        return IsEncryptedField(m_queryTable, column) ? m_fieldCipher->DecryptFromBase64(value) : value;
    } catch (const CppSQLite3Exception &e) {
        Report("Exception in GetStringFieldQuery: ", column, e);
        return defaultValue;
    }
}

void SharedSettsDB::EndQuery()
{
    // The query object is let go before the statement it steps through is finalized. SQLite
    // repeats the error of a failed step when finalizing, and that error has been dealt with
    // already; ignoring it also keeps the destructor, which calls this, from throwing.
    m_query = CppSQLite3Query();
    IgnoringSQLiteErrors([this] { m_statement.finalize(); });
    m_hasQuery = false;
    m_queryTable.clear();
}

bool SharedSettsDB::ExecDML(const std::string &sql, const Texts &params)
{
    try {
        Prepare(sql, params).execDML();
        return true;
    } catch (const CppSQLite3Exception &e) {
        Report("Exception in ExecDML: ", sql, e);
        return false;
    }
}

int SharedSettsDB::execScalar(const std::string &sql, const Texts &params)
{
    try {
        CppSQLite3Statement statement = Prepare(sql, params);
        const CppSQLite3Query query = statement.execQuery();
        // Throwing here sends a missing row through the same report and the same answer as an
        // SQLite error. Callers therefore cannot tell a stored 0 from a failure.
        if (query.eof() || query.numFields() < 1)
            throw CppSQLite3Exception(CppSQLite3Exception::CPPSQLITE_ERROR, "Invalid scalar query");
        return query.getScalarInt();
    } catch (const CppSQLite3Exception &e) {
        Report("Exception in execScalar: ", sql, e);
        return 0;
    }
}

SharedSettsDB::Texts SharedSettsDB::EncipherValues(const std::string &table, const Texts &columns,
                                                   const Texts &values) const
{
    // Works on a copy, so the caller's values remain plain text. Columns and values are matched by
    // position, up to the end of the shorter list.
    Texts out = values;
    const int position = FindEncryptedTable(table);
    if (position < 0)
        return out;
    for (size_t i = 0; i < columns.size() && i < out.size(); ++i)
        if (TableHasEncryptedField(position, columns[i]))
            out[i] = m_fieldCipher->EncryptToBase64(out[i]);
    return out;
}

bool SharedSettsDB::Insert(const std::string &table, const Texts &columns, const Texts &values)
{
    std::string names, marks;
    // The columns port and comment give the names "port,comment" and the marks "?,?"; the last one
    // gets no comma.
    for (size_t i = 0; i < columns.size(); ++i) {
        const char *separator = i + 1 < columns.size() ? "," : "";
        names += columns[i] + separator;
        marks += std::string("?") + separator;
    }
    const std::string sql = "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
    // The text is built before this check so that the report can show it; a table name outside the
    // list never reaches SQLite.
    if (!SettingsTables::IsKnown(table)) {
        ReportError("Exception in ExecDML: " + sql + "\nunknown table\n");
        return false;
    }
    return ExecDML(sql, EncipherValues(table, columns, values));
}

bool SharedSettsDB::Update(const std::string &table, const Texts &columns, const Texts &values,
                           const std::string &idColumn, int id)
{
    std::string assignments;
    for (size_t i = 0; i < columns.size(); ++i)
        assignments += columns[i] + "=?" + (i + 1 < columns.size() ? "," : "");
    // For TServers with the columns port and comment this gives "UPDATE TServers SET
    // port=?,comment=? WHERE IDServer=?".
    const std::string sql = "UPDATE " + table + " SET " + assignments + " WHERE " + idColumn + "=?";
    if (!SettingsTables::IsKnown(table)) {
        ReportError("Exception in ExecDML: " + sql + "\nunknown table\n");
        return false;
    }
    Texts params = EncipherValues(table, columns, values);
    // The mark for the id is the last one in the statement, so the id must be added last. Adding
    // it after the enciphering also keeps it plain.
    params.push_back(std::to_string(id));
    return ExecDML(sql, params);
}

int SharedSettsDB::GetLastInsertRowId() const
{
    return static_cast<int>(m_db->lastRowId());
}

bool SharedSettsDB::GetGlobalSettingsTable()
{
    // Once loaded, the cache is not read again, so values that other programs write later do not
    // show up on this connection.
    if (m_globalsLoaded)
        return true;
    try {
        CppSQLite3Query query = m_db->execQuery("SELECT * FROM TGlobalSettings");
        // Rows are gathered aside and swapped in when complete. An error halfway leaves the cache
        // and its flag untouched, and the next call reads again.
        std::map<std::string, GlobalSettingEntry> globals;
        for (; !query.eof(); query.nextRow()) {
            GlobalSettingEntry entry;
            entry.format = query.getIntField("GlobalFormat");
            entry.id = query.getIntField("IDGlobal");
            entry.encrypted = query.getIntField("GlobalEncrypt") == 1;
            entry.value = query.getStringField("GlobalValue");
            if (entry.encrypted)
                entry.value = GlobalCipher().DecryptFromBase64(entry.value);
            // If a name occurs twice, the row read last wins.
            globals[query.getStringField("GlobalName")] = entry;
        }
        m_globals.swap(globals);
    } catch (const CppSQLite3Exception &e) {
        Report("Exception in GetGlobalSettingsTable", std::string(), e);
        return false;
    }
    m_globalsLoaded = true;
    return true;
}

const BlowfishText &SharedSettsDB::GlobalCipher()
{
    // Created at the first enciphered value, which is the moment the key is taken.
    if (!m_globalCipher)
        m_globalCipher = std::make_unique<BlowfishText>(GetGlobalSettingsKey());
    return *m_globalCipher;
}

std::string SharedSettsDB::GetGlobalSetting(const std::string &name, const std::string &defaultValue)
{
    if (!GetGlobalSettingsTable())
        return defaultValue;
    const auto it = m_globals.find(name);
    return it == m_globals.end() ? defaultValue : it->second.value;
}

int SharedSettsDB::GetGlobalSettingInt(const std::string &name, int defaultValue)
{
    int value = defaultValue;
    // The empty default sends a missing name down the same path as a value without a leading
    // number.
    return ReadLeadingInt(GetGlobalSetting(name, std::string()), value) ? value : defaultValue;
}

bool SharedSettsDB::SetGlobalSetting(const std::string &name, const std::string &value, int format)
{
    // The cache tells whether the row exists, and so whether to update or insert; without it
    // nothing is written.
    if (!GetGlobalSettingsTable())
        return false;
    const auto it = m_globals.find(name);
    if (it != m_globals.end()) {
        // An existing row keeps its format and its encryption mark; the format argument counts
        // only for a new row.
        GlobalSettingEntry &entry = it->second;
        if (entry.value == value)
            return true;
        const std::string stored = entry.encrypted ? GlobalCipher().EncryptToBase64(value) : value;
        if (!ExecDML("UPDATE TGlobalSettings SET GlobalValue=? WHERE IDGlobal=?", {stored, std::to_string(entry.id)}))
            return false;
        // The cache follows only after the database has accepted the change, and it keeps the
        // plain text even when the stored value is enciphered.
        entry.value = value;
        return true;
    }
    if (!ExecDML("INSERT INTO TGlobalSettings (GlobalEncrypt, GlobalName, GlobalValue, GlobalFormat) VALUES (0, ?, ?, ?)",
                 {name, value, std::to_string(format)}))
        return false;
    // New rows are stored unenciphered. The id is remembered because later changes address the row
    // by IDGlobal.
    m_globals[name] = GlobalSettingEntry{false, value, format, GetLastInsertRowId()};
    return true;
}

bool SharedSettsDB::SetGlobalSettingInt(const std::string &name, int value)
{
    return SetGlobalSetting(name, std::to_string(value), 0);
}

// Fills two lists that share their index: the columns of the table at position i are at position i
// of the other. Must run before any enciphered column is read or written, since it also creates
// the field cipher.
void SharedSettsDB::LoadEncryptedFields()
{
    m_encryptedTables.clear();
    m_encryptedColumns.clear();
    const char *const sql = "SELECT * FROM TEncryptedTables JOIN TEncryptedFields ON IDEncTable=IDTable";
    try {
        for (CppSQLite3Query query = m_db->execQuery(sql); !query.eof(); query.nextRow()) {
            const std::string table = query.getStringField("TableName");
            const std::string column = query.getStringField("FieldName");
            const int position = FindEncryptedTable(table);
            // The join repeats the table name for each field. Rows (A, x), (A, y), (B, x) give the
            // tables A, B and the column lists {x, y}, {x}; repeated pairs are dropped.
            if (position < 0) {
                m_encryptedTables.push_back(table);
                m_encryptedColumns.push_back({column});
            } else if (!TableHasEncryptedField(position, column)) {
                m_encryptedColumns[position].push_back(column);
            }
        }
    } catch (const CppSQLite3Exception &e) {
        Report("Exception in query: ", sql, e);
        // Both lists are emptied together, so a partly read list is not used and the indexes still
        // match.
        m_encryptedTables.clear();
        m_encryptedColumns.clear();
    }

    std::string key;
    if (GetGlobalSettingInt("UsesPassword", 0) != 0) {
        key = GetGlobalSetting("EncryptionKey", std::string());
        // The flag is set but there is no key to go with it, so it is cleared and the key derived
        // from the magic number takes over.
        if (key.empty())
            SetGlobalSettingInt("UsesPassword", 0);
    }
    if (key.empty())
        key = MakeMagicKey();
    m_fieldCipher = std::make_unique<BlowfishText>(key);
}

int SharedSettsDB::FindEncryptedTable(const std::string &table) const
{
    for (size_t i = 0; i < m_encryptedTables.size(); ++i)
        if (m_encryptedTables[i] == table)
            return static_cast<int>(i);
    return -1;
}

bool SharedSettsDB::TableHasEncryptedField(int table, const std::string &column) const
{
    // Accepts the -1 of FindEncryptedTable, which lets IsEncryptedField chain the two calls
    // without a test of its own.
    if (table < 0 || static_cast<size_t>(table) >= m_encryptedColumns.size())
        return false;
    for (const std::string &known : m_encryptedColumns[table])
        if (known == column)
            return true;
    return false;
}

bool SharedSettsDB::IsEncryptedField(const std::string &table, const std::string &column) const
{
    return TableHasEncryptedField(FindEncryptedTable(table), column);
}

std::string SharedSettsDB::MakeMagicKey()
{
    int number = GetGlobalSettingInt("MagicNumber", -1);
    // A missing or non-numeric value gives -1. The new number is stored because the same key has
    // to be derived at the next opening, or fields enciphered now could not be deciphered then.
    if (number == -1) {
        number = static_cast<int>(std::time(nullptr));
        SetGlobalSettingInt("MagicNumber", number);
    }
    ClassicRand rand(static_cast<uint32_t>(number));
    std::string key;
    // Remainder 0 gives '!' and 93 gives '~'. The generator, the character range and the length
    // all shape the key, so changing one makes existing enciphered fields unreadable.
    for (int i = 0; i < KeyLength; ++i)
        key += static_cast<char>(FirstKeyChar + rand.Next() % KeyChars);
    return key;
}
