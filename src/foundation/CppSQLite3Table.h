#pragma once
// A whole query result held in memory as text (sqlite3_get_table), read row by row through a
// current row. Move-only: moving leaves the source without results.

class CppSQLite3Table
{
public:
    CppSQLite3Table() = default;
    // Takes over SQLite's result array (column names first, then the values row after row).
    CppSQLite3Table(char **results, int rows, int columns);
    CppSQLite3Table(CppSQLite3Table &&other) noexcept;
    CppSQLite3Table &operator=(CppSQLite3Table &&other) noexcept;
    virtual ~CppSQLite3Table();

    // Every operation below raises "Null Results pointer" without results.
    int numFields() const;
    int numRows() const;
    // Raises "Invalid row index requested" outside 0 to numRows() - 1.
    void setRow(int row);
    // The named column (compared byte for byte) of the current row; null for NULL. Raises
    // "Invalid field name requested" for a name that is not a column and "Invalid row index
    // requested" when the table has no rows.
    const char *fieldValue(const char *name) const;

    void finalize();

private:
    void checkResults() const;

    char **m_results = nullptr;
    int m_rows = 0;
    int m_columns = 0;
    int m_currentRow = 0;
};
