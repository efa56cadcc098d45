#include "SettingsFile.h"

#include "support/SourceTree.h"

#include <stdexcept>

SettingsFile::SettingsFile() : m_path(m_dir.File("SharedSettings.vts").utf8_string())
{
    const std::string script = TempDir::Read(SourcePath("data/sql/SharedSettings.sql"));
    if (script.empty())
        throw std::runtime_error("the template script data/sql/SharedSettings.sql is missing");
    Exec(script);
}

void SettingsFile::Exec(const std::string &sql) const
{
    CppSQLite3DB db;
    db.open(m_path.c_str());
    db.execDML(sql.c_str());
}

std::string SettingsFile::Value(const std::string &sql) const
{
    CppSQLite3DB db;
    db.open(m_path.c_str());
    CppSQLite3Query query = db.execQuery(sql.c_str());
    if (query.eof())
        return "<no row>";
    const char *value = query.fieldValue(0);
    return value ? value : "<null>";
}
