#pragma once
// What one job of the publishing manager is for: given to the engine as the job's user data and
// dropped when the job's end has been handled.
#include <wx/string.h>

struct NetTask
{
    enum Kind
    {
        Upload = 0,      // a file, or the creation of a folder (MakeFolder tells them apart)
        ServerList = 1,  // download of the server's "sync.xml"
        Delete = 3,
        ConnectionTest = 4,
        ChangeMode = 7,
        StockRequest = 8, // the store's stock script
        FolderListing = 9, // a folder looked into for what earlier runs left ("/"-ended path)
        UnsettledList = 10, // the server's list marking what the run is about to change as in doubt
        Restore = 11,       // an old file an interrupted replacement left aside goes back under its name
    };

    Kind kind;
    // Relative "/" path of the file or folder ("" for the base folder and the connection test).
    wxString path;
    bool makeFolder = false;
};

// How a job of the engine ended, read off its record on the interface thread.
struct JobOutcome
{
    unsigned jobNum = 0;
    unsigned type = 0;
    void *userData = nullptr;
    int errorCode = 0;
    // The job's own error text, else the engine's sentence for the error code.
    wxString sentence;
    // The job's reply or error text.
    wxString resultText;
};
