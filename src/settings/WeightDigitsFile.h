#pragma once
// How many decimal digits weights carry, per weight unit (0 kg, 1 lbs, 2 oz, 3 g, 4 tons, 5 l,
// 6 cl, 7 ml), kept in the INI file "config_weight.ini": one line per unit, key "=" digits.
#include <wx/string.h>

#include <map>

class WeightDigitsFile
{
public:
    // The most digits a weight may carry: more would overflow a weight's fixed-point value.
    static constexpr int MaxDigits = 6;

    // Starts with the defaults (kg 3, lbs 3, oz 3, g 2, tons 3, l 2, cl 2, ml 2).
    WeightDigitsFile();

    // Reads the file; a unit that is missing, not a number or outside 0..MaxDigits keeps its
    // default. A missing or unreadable file leaves every default; GetLoadError names a file that
    // is there but cannot be read (a folder, a FIFO, a huge file).
    void Load(const wxString &path);
    const wxString &GetLoadError() const { return m_loadError; }
    // Writes every unit into the file, keeping its other lines; the file is replaced whole. False,
    // leaving it as it is, when it is there but cannot be read.
    bool Save(const wxString &path) const;
    // False, leaving digits alone, for a number that is not a weight unit.
    bool Get(int unit, int &digits) const;

    // The file's key of a unit ("kg" ...), empty for other numbers.
    static wxString Key(int unit);

private:
    std::map<int, int> m_digits;
    wxString m_loadError;
};
