#pragma once
// The one error type of the SQLite layer: SQLite's result code (or the layer's own code 1000) and
// a message "NAME[code]: detail" made when the error is raised.
#include <string>

class CppSQLite3Exception
{
public:
    // The layer's own code, for errors that SQLite did not report.
    static constexpr int CPPSQLITE_ERROR = 1000;

    // A null detail counts as an empty one.
    CppSQLite3Exception(int code, const char *detail);
    virtual ~CppSQLite3Exception() = default;

    int errorCode() const { return m_code; }
    const char *errorMessage() const { return m_message.c_str(); }

    // SQLite's constant name of a primary result code, "CPPSQLITE_ERROR" for 1000 and
    // "UNKNOWN_ERROR" for anything else.
    static const char *errorCodeAsString(int code);

private:
    int m_code;
    std::string m_message;
};

// Runs a clean-up that may raise where nothing may (destructors, moves), dropping its error.
template <class Cleanup>
void IgnoringSQLiteErrors(Cleanup &&cleanup) noexcept
{
    try
    {
        cleanup();
    }
    catch (const CppSQLite3Exception &)
    {
    }
}
