#pragma once
// What the owner of the hosting-service client asks it to transfer.
#include <wx/string.h>

#include <cstdint>

enum TransferOptions : int
{
    // Compare by hash, overwrite fetched files, end a complete upload with reason 1 (else 4).
    TRANSFER_SYNC = 0x1,
    // Fetch instead of upload.
    TRANSFER_DOWNLOAD = 0x2,
};

// How the file list is made.
enum TransferKind : int
{
    KindFolder = 1,
    KindSingleFile = 2,
    KindMixed = 3,
    KindBuffer = 4,
    KindJson = 5,
    KindOwnerFilled = 6,
};

struct TransferRequest
{
    // 0 or below: the first folder of the path names the account by its slug.
    int accountId = 0;
    int options = 0;
    int kind = 0;
    wxString text;
    // Local folder of an upload; remote folder of a download.
    wxString folder;
    // Remote base folder of an upload; local destination folder of a download.
    wxString target;
    wxString expectedDigest;
    // Given to every job as its user object.
    int32_t userNumber = 0;
};
