#include "SettingsFile.h"

#include <cstdlib>
#include <stdexcept>

SettingsFile::SettingsFile() : m_path(m_dir.File("SharedSettings.vts").utf8_string())
{
    const char *source = std::getenv("WL_SOURCE_DIR");
    if (!source)
        throw std::runtime_error("WL_SOURCE_DIR is not set: the template script cannot be found");
    const std::string script = TempDir::Read(wxString::FromUTF8(source) + "/data/sql/SharedSettings.sql");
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
