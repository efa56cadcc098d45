#pragma once
// "data.php", the own-server store's data: one PHP array with the store's settings (shop.xml),
// categories (groups.xml, by id), pages (pages.xml, in menu order) and products (products.xml,
// by id), read from the XML files one record at a time and written as they come.
// Every element becomes an array of its attributes ('@name') and children, children of one name
// under one key in order of first appearance; a name that repeats, a name of the collections and
// every child of "childrenid" hold a list. A text is a single-quoted PHP literal: the texts the
// program already escaped for scripts keep their escapes, every other text gets its backslashes
// and quotes escaped; the indentation around a text that starts on a new line is no part of it.
#include "foundation/XmlItemReader.h"

#include <wx/string.h>

#include <string>
#include <string_view>
#include <vector>

class ReplacingFile;

class PhpDataFile
{
public:
    // Writes target from the XML files of the folder; a file whose bytes stay the same is left
    // as it is, and a failure leaves the old file, never a part of a new one. False with the
    // reason.
    static bool Write(const wxString &xmlFolder, const wxString &target, wxString &error);

private:
    // The kinds of the names (XmlItemReader::MarkNames).
    enum : unsigned char {
        kList = 1,    // its elements are a list even when there is one
        kEscaped = 2, // its text arrives escaped for scripts already
        kLists = 4,   // its elements are lists, each name of them
    };

    explicit PhpDataFile(ReplacingFile &file);

    bool WriteAll(const wxString &xmlFolder);
    // Every element at the path of the file: its id (the number of the element at idPath), its
    // value and the text after it.
    bool Items(const wxString &file, const std::vector<std::string> &path, const std::vector<std::string> &idPath,
               const char *after);
    // An element's value: an array of its attributes and children, or its text.
    void Value(const XmlItem &element);
    void Text(std::string_view text, bool keepEscapes);
    bool Flush();

    ReplacingFile &m_file;
    XmlItemReader m_reader;
    std::string m_out;
    bool m_writeFailed = false;
};
