#pragma once
// What the folder downloads share: walks the remote folder that fileName names in the job's folder,
// listing each level on the job's handle, and adds one file job per listed file to the engine. Links
// are not followed, and listed names never leave their folder.
#include "transfer/FtpWorkerCmdBase.h"

#include <vector>

class FtpWorkerEngine;
struct ListingEntry;

class ftpWorkerCmdFolderWalk : public ftpWorkerCmdBase
{
public:
    // parseFailure: the job's sentence (with the folder's address) when a listing does not parse.
    ftpWorkerCmdFolderWalk(FtpCurlInfo &curl, FtpWorkerEngine *engine, const char *parseFailure)
        : ftpWorkerCmdBase(curl), m_engine(engine), m_parseFailure(parseFailure)
    {
    }

    // Walks folderUrl, whose local counterpart is localFolder; false when the job failed or was
    // killed. Entries it leaves out (links, names that could leave their folder) fail the job with
    // their names, after the files that can be copied have been added.
    bool GetContent(const wxString &folderUrl, const wxString &localFolder);

protected:
    // Counts the folder job itself and finds the address of its folder (no "/" at its end); false
    // (the job failed) when fileName is not a safe name.
    bool StartWalk(wxString &folderUrl);
    // Called once per folder, after its listing was read and before its file jobs are added; false
    // when the job has failed.
    virtual bool EnterFolder(const wxString &folderUrl, const wxString &localFolder) = 0;
    // Makes the new job (a copy of the folder job, set to fetch entry of folderUrl) what it is.
    virtual void SetupFileJob(ftpWorkerMsg &file, const ListingEntry &entry, const wxString &localFile) = 0;

private:
    // relative: the folder's path below the walked one ("" or ending in "/"), for the names of
    // what is left out.
    bool Walk(const wxString &folderUrl, const wxString &localFolder, const wxString &relative, int depth);

    FtpWorkerEngine *m_engine;
    const char *m_parseFailure;
    std::vector<wxString> m_skipped;
};
