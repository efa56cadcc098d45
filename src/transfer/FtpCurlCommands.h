#pragma once
// What every transfer command offers: run the job's request(s), turn the outcome into the job's
// final state, and build the quote commands (FTP, or SFTP) that travel with the request.
#include <wx/string.h>

class FtpCurlCommands
{
public:
    virtual ~FtpCurlCommands() = default;
    virtual bool Exec() = 0;
    virtual bool GetFeedback() = 0;
    virtual void BuildQuoteCommandSFTP() = 0;
    virtual void BuildQuoteCommand() = 0;

protected:
    // The job's HTTP option words, copied by the common preparation.
    wxString m_options;
};
