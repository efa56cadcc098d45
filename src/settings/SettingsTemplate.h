#pragma once
// The template settings file that the data archive carries as "ddbb/SharedSettings.vts": the
// layout the program works with, from which a missing settings file is made and an old one
// completed.
#include <wx/string.h>

class PrivateTempFolder;

// Whether the file reads as an SQLite database whose pages pass a quick check; why not otherwise
// (nothing is written to it).
bool ReadableSettingsFile(const wxString &path, wxString &why);

// Extracts the template into the folder and checks it (an SQLite file of the current layout).
// The copy's path; empty when the archive holds no usable template.
wxString ExtractSettingsTemplate(const wxString &archivePath, const PrivateTempFolder &folder);
