/*
 * Saves the variable's old state, sets the new value, and on destruction restores the old value or
 * unsets the variable.
 */
#pragma once
// Sets an environment variable for a test's lifetime.
#include <wx/string.h>
#include <wx/utils.h>

class EnvVar
{
public:
    EnvVar(const wxString &name, const wxString &value) : m_name(name), m_had(wxGetEnv(name, &m_old))
    {
        wxSetEnv(name, value);
    }
    ~EnvVar() { m_had ? wxSetEnv(m_name, m_old) : wxUnsetEnv(m_name); }
    EnvVar(const EnvVar &) = delete;
    EnvVar &operator=(const EnvVar &) = delete;

private:
    wxString m_name;
    // Declared before m_had, because m_had's initialiser writes the old value into this string.
    wxString m_old;
    bool m_had;
};
