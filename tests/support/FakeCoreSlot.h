#pragma once
// Stands in for a manager that the core reaches through a slot: records what the core asks of it
// into a shared log, and answers Init and the theme check with settable results.
#include "core/CoreSlot.h"

#include <vector>

class FakeCoreSlot : public ThemeSlot
{
public:
    FakeCoreSlot(std::vector<wxString> &log, const wxString &name) : m_log(log), m_name(name) {}

    void Create() override
    {
        m_log.push_back("create " + m_name);
        exists = true;
    }
    bool Init(wxString &error) override
    {
        m_log.push_back("init " + m_name);
        error = initError;
        initialised = initResult;
        return initResult;
    }
    void Delete() override
    {
        m_log.push_back("delete " + m_name);
        exists = initialised = false;
    }
    bool IsStyleValid(const wxString &style, const wxString &base, const wxString &sub) override
    {
        m_log.push_back("style " + base + "/" + sub + "/" + style);
        return styleValid;
    }

    bool initResult = true;
    wxString initError;
    bool styleValid = true;
    bool exists = false;
    bool initialised = false;

private:
    std::vector<wxString> &m_log;
    wxString m_name;
};
