#pragma once
// Reading the Content-Disposition header of an HTTP answer: whether the body is an attachment, and
// the attachment's file name made safe to write inside a folder of our choosing.
#include <string>

#include <wx/string.h>

// The value begins with "attachment".
bool IsAttachment(const std::string &disposition);
// The file name of the value (between its first two double quotes, else after "filename="), as
// UTF-8, reduced to its last path component; empty when nothing usable is left ("", ".", "..",
// or a name holding control characters).
wxString AttachmentFileName(const std::string &disposition);
