/*
 * Formats SQL text through SQLite's allocator, so results are released with sqlite3_free, which
 * accepts null.
 */
#include "foundation/CppSQLite3Buffer.h"

#include <cstdarg>
#include <sqlite3.h>

CppSQLite3Buffer::~CppSQLite3Buffer()
{
    clear();
}

void CppSQLite3Buffer::clear()
{
    sqlite3_free(m_text);
    m_text = nullptr;
}

const char *CppSQLite3Buffer::format(const char *pattern, ...)
{
    clear();
    va_list args;
    va_start(args, pattern);
    m_text = sqlite3_vmprintf(pattern, args);
    va_end(args);
    return m_text;
}

std::string SqlFormat(const char *pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    char *text = sqlite3_vmprintf(pattern, args);
    va_end(args);
    // Copied so that SQLite's buffer can be freed; a failed allocation yields an empty string.
    std::string result = text ? text : "";
    sqlite3_free(text);
    return result;
}
