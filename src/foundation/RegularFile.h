#pragma once
// The whole of a regular file. It is opened without waiting, so that a FIFO, which would wait for
// a writer, is refused at once like a device.
#include <wx/string.h>

#include <string>

// False with the reason, a phrase such as "it is not a regular file".
bool ReadRegularFile(const wxString &path, std::string &bytes, wxString &error);
