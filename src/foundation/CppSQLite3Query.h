#pragma once
// Rows of one compiled SELECT, read forward. A query made by CppSQLite3DB owns (and finalizes) its
// statement; one made by CppSQLite3Statement only borrows it and must not outlive that statement.
// Neither may outlive its connection. Move-only: moving leaves the source without a statement.
#include <string>

struct sqlite3;
struct sqlite3_stmt;

class CppSQLite3Query
{
public:
    // No statement, at its end, no columns.
    CppSQLite3Query() = default;
    // A query over a statement that has just been stepped once (eof: it answered no row).
    CppSQLite3Query(sqlite3 *db, sqlite3_stmt *vm, bool eof, bool ownsStatement);
    CppSQLite3Query(CppSQLite3Query &&other) noexcept;
    CppSQLite3Query &operator=(CppSQLite3Query &&other) noexcept;
    virtual ~CppSQLite3Query();

    // Every operation below raises "Null Virtual Machine pointer" without a statement, and
    // "Invalid field index requested" / "Invalid field name requested" for a column that is not
    // in the result (names compare byte for byte).
    bool eof() const;
    int numFields() const;
    int fieldIndex(const char *name) const;
    const char *fieldName(int column) const;
    // SQLite's storage class of the current row's value: 1 integer, 2 float, 3 text, 4 blob, 5 NULL.
    int fieldDataType(int column) const;
    // The current row's value as text; null for NULL.
    const char *fieldValue(int column) const;
    // The current row's value, or the default for NULL.
    int getIntField(int column, int nullValue = 0) const;
    int getIntField(const char *name, int nullValue = 0) const;
    std::string getStringField(int column, const char *nullValue = "") const;
    std::string getStringField(const char *name, const char *nullValue = "") const;
    // Column 0 of the current row read as atoi reads text (leading blanks, a sign, digits; 0
    // without digits or for NULL), clamped to the int range.
    int getScalarInt() const;

    // Steps to the next row. A failing step drops the statement (finalized when owned, reset
    // when borrowed) and raises SQLite's code with the connection's error text.
    void nextRow();
    // Finalizes an owned statement; a borrowed one stays with its owner.
    void finalize();

private:
    void checkVM() const;
    void checkIndex(int column) const;
    // Drops the statement after a failed step and raises the failure.
    [[noreturn]] void dropAndRaise(int stepResult);

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_vm = nullptr;
    bool m_eof = true;
    int m_columns = 0;
    bool m_owns = false;
};
