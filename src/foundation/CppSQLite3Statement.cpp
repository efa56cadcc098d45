/*
 * Runs one compiled statement repeatedly: bind, step, reset. execDML completes that round itself,
 * while execQuery stops on the first row and hands the same statement to a query, so it stays in
 * the middle of a run until it is reset. SQLite refuses to bind in that state, so a reset comes
 * before new values. Failed steps go through resetAndRaise, which leaves the statement ready for
 * another run.
 */
#include "foundation/CppSQLite3Statement.h"

#include "foundation/CppSQLite3Exception.h"

#include <sqlite3.h>

CppSQLite3Statement::CppSQLite3Statement(sqlite3 *db, sqlite3_stmt *vm)
    : m_db(db), m_vm(vm)
{
}

CppSQLite3Statement::CppSQLite3Statement(CppSQLite3Statement &&other) noexcept
{
    *this = std::move(other);
}

CppSQLite3Statement &CppSQLite3Statement::operator=(CppSQLite3Statement &&other) noexcept
{
    if (this == &other)
        return *this;
    IgnoringSQLiteErrors([this] { finalize(); });
    m_db = other.m_db;
    m_vm = other.m_vm;
    other.m_vm = nullptr;
    return *this;
}

CppSQLite3Statement::~CppSQLite3Statement()
{
    IgnoringSQLiteErrors([this] { finalize(); });
}

void CppSQLite3Statement::checkDB() const
{
    // A default-made statement fails here; one that was moved from keeps m_db and fails in
    // checkVM.
    if (!m_db)
        throw CppSQLite3Exception(CppSQLite3Exception::CPPSQLITE_ERROR, "Database not open");
}

void CppSQLite3Statement::checkVM() const
{
    if (!m_vm)
        throw CppSQLite3Exception(CppSQLite3Exception::CPPSQLITE_ERROR, "Null Virtual Machine pointer");
}

void CppSQLite3Statement::bindText(int param, const char *value)
{
    checkDB();
    checkVM();
    const int result = sqlite3_bind_text(m_vm, param, value, -1, SQLITE_TRANSIENT);
    if (result != SQLITE_OK)
        throw CppSQLite3Exception(result, "Error binding string param");
}

void CppSQLite3Statement::bindInt(int param, int value)
{
    checkDB();
    checkVM();
    const int result = sqlite3_bind_int(m_vm, param, value);
    if (result != SQLITE_OK)
        throw CppSQLite3Exception(result, "Error binding int param");
}

void CppSQLite3Statement::clearBindings()
{
    checkDB();
    checkVM();
    sqlite3_clear_bindings(m_vm);
}

int CppSQLite3Statement::execDML()
{
    checkDB();
    checkVM();
    const int result = sqlite3_step(m_vm);
    // A row counts as a failure too: a SELECT that finds one raises code 100, SQLITE_ROW.
    if (result != SQLITE_DONE)
        resetAndRaise(result);
    const int changed = sqlite3_changes(m_db);
    reset();
    return changed;
}

CppSQLite3Query CppSQLite3Statement::execQuery()
{
    checkDB();
    checkVM();
    const int result = sqlite3_step(m_vm);
    if (result == SQLITE_DONE)
    {
        reset();
        // The query still gets the statement: without it eof() would raise instead of answering
        // true.
        return CppSQLite3Query(m_db, m_vm, true, false);
    }
    if (result != SQLITE_ROW)
        resetAndRaise(result);
    // No reset here, as it would discard the row the query is about to read.
    return CppSQLite3Query(m_db, m_vm, false, false);
}

void CppSQLite3Statement::resetAndRaise(int stepResult)
{
    const int result = sqlite3_reset(m_vm);
    // A statement that answered a row where none was expected resets cleanly: report the step.
    if (result == SQLITE_OK)
        throw CppSQLite3Exception(stepResult, sqlite3_errstr(stepResult));
    throw CppSQLite3Exception(result, sqlite3_errmsg(m_db));
}

void CppSQLite3Statement::reset()
{
    if (!m_vm)
        return;
    // sqlite3_reset repeats the failure of the last step; an error here does not mean that the
    // reset itself failed.
    const int result = sqlite3_reset(m_vm);
    if (result != SQLITE_OK)
        throw CppSQLite3Exception(result, sqlite3_errmsg(m_db));
}

void CppSQLite3Statement::finalize()
{
    if (!m_vm)
        return;
    const int result = sqlite3_finalize(m_vm);
    // Cleared before raising, so that a later call or the destructor finds nothing to finalize.
    m_vm = nullptr;
    if (result != SQLITE_OK)
        throw CppSQLite3Exception(result, sqlite3_errmsg(m_db));
}
