#pragma once
// One SQLite connection with statements compiled once, registered under numbers of the caller's
// choosing, and then run again and again by number with integer parameters. No operation lets an
// SQLite failure out (but ExecScalar, see there): each writes an error line to the tracing log and
// answers a failure value. No lock of its own: a caller sharing it between threads serialises.
#include "foundation/CppSQLite3DB.h"

#include <map>
#include <string>
#include <vector>
#include <wx/string.h>

class DirectAccBase
{
public:
    DirectAccBase() = default;
    DirectAccBase(const DirectAccBase &) = delete;
    DirectAccBase &operator=(const DirectAccBase &) = delete;
    // Finalizes the statements, then closes the connection.
    ~DirectAccBase();

    // SQL texts and the file name reach SQLite as 7-bit text: any other character becomes "_".
    // Opens or creates the database (":memory:" for a private one); false on failure.
    bool Init(const wxString &fileName);
    // Runs the SQL text; the rows changed by its last statement, -1 on failure.
    int ExecDML(const wxString &sql);
    // Compiles the text and keeps it under the number. A number already taken keeps its statement;
    // a text that fails to compile leaves the number unregistered.
    void AddCompiledStatement(int number, const wxString &sql);

    // The runs below bind the integers to parameters 1, 2, ...; parameters beyond the list are
    // NULL. A list longer than the statement's parameters is a failure.
    // Runs a numbered change; the rows changed, -1 for an unregistered number or a failure.
    int ExecDMLCompiled(int number, const std::vector<int> &params = {});
    // Runs a numbered query up to its first row. The query borrows the statement: it is valid
    // until the number is run again. An unregistered number or a failure gives a query without a
    // statement.
    CppSQLite3Query ExecQuery(int number, const std::vector<int> &params = {});
    // Column 0 of the first row as an integer (read as atoi reads it); -1, with an error line, when
    // there is no row or no column. An unregistered number or a failed run raises
    // CppSQLite3Exception ("Null Virtual Machine pointer") to the caller.
    int ExecScalar(int number, const std::vector<int> &params = {});

private:
    static std::string ToAscii(const wxString &text);
    // Resets the statement and binds the list in order, every other parameter NULL.
    static void Bind(CppSQLite3Statement &statement, const std::vector<int> &params);

    CppSQLite3DB m_db;
    std::map<int, CppSQLite3Statement> m_statements;
};
