/*
 * Wraps one SQLite connection and turns its error codes into CppSQLite3Exception. Calls that run
 * SQL or read the row id first pass checkDB, so they throw when nothing is open. compile prepares
 * the statements that compileStatement and execQuery hand over to their result objects, and
 * execScalar builds on execQuery.
 */
#include "foundation/CppSQLite3DB.h"

#include "foundation/CppSQLite3Exception.h"

#include <sqlite3.h>
#include <string>

CppSQLite3DB::~CppSQLite3DB()
{
    close();
}

void CppSQLite3DB::open(const char *fileName)
{
    close();
    const int result = sqlite3_open(fileName, &m_db);
    if (result != SQLITE_OK)
    {
        // SQLite usually gives a handle even when opening fails; the message belongs to it, so it
        // is copied before close releases it.
        const std::string text = sqlite3_errmsg(m_db);
        close();
        throw CppSQLite3Exception(result, text.c_str());
    }
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
}

void CppSQLite3DB::close()
{
    // Statements still alive keep the connection until they are finalized.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void CppSQLite3DB::checkDB() const
{
    if (!m_db)
        throw CppSQLite3Exception(CppSQLite3Exception::CPPSQLITE_ERROR, "Database not open");
}

int CppSQLite3DB::execDML(const char *sql)
{
    checkDB();
    char *error = nullptr;
    const int result = sqlite3_exec(m_db, sql, nullptr, nullptr, &error);
    if (result != SQLITE_OK)
    {
        // The message is SQLite's allocation: copied first, then freed before the throw.
        const std::string text = error ? error : "";
        sqlite3_free(error);
        throw CppSQLite3Exception(result, text.c_str());
    }
    // Counts the rows of the latest INSERT, UPDATE or DELETE; other statements, such as CREATE
    // TABLE, leave the former count standing.
    return sqlite3_changes(m_db);
}

sqlite3_stmt *CppSQLite3DB::compile(const char *sql)
{
    checkDB();
    sqlite3_stmt *vm = nullptr;
    const int result = sqlite3_prepare_v2(m_db, sql, -1, &vm, nullptr);
    if (result != SQLITE_OK)
        throw CppSQLite3Exception(result, nullptr);
    // A text of blanks or comments compiles to nothing.
    if (!vm)
        throw CppSQLite3Exception(CppSQLite3Exception::CPPSQLITE_ERROR, "Null Virtual Machine pointer");
    return vm;
}

CppSQLite3Statement CppSQLite3DB::compileStatement(const char *sql)
{
    return CppSQLite3Statement(m_db, compile(sql));
}

CppSQLite3Query CppSQLite3DB::execQuery(const char *sql)
{
    sqlite3_stmt *vm = compile(sql);
    // The first step is taken here, so the query starts on its first row, or at its end for
    // SQLITE_DONE.
    const int result = sqlite3_step(vm);
    if (result == SQLITE_DONE || result == SQLITE_ROW)
        return CppSQLite3Query(m_db, vm, result == SQLITE_DONE, true);
    // No query object took over the statement, so it is finalized here before the throw.
    const int finalized = sqlite3_finalize(vm);
    throw CppSQLite3Exception(finalized != SQLITE_OK ? finalized : result, sqlite3_errmsg(m_db));
}

int CppSQLite3DB::execScalar(const char *sql)
{
    CppSQLite3Query query = execQuery(sql);
    // An empty result throws instead of passing for 0.
    if (query.eof() || query.numFields() < 1)
        throw CppSQLite3Exception(CppSQLite3Exception::CPPSQLITE_ERROR, "Invalid scalar query");
    return query.getScalarInt();
}

CppSQLite3Table CppSQLite3DB::getTable(const char *sql)
{
    checkDB();
    char **results = nullptr;
    int rows = 0;
    int columns = 0;
    char *error = nullptr;
    const int result = sqlite3_get_table(m_db, sql, &results, &rows, &columns, &error);
    if (result != SQLITE_OK)
    {
        const std::string text = error ? error : "";
        sqlite3_free(error);
        throw CppSQLite3Exception(result, text.c_str());
    }
    return CppSQLite3Table(results, rows, columns);
}

long long CppSQLite3DB::lastRowId() const
{
    checkDB();
    return sqlite3_last_insert_rowid(m_db);
}
