#pragma once
// One record of a CSV import as the reader gave it: its bytes, the separators included, and the
// places of the separators, so that a record costs two buffers rather than one text per field
// (the reader makes a field's text when it is checked, and again when it is applied); and the
// line it begins on. Its SKU, category and parent texts are kept once checked, for the checks
// of the whole file.
#include <wx/string.h>

#include <string>
#include <utility>
#include <vector>

struct CsvRecord
{
    std::string bytes;
    std::vector<size_t> separators;
    long line = 0;
    wxString sku, category, parent;

    // An empty record has no field; a separator at the end is followed by an empty one.
    size_t FieldCount() const { return bytes.empty() ? 0 : separators.size() + 1; }
    // The bytes of a field below FieldCount, and their length.
    std::pair<const char *, size_t> Field(size_t i) const
    {
        const size_t begin = i == 0 ? 0 : separators[i - 1] + 1;
        const size_t end = i < separators.size() ? separators[i] : bytes.size();
        return {bytes.data() + begin, end - begin};
    }
};
