#pragma once
// Lists a remote folder (the job's remoteUrl) in long format into one text, lines ending in CR LF
// for FTP and SFTP alike. A listing larger than MaxListingBytes fails: a server that lists without
// end must not take the program's memory.
#include "transfer/FtpWorkerCmdBase.h"

#include <string>

class ftpWorkerCmdRdir : public ftpWorkerCmdBase
{
public:
    using ftpWorkerCmdBase::ftpWorkerCmdBase;
    bool Exec() override;

    // Tens of thousands of entries fit many times over.
    static constexpr size_t MaxListingBytes = 16u << 20;

    // Added to the FTP listing command when not empty.
    wxString pathArgument;
    // Receives the listing; the job's resultText when none.
    wxString *listingOut = nullptr;

private:
    // Appends to the listing while it stays within MaxListingBytes.
    bool Append(const char *data, size_t length);
    // FTP listings travel in ASCII mode, in which libcurl turns CR LF into LF before its write
    // function: a line feed within a name could no longer be told from the end of a line. The
    // bytes as they came are taken from libcurl's debug function; the write function only stops
    // a listing past the limit.
    static int RawListingCallback(CURL *handle, curl_infotype type, char *data, size_t size, void *command);
    static size_t ListingCallback(char *data, size_t size, size_t count, void *command);
    // libcurl hands an SFTP listing over one entry per write, ending in a line feed: each becomes
    // a line ending in CR LF, so that a line feed within a name stays part of the name.
    static size_t SftpEntryCallback(char *data, size_t size, size_t count, void *command);

    std::string m_received;
    bool m_tooLarge = false;
};
