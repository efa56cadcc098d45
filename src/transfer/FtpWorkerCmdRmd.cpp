/*
 * Removes a remote folder, on request with all it holds. DeleteContent lists a folder, deletes its
 * files and links, and calls itself for each sub folder before removing that one; Exec removes the
 * top folder last, as RMD and rmdir take only empty folders. Listing and steps are commands of
 * their own, run one after another over the same connection. The first failure ends the walk, and
 * what was deleted until then stays deleted.
 */
#include "transfer/FtpWorkerCmdRmd.h"

#include "foundation/TraceLog.h"
#include "settings/UrlEscape.h"
#include "transfer/FolderHelper.h"
#include "transfer/FtpWorkerCmdDele.h"
#include "transfer/FtpWorkerCmdRdir.h"

#include <wx/intl.h>

void ftpWorkerCmdRmd::BuildQuoteCommand()
{
    m_quote = curl_slist_append(m_quote, wxString("RMD " + m_job->fileName).utf8_str());
    m_quote = curl_slist_append(m_quote, "NOOP");
}

void ftpWorkerCmdRmd::BuildQuoteCommandSFTP()
{
    // SFTP has no current folder to change to, so the command carries a path of its own; it is
    // quoted because libcurl splits the command at blanks.
    m_quote = curl_slist_append(m_quote, wxString("rmdir " + QuoteSftpPath(SftpPath(m_job->fileName))).utf8_str());
}

// Args go to the command's constructor after the connection: false makes ftpWorkerCmdRmd remove
// just the folder, ftpWorkerCmdDele gets none. State and error text set by the command stay in the
// copy of the job, so the caller has only the code to go by and must fail the real job itself.
template <class Command, class... Args>
int ftpWorkerCmdRmd::RunStep(const wxString &folder, const wxString &name, Args... args)
{
    // A step speaks for the job only through the job's counters: no events of its own, no
    // listing of the folder after every file.
    ftpWorkerMsg step(*m_job);
    step.eventHandler = nullptr;
    step.callback = nullptr;
    step.SetRemotePath(folder);
    step.fileName = name;
    Command command(m_curl, args...);
    command.Setup(&step, m_killTest, m_killData);
    command.Exec();
    return command.Result();
}

bool ftpWorkerCmdRmd::Advance()
{
    // Counts entries, not bytes. For a folder with three files, Exec adds 1 to bytesTotal and
    // DeleteContent 3; bytesDone reaches 4 when the folder itself is gone.
    m_job->bytesDone += 1;
    return ProgressUpdateNotifier();
}

bool ftpWorkerCmdRmd::DeleteContent(const wxString &path)
{
    ftpWorkerMsg listing(*m_job);
    listing.eventHandler = nullptr;
    listing.callback = nullptr;
    listing.SetRemotePath(path);
    // Everything goes, hidden names too: a folder keeping them could not be removed.
    listing.flags |= FLAG_HIDDEN_FILES;
    ftpWorkerCmdRdir rdir(m_curl);
    rdir.Setup(&listing, nullptr, nullptr);
    std::vector<ListingEntry> entries;
    // The listing arrives in listing.resultText because listingOut is not set. A listing that
    // fails or cannot be parsed ends the removal; it must not pass for an empty folder.
    if (!rdir.Exec() || !FolderHelper::GetInstance()->parseFtp(listing.resultText, entries, true)) {
        WL_TRACE_WRITE(TS_WARNING, wxString::Format("Could not parse folder content of %s.", MaskUrlCredentials(path)));
        if (m_job->State() != StateFailed && m_job->State() != StateKilled) {
            m_job->resultText = wxString::Format("Failed to get directory listing of remote folder %s",
                                                 MaskUrlCredentials(path));
            SetJobState(m_job, StateFailed);
        }
        return false;
    }
    if (entries.empty()) {
        WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("Folder %s is empty, nothing to do here.", MaskUrlCredentials(path)));
        return true;
    }
    m_job->bytesTotal += double(entries.size());
    if (!ProgressUpdateNotifier())
        return false;
    for (const ListingEntry &entry : entries) {
        // Asked before every entry, so a kill takes effect between two deletions.
        if (IsKillRequested() || m_job->State() == StateKilled) {
            WL_TRACE_WRITE(TS_MESSAGE, "Aborting job due to a KILL command.");
            return false;
        }
        // Both flags count: walking into a link to a folder would delete files that lie outside
        // the tree.
        if (entry.isFolder && !entry.isLink) {
            // The address needs the escaped name, while RunStep below gets the plain one, as it
            // becomes a fileName.
            const wxString sub = path + "/" + EscapeUrlPath(entry.name);
            if (!DeleteContent(sub)) {
                WL_TRACE_WRITE(TS_WARNING, wxString::Format("Failed to delete contents of %s", MaskUrlCredentials(sub)));
                // A failure deeper in the tree has already set state and text. They are kept,
                // because they name the entry that failed, and each level above would otherwise
                // replace them with a vaguer message.
                if (m_job->State() != StateFailed && m_job->State() != StateKilled) {
                    SetJobState(m_job, StateFailed);
                    m_job->resultText =
                        wxString::Format("Failed to delete contents of folder %s", MaskUrlCredentials(sub));
                }
                return false;
            }
            if (RunStep<ftpWorkerCmdRmd>(path, entry.name, false) != CURLE_OK) {
                if (m_job->State() != StateFailed && m_job->State() != StateKilled) {
                    SetJobState(m_job, StateFailed);
                    m_job->resultText = wxString::Format("Failed to remove folder %s", MaskUrlCredentials(sub));
                }
                return false;
            }
        } else {
            // A link goes as a link: by its own name, never through what it points to.
            const wxString name = FolderHelper::OwnName(entry);
            const int code = RunStep<ftpWorkerCmdDele>(path, name);
            if (code != CURLE_OK) {
                WL_TRACE_WRITE(TS_WARNING, wxString::Format("Failed to delete with error code %d: %s/%s.", code,
                                                            MaskUrlCredentials(path), name));
                if (m_job->State() != StateFailed && m_job->State() != StateKilled) {
                    SetJobState(m_job, StateFailed);
                    m_job->resultText = wxString::Format("Failed to delete (%d) %s/%s", code,
                                                         ftpWorkerMsg::getTargetPath(*m_job), name);
                }
                return false;
            }
        }
        if (!Advance())
            return false;
    }
    return true;
}

bool ftpWorkerCmdRmd::Exec()
{
    const wxString &name = m_job->fileName;
    // Must come before the walk, since the name becomes part of the path whose content is deleted.
    if (!CheckName(name))
        return false;
    m_job->bytesTotal += 1;
    if (m_withContent) {
        wxString folder = m_job->remoteUrl;
        if (!folder.EndsWith("/"))
            folder += "/";
        if (!DeleteContent(folder + EscapeUrlPath(name))) {
            // DeleteContent reports through its return value and the job's state; without a code
            // here, Result() would not show the failure.
            m_result = CURLE_ABORTED_BY_CALLBACK;
            if (m_job->State() != StateKilled && m_job->State() != StateFailed)
                SetJobState(m_job, StateFailed);
            return false;
        }
    }
    // Prepared only after the walk, because the nested commands use the same handle and leave
    // their own options on it.
    if (!ftpWorkerCmdBase::Exec())
        return false;
    m_result = SendQuote();
    if (m_result == CURLE_OK) {
        if (!Advance()) {
            m_result = CURLE_ABORTED_BY_CALLBACK;
            return false;
        }
        Relist();
        return true;
    }
    // Only a refused quote command has a server reply that explains it; other errors, such as a
    // dropped line, are just logged with their code.
    if (m_result == CURLE_QUOTE_ERROR)
        GetServerReply(&m_job->resultText);
    else
        WL_TRACE_WRITE(TS_WARNING, wxString::Format("Curl returned error code %d for job %u.", m_result, m_job->jobNum));
    return false;
}
