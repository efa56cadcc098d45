/*
 * Reads and writes the digits of each weight unit as an INI file, through a wxFileConfig held in
 * memory. The Units table ties a unit's number to its key and default, so its order is what the
 * numbers mean. Saving parses the file on disk again and puts the held digits over it, which keeps
 * the lines of other keys.
 */
#include "settings/WeightDigitsFile.h"

#include "foundation/RegularFile.h"
#include "foundation/ReplacingFile.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>

#include <memory>

namespace {
struct UnitEntry
{
    const char *key;
    int defaultDigits;
};
// In the order of the weight-unit numbers.
constexpr UnitEntry Units[] = {{"kg", 3}, {"lbs", 3}, {"oz", 3}, {"g", 2},
                               {"tons", 3}, {"l", 2}, {"cl", 2}, {"ml", 2}};
constexpr int UnitCount = sizeof(Units) / sizeof(Units[0]);

// The file's content as a configuration object: an empty one when there is no file, none when
// something is there that cannot be read (a folder, a FIFO, a huge file), with the reason.
std::unique_ptr<wxFileConfig> ReadFile(const wxString &path, wxString &error)
{
    wxLogNull quiet;
    std::string bytes;
    // Existence is tested first, so a missing file is no error and parses as empty text.
    if (wxFileName::Exists(path, wxFILE_EXISTS_ANY) && !ReadRegularFile(path, bytes, error, kMaxSettingsFileBytes)) {
        error = wxString::Format(_("The settings file \"%s\" cannot be read: %s."), path, error);
        return nullptr;
    }
    wxStringInputStream in(wxString::FromUTF8(bytes.data(), bytes.size()));
    return std::make_unique<wxFileConfig>(in);
}
}

WeightDigitsFile::WeightDigitsFile()
{
    for (int unit = 0; unit < UnitCount; ++unit)
        m_digits[unit] = Units[unit].defaultDigits;
}

wxString WeightDigitsFile::Key(int unit)
{
    return unit >= 0 && unit < UnitCount ? wxString(Units[unit].key) : wxString();
}

void WeightDigitsFile::Load(const wxString &path)
{
    m_loadError.clear();
    auto config = ReadFile(path, m_loadError);
    // With an empty configuration each Read below fails, which sets every unit back to its
    // default, even after an earlier successful Load.
    if (!config) {
        wxStringInputStream empty(wxString{});
        config = std::make_unique<wxFileConfig>(empty);
    }
    for (int unit = 0; unit < UnitCount; ++unit) {
        wxString text;
        long digits = 0;
        // For example, " 4 " is trimmed and taken as 4, while "7" is above MaxDigits and "2.5" is
        // no whole number, so both give the default.
        if (config->Read(Units[unit].key, &text) && text.Trim().Trim(false).ToLong(&digits) && digits >= 0 &&
            digits <= MaxDigits)
            m_digits[unit] = static_cast<int>(digits);
        else
            m_digits[unit] = Units[unit].defaultDigits;
    }
}

bool WeightDigitsFile::Save(const wxString &path) const
{
    wxString error;
    const auto config = ReadFile(path, error);
    if (!config)
        return false;
    // The map's keys come only from the constructor and Load, both within 0..UnitCount - 1, so
    // they index Units without a check.
    for (const auto &[unit, digits] : m_digits)
        config->Write(Units[unit].key, static_cast<long>(digits));
    wxMemoryOutputStream bytes;
    if (!config->Save(bytes, wxConvUTF8))
        return false;
    const wxStreamBuffer &buffer = *bytes.GetOutputStreamBuffer();
    return ReplacingFile::WriteAll(path, buffer.GetBufferStart(), buffer.GetIntPosition());
}

bool WeightDigitsFile::Get(int unit, int &digits) const
{
    const auto it = m_digits.find(unit);
    if (it == m_digits.end())
        return false;
    digits = it->second;
    return true;
}
