#pragma once
// SQL text made with SQLite's own formatter, the only safe way to put values into SQL: "%Q" gives
// a single-quoted literal with inner quotes doubled (NULL for a null text), "%q" the same without
// the outer quotes, "%w" an identifier escaped for double quotes. Never paste values with "%s".
#include <string>

class CppSQLite3Buffer
{
public:
    CppSQLite3Buffer() = default;
    ~CppSQLite3Buffer();
    CppSQLite3Buffer(const CppSQLite3Buffer &) = delete;
    CppSQLite3Buffer &operator=(const CppSQLite3Buffer &) = delete;

    // Replaces the held text (freeing the previous one) and answers it; null when out of memory.
    const char *format(const char *pattern, ...);
    operator const char *() const { return m_text; }
    void clear();

private:
    char *m_text = nullptr;
};

// The same formatter for a one-off text.
std::string SqlFormat(const char *pattern, ...);
