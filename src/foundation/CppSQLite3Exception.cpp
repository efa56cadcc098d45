/*
 * Builds the message text once, at construction, so that reading it later does not depend on the
 * connection.
 */
#include "foundation/CppSQLite3Exception.h"

#include <sqlite3.h>

CppSQLite3Exception::CppSQLite3Exception(int code, const char *detail)
    : m_code(code)
{
    // Code 1000 with "Database not open" gives "CPPSQLITE_ERROR[1000]: Database not open". When
    // memory runs out sqlite3_mprintf answers null: the message is then empty, while the code is
    // still kept.
    char *text = sqlite3_mprintf("%s[%d]: %s", errorCodeAsString(code), code, detail ? detail : "");
    m_message = text ? text : "";
    sqlite3_free(text);
}

const char *CppSQLite3Exception::errorCodeAsString(int code)
{
    // Indexed by SQLite's primary result codes 0 to 25.
    static const char *const primary[] = {
        "SQLITE_OK",       "SQLITE_ERROR",  "SQLITE_INTERNAL",   "SQLITE_PERM",     "SQLITE_ABORT",
        "SQLITE_BUSY",     "SQLITE_LOCKED", "SQLITE_NOMEM",      "SQLITE_READONLY", "SQLITE_INTERRUPT",
        "SQLITE_IOERR",    "SQLITE_CORRUPT", "SQLITE_NOTFOUND",  "SQLITE_FULL",     "SQLITE_CANTOPEN",
        "SQLITE_PROTOCOL", "SQLITE_EMPTY",  "SQLITE_SCHEMA",     "SQLITE_TOOBIG",   "SQLITE_CONSTRAINT",
        "SQLITE_MISMATCH", "SQLITE_MISUSE", "SQLITE_NOLFS",      "SQLITE_AUTH",     "SQLITE_FORMAT",
        "SQLITE_RANGE"};
    // The table holds 26 names, so 25 is the last index; an extended code such as 2067 lies beyond
    // it and ends as UNKNOWN_ERROR.
    if (code >= 0 && code < int(sizeof primary / sizeof *primary))
        return primary[code];
    switch (code)
    {
    case SQLITE_ROW: return "SQLITE_ROW";
    case SQLITE_DONE: return "SQLITE_DONE";
    case CPPSQLITE_ERROR: return "CPPSQLITE_ERROR";
    default: return "UNKNOWN_ERROR";
    }
}
