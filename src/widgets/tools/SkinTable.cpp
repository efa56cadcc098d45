/*
 * Turns the text of the picture table into a list of rows, in the order of the lines. A line is
 * cut at "|" into name, size, source and steps, and the cells are checked from left to right. The
 * names read so far are kept in a set, which serves both to refuse repeated names and to check
 * that a row builds on an earlier one. Reading stops at the first bad line, and rows then holds
 * only those before it.
 */
#include "widgets/tools/SkinTable.h"

#include <wx/ffile.h>
#include <wx/tokenzr.h>

#include <set>

namespace {
bool Fail(wxString &error, int line, const wxString &why)
{
    error = wxString::Format("line %d: ", line) + why;
    return false;
}

// "24x32" gives 24 and 32. "24" fails because nothing follows an "x", and "24x32x2" because "32x2"
// is not a number. The results are untouched on failure.
bool ParseSize(const wxString &text, int &width, int &height)
{
    long w = 0, h = 0;
    if (!text.BeforeFirst('x').ToLong(&w) || !text.AfterFirst('x').ToLong(&h) || w <= 0 || h <= 0)
        return false;
    width = int(w);
    height = int(h);
    return true;
}
}

bool ReadSkinTable(const wxString &path, std::vector<SkinPictureRow> &rows, wxString &error)
{
    rows.clear();
    wxFFile file(path, "rb");
    wxString text;
    if (!file.IsOpened() || !file.ReadAll(&text, wxConvUTF8))
        return Fail(error, 0, "cannot read " + path);
    std::set<wxString> names;
    int number = 0;
    // The '\0' turns off the escape character, so a backslash in the table is plain text.
    for (wxString line : wxSplit(text, '\n', '\0')) {
        ++number;
        // Trimming also removes the carriage return of a file with Windows line ends.
        line.Trim().Trim(false);
        if (line.empty() || line.StartsWith("#"))
            continue;
        const wxArrayString cells = wxSplit(line, '|', '\0');
        if (cells.size() != 4)
            return Fail(error, number, "four columns expected");
        SkinPictureRow row;
        row.line = number;
        row.name = wxString(cells[0]).Trim().Trim(false);
        if (row.name.empty() || !names.insert(row.name).second)
            return Fail(error, number, "empty or repeated name " + row.name);
        if (!ParseSize(wxString(cells[1]).Trim().Trim(false), row.width, row.height))
            return Fail(error, number, "bad size " + cells[1]);

        wxArrayString source = wxStringTokenize(cells[2], " \t");
        if (source.empty())
            return Fail(error, number, "no source");
        const wxString first = source[0];
        // StartsWith fills origin with the rest of the word only when the prefix matches, so
        // "svg:card.svg" leaves "card.svg".
        if (first.StartsWith("tango:", &row.origin)) {
            row.source = SkinPictureRow::Source::Tango;
        } else if (first.StartsWith("svg:", &row.origin)) {
            row.source = SkinPictureRow::Source::Drawing;
        } else {
            row.source = SkinPictureRow::Source::Picture;
            row.origin = first;
            // The row's own name is in the set by now, so a row made from itself needs the second
            // test.
            if (!names.count(first) || first == row.name)
                return Fail(error, number, "made from " + first + ", which no earlier row makes");
        }
        for (size_t i = 1; i < source.size(); ++i) {
            if (row.source != SkinPictureRow::Source::Drawing || !source[i].Contains("="))
                return Fail(error, number, "unexpected " + source[i]);
            // The cut is at the first "=", so a value may contain more of them; a repeated key
            // keeps its last value.
            row.values[source[i].BeforeFirst('=')] = source[i].AfterFirst('=');
        }

        // The last three words set where the picture goes and may stand anywhere, while the order
        // of the others is the order of the work.
        for (const wxString &step : wxStringTokenize(cells[3], " \t")) {
            if (step == "grey")
                row.steps.push_back(SkinPictureRow::Step::Grey);
            else if (step == "lighter")
                row.steps.push_back(SkinPictureRow::Step::Lighter);
            else if (step == "darker")
                row.steps.push_back(SkinPictureRow::Step::Darker);
            else if (step == "nobasic")
                row.inBasic = false;
            else if (step == "static")
                row.fixedFolder = "StaticImages";
            else if (step == "cardlogo")
                row.fixedFolder = "images";
            else
                return Fail(error, number, "unknown step " + step);
        }
        rows.push_back(row);
    }
    return true;
}
