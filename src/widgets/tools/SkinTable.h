#pragma once
// The table from which the build makes the skins' pictures (data/skins/SkinPictures.table): one
// row per picture with its size, where it comes from and what is done to it.
#include <wx/string.h>

#include <map>
#include <vector>

struct SkinPictureRow
{
    enum class Source { Tango, Drawing, Picture };
    enum class Step { Grey, Lighter, Darker };

    wxString name;
    int width = 0;
    int height = 0;
    Source source = Source::Picture;
    wxString origin;                      // Tango "<context>/<icon>", drawing file, or an earlier row's name
    std::map<wxString, wxString> values;  // {{key}} replacements of a drawing
    std::vector<Step> steps;
    bool inBasic = true;
    // A fixed picture, the same whatever the skin, in this folder of the data archive
    // ("StaticImages", or "images" for the card logos); empty for the skins' pictures.
    wxString fixedFolder;
    int line = 0;
};

// Reads the table. False, with the line and reason in error, for a malformed row, a size that is
// not positive, a name given twice, or a row made from a picture that no earlier row makes.
bool ReadSkinTable(const wxString &path, std::vector<SkinPictureRow> &rows, wxString &error);
