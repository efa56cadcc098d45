#pragma once
// The main window's text fields. Each says at creation which of its events the window wants: a
// numeric field is right-aligned; the others are switches the window's handlers consult.
#include <wx/textctrl.h>

class CCustomTextCtrl : public wxTextCtrl
{
public:
    struct Options
    {
        bool numeric = false;
        bool reportsChanges = false;
        bool reportsFocus = false;
        bool reportsTab = false;
    };

    CCustomTextCtrl(wxWindow *parent, wxWindowID id, const wxString &value, const wxPoint &pos, const wxSize &size,
                    long style, const Options &options)
        : wxTextCtrl(parent, id, value, pos, size, style | (options.numeric ? wxTE_RIGHT : 0)), m_options(options)
    {
    }

    const Options &GetOptions() const { return m_options; }

private:
    Options m_options;
};

// A right-aligned field holding a number.
class CCustomNumericalTextCtrl : public wxTextCtrl
{
public:
    CCustomNumericalTextCtrl(wxWindow *parent, wxWindowID id, double value, const wxPoint &pos, const wxSize &size,
                             long style)
        : wxTextCtrl(parent, id, wxString::FromCDouble(value), pos, size, style | wxTE_RIGHT)
    {
    }
};
