#pragma once
// One SQLite connection. Texts (file names, SQL) are UTF-8 and go to SQLite byte for byte; build
// SQL that carries values with CppSQLite3Buffer / SqlFormat or bind them to a statement. Every
// failure raises CppSQLite3Exception. Used by one thread at a time.
#include "foundation/CppSQLite3Query.h"
#include "foundation/CppSQLite3Statement.h"
#include "foundation/CppSQLite3Table.h"

struct sqlite3;
struct sqlite3_stmt;

class CppSQLite3DB
{
public:
    CppSQLite3DB() = default;
    CppSQLite3DB(const CppSQLite3DB &) = delete;
    CppSQLite3DB &operator=(const CppSQLite3DB &) = delete;
    // Closes the connection.
    virtual ~CppSQLite3DB();

    // Opens the file for reading and writing, creating it when missing; closes a connection that
    // was open. A connection that fails to open is closed again at once.
    void open(const char *fileName);
    void close();

    // Every operation below raises "Database not open" without a connection.
    // Runs any number of statements; answers the rows changed by the last one.
    int execDML(const char *sql);
    // The query owns its statement and stands on the first row (or at its end).
    CppSQLite3Query execQuery(const char *sql);
    // Column 0 of the first row read as atoi reads it; "Invalid scalar query" without row or column.
    int execScalar(const char *sql);
    CppSQLite3Table getTable(const char *sql);
    CppSQLite3Statement compileStatement(const char *sql);
    // The row id of the last row inserted on this connection.
    long long lastRowId() const;

private:
    void checkDB() const;
    // Compiles the first statement of the text; a failure raises SQLite's code with no detail.
    sqlite3_stmt *compile(const char *sql);

    // How long a statement waits for another connection's lock before SQLite answers BUSY.
    static constexpr int BusyTimeoutMs = 60000;

    sqlite3 *m_db = nullptr;
};
