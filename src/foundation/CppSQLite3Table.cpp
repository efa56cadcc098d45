/*
 * Reads cells of an array that SQLite allocated and this class frees. A lookup finds the column
 * among the names at the front of the array, then computes the cell from m_currentRow. Freeing
 * clears only the pointer, and checkResults relies on that to stop later reads.
 */
#include "foundation/CppSQLite3Table.h"

#include "foundation/CppSQLite3Exception.h"

#include <cstring>
#include <sqlite3.h>

CppSQLite3Table::CppSQLite3Table(char **results, int rows, int columns)
    : m_results(results), m_rows(rows), m_columns(columns)
{
}

CppSQLite3Table::CppSQLite3Table(CppSQLite3Table &&other) noexcept
{
    *this = std::move(other);
}

CppSQLite3Table &CppSQLite3Table::operator=(CppSQLite3Table &&other) noexcept
{
    if (this == &other)
        return *this;
    // Frees the target's own array first, as its pointer is overwritten next.
    finalize();
    m_results = other.m_results;
    m_rows = other.m_rows;
    m_columns = other.m_columns;
    m_currentRow = other.m_currentRow;
    other.m_results = nullptr;
    other.m_rows = other.m_columns = other.m_currentRow = 0;
    return *this;
}

CppSQLite3Table::~CppSQLite3Table()
{
    finalize();
}

void CppSQLite3Table::finalize()
{
    // A null pointer is a no-op for sqlite3_free_table, so finalize can be called repeatedly.
    sqlite3_free_table(m_results);
    m_results = nullptr;
}

void CppSQLite3Table::checkResults() const
{
    if (!m_results)
        throw CppSQLite3Exception(CppSQLite3Exception::CPPSQLITE_ERROR, "Null Results pointer");
}

int CppSQLite3Table::numFields() const
{
    checkResults();
    return m_columns;
}

int CppSQLite3Table::numRows() const
{
    checkResults();
    return m_rows;
}

void CppSQLite3Table::setRow(int row)
{
    checkResults();
    if (row < 0 || row >= m_rows)
        throw CppSQLite3Exception(CppSQLite3Exception::CPPSQLITE_ERROR, "Invalid row index requested");
    m_currentRow = row;
}

const char *CppSQLite3Table::fieldValue(const char *name) const
{
    checkResults();
    if (name)
        for (int column = 0; column < m_columns; ++column)
            if (m_results[column] && std::strcmp(name, m_results[column]) == 0)
            {
                // The row starts at 0 and setRow keeps it below m_rows, so this happens only
                // without rows.
                if (m_currentRow >= m_rows)
                    throw CppSQLite3Exception(CppSQLite3Exception::CPPSQLITE_ERROR, "Invalid row index requested");
                // The + 1 skips the names: with 3 columns, row 1 and column 2 give index (1 + 1) *
                // 3 + 2 = 8.
                return m_results[(m_currentRow + 1) * m_columns + column];
            }
    throw CppSQLite3Exception(CppSQLite3Exception::CPPSQLITE_ERROR, "Invalid field name requested");
}
