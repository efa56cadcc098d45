#pragma once
// One compiled statement, kept to be bound, run, reset and run again. It owns the statement and
// finalizes it; it must not outlive its connection. Move-only.
#include "foundation/CppSQLite3Query.h"

struct sqlite3;
struct sqlite3_stmt;

class CppSQLite3Statement
{
public:
    CppSQLite3Statement() = default;
    CppSQLite3Statement(sqlite3 *db, sqlite3_stmt *vm);
    CppSQLite3Statement(CppSQLite3Statement &&other) noexcept;
    CppSQLite3Statement &operator=(CppSQLite3Statement &&other) noexcept;
    virtual ~CppSQLite3Statement();

    // Parameters count from 1. SQLite keeps its own copy of a text; a null text binds NULL.
    // Binding, running and clearing raise "Database not open" / "Null Virtual Machine pointer"
    // first, then SQLite's failures.
    void bindText(int param, const char *value);
    void bindInt(int param, int value);
    // Sets every parameter back to NULL.
    void clearBindings();

    // Runs the statement to its end and leaves it reset; answers the rows changed.
    int execDML();
    // Runs the statement up to its first row; the query borrows the statement, which can be reset
    // and run again. A run that finds no row leaves the statement reset.
    CppSQLite3Query execQuery();
    // Resets a statement (bindings stay); nothing without one.
    void reset();
    void finalize();

private:
    void checkDB() const;
    void checkVM() const;
    // Resets after a failed step and raises the failure.
    [[noreturn]] void resetAndRaise(int stepResult);

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_vm = nullptr;
};
