/*
 * Keeps one application's named settings in a map that is filled from the database at the first
 * lookup. Getters and setters all go through Find, which triggers that load. A write goes to the
 * table first and to the map only after it succeeded, so the map never runs ahead of the table.
 * The format stored with each value separates integers (0) from texts (2).
 */
#include "settings/ExtraSettings.h"

#include "settings/LeadingInt.h"
#include "settings/SettingsTables.h"
#include "settings/SharedSettsDB.h"


namespace {
// The value lists in InsertRow and UpdateRow follow this order and have to change with it.
const SharedSettsDB::Texts Columns = {"IDApp", "ESName", "ESValue", "ESFormat"};
}

void ExtraSettings::LoadFromTable()
{
    if (m_loaded || !m_db)
        return;
    // A failed query leaves m_loaded false, so the next lookup tries again.
    if (!m_db->Query(SettingsTables::ExtraSettings, "SELECT * FROM TExtraSettings WHERE IDApp=?",
                     {std::to_string(m_appId)}))
        return;
    m_settings.clear();
    for (; !m_db->EndOfQuery(); m_db->NextRowQuery()) {
        ExtraSettingRow row;
        row.ESValue = m_db->GetStringFieldQuery("ESValue");
        row.ESFormat = m_db->GetIntFieldQuery("ESFormat");
        row.IDExtraSettings = m_db->GetIntFieldQuery("IDExtraSettings");
        // Should a name occur in several rows, the last one read wins.
        m_settings[m_db->GetStringFieldQuery("ESName")] = row;
    }
    m_db->EndQuery();
    m_loaded = true;
}

const ExtraSettingRow *ExtraSettings::Find(const std::string &name)
{
    LoadFromTable();
    const auto it = m_settings.find(name);
    return it == m_settings.end() ? nullptr : &it->second;
}

bool ExtraSettings::SetText(const std::string &name, const std::string &value, int format)
{
    if (const ExtraSettingRow *held = Find(name)) {
        // An unchanged value costs no write; a changed format alone is enough to cause one.
        if (held->ESValue == value && held->ESFormat == format)
            return true;
        const int id = held->IDExtraSettings;
        if (!UpdateRow(id, name, value, format))
            return false;
        m_settings[name] = ExtraSettingRow{value, format, id};
        return true;
    }
    const int id = InsertRow(name, value, format);
    if (id < 0)
        return false;
    m_settings[name] = ExtraSettingRow{value, format, id};
    return true;
}

bool ExtraSettings::SetInt(const std::string &name, int value)
{
    return SetText(name, std::to_string(value), 0);
}

int ExtraSettings::GetInt(const std::string &name, int defaultValue)
{
    const ExtraSettingRow *held = Find(name);
    // A text row is not read as a number, even if it holds digits.
    if (!held || held->ESFormat != 0)
        return defaultValue;
    int value = defaultValue;
    return ReadLeadingInt(held->ESValue, value) ? value : defaultValue;
}

std::string ExtraSettings::GetText(const std::string &name, const std::string &defaultValue)
{
    const ExtraSettingRow *held = Find(name);
    return held && held->ESFormat == 2 ? held->ESValue : defaultValue;
}

int ExtraSettings::InsertRow(const std::string &name, const std::string &value, int format)
{
    // Without a database the answer is -1, which SetText reports as false.
    if (!m_db || !m_db->Insert(SettingsTables::ExtraSettings, Columns,
                               {std::to_string(m_appId), name, value, std::to_string(format)}))
        return -1;
    return m_db->GetLastInsertRowId();
}

bool ExtraSettings::UpdateRow(int id, const std::string &name, const std::string &value, int format)
{
    return m_db && m_db->Update(SettingsTables::ExtraSettings, Columns,
                                {std::to_string(m_appId), name, value, std::to_string(format)}, "IDExtraSettings", id);
}
