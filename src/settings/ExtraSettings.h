#pragma once
// The application's named settings (table TExtraSettings): numbers as decimal text with format 0,
// texts with format 2. Every change is written at once.
#include "settings/SettsBase.h"

#include <map>
#include <string>

struct ExtraSettingRow
{
    std::string ESValue;
    // 0 a whole number as decimal text, 2 a text.
    int ESFormat = 0;
    int IDExtraSettings = -1;
};

class ExtraSettings : public SettsBase
{
public:
    // Reads the application's rows once.
    void LoadFromTable();
    // Stores the value under the name when value or format changed; memory follows only a
    // write that succeeded.
    bool SetText(const std::string &name, const std::string &value, int format);
    bool SetInt(const std::string &name, int value);
    // The value while the row exists with format 0 and holds a number; otherwise the default.
    int GetInt(const std::string &name, int defaultValue);
    // The value while the row exists with format 2; otherwise the default.
    std::string GetText(const std::string &name, const std::string &defaultValue);

private:
    // The new row's id, or -1 when it could not be written.
    int InsertRow(const std::string &name, const std::string &value, int format);
    bool UpdateRow(int id, const std::string &name, const std::string &value, int format);
    const ExtraSettingRow *Find(const std::string &name);

    bool m_loaded = false;
    std::map<std::string, ExtraSettingRow> m_settings;
};
