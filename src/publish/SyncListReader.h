#pragma once
// Reads a synchronisation list file straight into its entries in one pass of the parser. The
// entries are those the toolkit's tree would give: each "file" element of each "files" element of
// the root "root", each field the first text (or CDATA section) directly inside its element, a
// text that begins with white space alone left out, as the toolkit leaves it out. A server's list
// of a large store holds tens of thousands of entries: building, copying and walking their tree
// took most of the time of an unchanged publication's comparison.
#include "publish/SyncFileEntry.h"

class SyncListReader
{
public:
    enum Result { Read, Failed, UnknownEncoding };

    // Failed, with the list empty, for a missing or unreadable file, one that is no regular file,
    // not well-formed XML, nested deeper than the program's XML files may be, or whose root is
    // not "root". UnknownEncoding for a document in an encoding that the parser itself cannot
    // read (the toolkit's reader knows more of them).
    static Result Load(const wxString &path, SyncFileList &list);
};
