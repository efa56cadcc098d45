/*
 * Walks the rows of a statement that its maker has already stepped once, so the first row can be
 * read before nextRow is called. The getters that take a name turn it into an index and share the
 * path of the others, where checkIndex tests the statement before the column. Ownership decides
 * what finalize and a failed step do with the statement; once the pointer is gone, checkVM stops
 * further reads.
 */
#include "foundation/CppSQLite3Query.h"

#include "foundation/CppSQLite3Exception.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>

CppSQLite3Query::CppSQLite3Query(sqlite3 *db, sqlite3_stmt *vm, bool eof, bool ownsStatement)
    : m_db(db), m_vm(vm), m_eof(eof), m_columns(sqlite3_column_count(vm)), m_owns(ownsStatement)
{
}

CppSQLite3Query::CppSQLite3Query(CppSQLite3Query &&other) noexcept
{
    *this = std::move(other);
}

CppSQLite3Query &CppSQLite3Query::operator=(CppSQLite3Query &&other) noexcept
{
    if (this == &other)
        return *this;
    // An owned statement must go before its pointer is overwritten, or nothing could finalize it
    // any more.
    IgnoringSQLiteErrors([this] { finalize(); });
    m_db = other.m_db;
    m_vm = other.m_vm;
    m_eof = other.m_eof;
    m_columns = other.m_columns;
    m_owns = other.m_owns;
    // Only one of the two queries may finalize the statement, so the source gives up pointer and
    // ownership together.
    other.m_vm = nullptr;
    other.m_eof = true;
    other.m_columns = 0;
    other.m_owns = false;
    return *this;
}

CppSQLite3Query::~CppSQLite3Query()
{
    IgnoringSQLiteErrors([this] { finalize(); });
}

void CppSQLite3Query::checkVM() const
{
    if (!m_vm)
        throw CppSQLite3Exception(CppSQLite3Exception::CPPSQLITE_ERROR, "Null Virtual Machine pointer");
}

void CppSQLite3Query::checkIndex(int column) const
{
    checkVM();
    if (column < 0 || column >= m_columns)
        throw CppSQLite3Exception(CppSQLite3Exception::CPPSQLITE_ERROR, "Invalid field index requested");
}

bool CppSQLite3Query::eof() const
{
    checkVM();
    return m_eof;
}

int CppSQLite3Query::numFields() const
{
    checkVM();
    return m_columns;
}

int CppSQLite3Query::fieldIndex(const char *name) const
{
    checkVM();
    if (name)
        for (int column = 0; column < m_columns; ++column)
        {
            // The first of several columns with the same name wins.
            const char *columnName = sqlite3_column_name(m_vm, column);
            if (columnName && std::strcmp(name, columnName) == 0)
                return column;
        }
    // A null name ends here too.
    throw CppSQLite3Exception(CppSQLite3Exception::CPPSQLITE_ERROR, "Invalid field name requested");
}

const char *CppSQLite3Query::fieldName(int column) const
{
    checkIndex(column);
    return sqlite3_column_name(m_vm, column);
}

int CppSQLite3Query::fieldDataType(int column) const
{
    checkIndex(column);
    return sqlite3_column_type(m_vm, column);
}

const char *CppSQLite3Query::fieldValue(int column) const
{
    checkIndex(column);
    return reinterpret_cast<const char *>(sqlite3_column_text(m_vm, column));
}

int CppSQLite3Query::getIntField(int column, int nullValue) const
{
    // SQLite converts NULL to 0, so the type is asked first to tell it from a stored 0.
    if (fieldDataType(column) == SQLITE_NULL)
        return nullValue;
    return sqlite3_column_int(m_vm, column);
}

int CppSQLite3Query::getIntField(const char *name, int nullValue) const
{
    return getIntField(fieldIndex(name), nullValue);
}

std::string CppSQLite3Query::getStringField(int column, const char *nullValue) const
{
    const char *value = fieldValue(column);
    if (!value)
        value = nullValue;
    return value ? value : "";
}

std::string CppSQLite3Query::getStringField(const char *name, const char *nullValue) const
{
    return getStringField(fieldIndex(name), nullValue);
}

int CppSQLite3Query::getScalarInt() const
{
    const char *value = fieldValue(0);
    if (!value)
        return 0;
    // "12abc" gives 12. Where long has 64 bits, "3000000000" fits it but not an int, and the clamp
    // answers 2147483647.
    const long number = std::strtol(value, nullptr, 10);
    return int(std::clamp(number, long(INT_MIN), long(INT_MAX)));
}

void CppSQLite3Query::nextRow()
{
    checkVM();
    const int result = sqlite3_step(m_vm);
    if (result == SQLITE_DONE)
        m_eof = true;
    else if (result == SQLITE_ROW)
        m_eof = false;
    else
        dropAndRaise(result);
}

void CppSQLite3Query::dropAndRaise(int stepResult)
{
    // A borrowed statement belongs to its CppSQLite3Statement, which finalizes it later: only
    // reset it here.
    int result = m_owns ? sqlite3_finalize(m_vm) : sqlite3_reset(m_vm);
    // Finalizing or resetting normally repeats the failed step's code; should it answer OK, the
    // step's own code is raised instead of a success.
    if (result == SQLITE_OK)
        result = stepResult;
    // Cleared before raising, so that the destructor does not finalize the statement a second
    // time.
    m_vm = nullptr;
    m_owns = false;
    m_eof = true;
    throw CppSQLite3Exception(result, sqlite3_errmsg(m_db));
}

void CppSQLite3Query::finalize()
{
    // A borrowed pointer stays in place, so the query can still be read after this call.
    if (!m_vm || !m_owns)
        return;
    const int result = sqlite3_finalize(m_vm);
    m_vm = nullptr;
    m_owns = false;
    if (result != SQLITE_OK)
        throw CppSQLite3Exception(result, sqlite3_errmsg(m_db));
}
