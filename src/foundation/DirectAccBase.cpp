/*
 * Wraps the SQLite classes, which raise exceptions, so that callers get plain values. Init has to
 * come first; statements are then registered by number, and each numbered run goes through Bind,
 * which wipes what the previous run left. ExecScalar builds on ExecQuery and reads only its first
 * row.
 */
#include "foundation/DirectAccBase.h"

#include "foundation/CppSQLite3Exception.h"

#include "foundation/TraceLog.h"

namespace
{
// The lines name the public operation (a literal), not the helper that failed.
void WriteError(const char *method, int line, const wxString &text)
{
    TraceLog *log = TraceLog::Get();
    if (log->WillWrite(TS_ERROR))
        log->Write(TraceLog::CurrentThreadId(), __FILE__, method, line, TS_ERROR, text);
}

void WriteError(const char *method, int line, const CppSQLite3Exception &error)
{
    // A step that meets a lock may give a line such as "5 : SQLITE_BUSY[5]: database is locked".
    WriteError(method, line, wxString::Format("%d : %s", error.errorCode(), wxString::FromUTF8(error.errorMessage())));
}
}

DirectAccBase::~DirectAccBase()
{
    // Statements must be finalized while their connection is open; left to the member destructors,
    // they would go only after close().
    m_statements.clear();
    m_db.close();
}

std::string DirectAccBase::ToAscii(const wxString &text)
{
    std::string ascii;
    ascii.reserve(text.length());
    // Replaces character for character: "Zoë" becomes "Zo_".
    for (wxUniChar c : text)
        ascii += c.GetValue() < 128 ? char(c.GetValue()) : '_';
    return ascii;
}

void DirectAccBase::Bind(CppSQLite3Statement &statement, const std::vector<int> &params)
{
    // An earlier query may have left the statement on a row, where SQLite refuses to bind.
    statement.reset();
    // A reset keeps the bindings, so without this a shorter list would run with values left from
    // the previous one.
    statement.clearBindings();
    // SQLite counts parameters from 1: {7, 9} sets parameter 1 to 7 and parameter 2 to 9. The
    // first integer too many makes bindInt raise SQLITE_RANGE.
    for (size_t i = 0; i < params.size(); ++i)
        statement.bindInt(int(i) + 1, params[i]);
}

bool DirectAccBase::Init(const wxString &fileName)
{
    try
    {
        m_db.open(ToAscii(fileName).c_str());
        return true;
    }
    catch (const CppSQLite3Exception &error)
    {
        WriteError("DirectAccBase::Init", __LINE__, error);
        return false;
    }
}

int DirectAccBase::ExecDML(const wxString &sql)
{
    try
    {
        return m_db.execDML(ToAscii(sql).c_str());
    }
    catch (const CppSQLite3Exception &error)
    {
        WriteError("DirectAccBase::ExecDML", __LINE__, error);
        return -1;
    }
}

void DirectAccBase::AddCompiledStatement(int number, const wxString &sql)
{
    // Tested before compiling, so a repeated registration costs no compilation.
    if (m_statements.count(number))
        return;
    try
    {
        m_statements.emplace(number, m_db.compileStatement(ToAscii(sql).c_str()));
    }
    catch (const CppSQLite3Exception &error)
    {
        WriteError("DirectAccBase::AddCompiledStatement", __LINE__, error);
    }
}

int DirectAccBase::ExecDMLCompiled(int number, const std::vector<int> &params)
{
    const auto found = m_statements.find(number);
    if (found == m_statements.end())
        return -1;
    try
    {
        Bind(found->second, params);
        return found->second.execDML();
    }
    catch (const CppSQLite3Exception &error)
    {
        WriteError("DirectAccBase::ExecDML", __LINE__, error);
        return -1;
    }
}

CppSQLite3Query DirectAccBase::ExecQuery(int number, const std::vector<int> &params)
{
    const auto found = m_statements.find(number);
    if (found == m_statements.end())
        return {};
    try
    {
        Bind(found->second, params);
        return found->second.execQuery();
    }
    catch (const CppSQLite3Exception &error)
    {
        WriteError("DirectAccBase::ExecQuery", __LINE__, error);
        return {};
    }
}

int DirectAccBase::ExecScalar(int number, const std::vector<int> &params)
{
    const CppSQLite3Query query = ExecQuery(number, params);
    // eof() raises for a query without a statement: the one failure the caller sees.
    if (query.eof() || query.numFields() < 1)
    {
        WriteError("DirectAccBase::ExecScalar", __LINE__,
                   "Invalid precompiled scalar query: no result set or no fileds in result.");
        return -1;
    }
    // Dropping the query leaves the borrowed statement on this row until the next Bind resets it.
    return query.getScalarInt();
}
