#pragma once
// Hunspell dictionaries made at test time: a pair "<code>.aff" and "<code>.dic" of a few words,
// in UTF-8 or in a single-byte encoding named by the ".aff" file's "SET" line.
#include "support/TempDir.h"

#include <wx/strconv.h>

#include <string>
#include <vector>

struct TestDictionary
{
    // The bytes of the two files; words are written in the encoding.
    static std::string Aff(const std::string &encoding = "UTF-8")
    {
        return "SET " + encoding + "\nTRY esianrtolcdugmphbyfvkwzESIANRTOLCDUGMPHBYFVKWZ'\n";
    }
    static std::string Dic(const std::vector<wxString> &words, const std::string &encoding = "UTF-8")
    {
        wxCSConv conv(encoding == "ISO8859-1" ? "ISO-8859-1" : encoding);
        std::string bytes = std::to_string(words.size()) + "\n";
        for (const wxString &word : words) {
            const wxCharBuffer encoded = word.mb_str(conv);
            bytes.append(encoded.data(), encoded.length());
            bytes += "\n";
        }
        return bytes;
    }
    // Writes both files into a folder of the temporary folder ("" for the folder itself).
    static void Write(const TempDir &dir, const wxString &folder, const wxString &code,
                      const std::vector<wxString> &words, const std::string &encoding = "UTF-8")
    {
        const wxString base = folder.empty() ? code : folder + "/" + code;
        dir.Write(base + ".aff", Aff(encoding));
        dir.Write(base + ".dic", Dic(words, encoding));
    }
};
