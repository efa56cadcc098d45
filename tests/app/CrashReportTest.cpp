// The crash report in process, its preview answered: mailed through xdg-email when a mail program
// starts, kept in the documents folder when none does, nothing kept when the user declines; the
// settings travel without their secrets.
#include "app/CrashReport.h"
#include "settings/ConfigWLM.h"
#include "support/ConfigFolders.h"
#include "support/RecordingLauncher.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <map>
#include <memory>
#include <set>

namespace {
// Stands in for the user at the preview: wxTEST_DIALOG hands the dialog to OnInvoked instead of
// running it modally, and the id returned there becomes the result of ShowModal. The expected type
// is plain wxDialog, so the title check is what tells the preview from another dialog.
class AnswerPreview : public wxExpectModalBase<wxDialog, AnswerPreview>
{
public:
    explicit AnswerPreview(int answer) : m_answer(answer) {}

protected:
    int OnInvoked(wxDialog *dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "Debug report \"Vantorell Wareloom Pro\"");
        return m_answer;
    }

private:
    int m_answer;
};

class ExpectWrittenBox : public wxExpectModalBase<wxMessageDialog, ExpectWrittenBox>
{
public:
    explicit ExpectWrittenBox(wxString path) : m_path(std::move(path)) {}

protected:
    int OnInvoked(wxMessageDialog *dialog) const override
    {
        // The path is part of the expected text, so the box must name the very file that the test
        // opens afterwards.
        EXPECT_EQ(dialog->GetMessage(), "The crash report is written to disk as:\n" + m_path);
        EXPECT_EQ(dialog->GetTitle(), "Message");
        return wxID_OK;
    }

private:
    wxString m_path;
};

// The entries of a zip file by name, with their bytes.
std::map<std::string, std::string> ZipEntries(const wxString &path)
{
    std::map<std::string, std::string> entries;
    wxFFileInputStream in(path);
    wxZipInputStream zip(in);
    // GetNextEntry leaves each entry to the caller, so the unique_ptr frees it at the end of the
    // round; null after the last entry ends the loop.
    while (wxZipEntry *entry = zip.GetNextEntry()) {
        std::unique_ptr<wxZipEntry> owned(entry);
        std::string bytes;
        char buffer[4096];
        // An entry of 10000 bytes arrives as 4096, 4096 and 1808, and a read of 0 then ends it.
        // Appending by LastRead keeps zero bytes and leaves out what an earlier read left in the
        // buffer.
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            bytes.append(buffer, zip.LastRead());
        // A repeated name replaces the earlier bytes, so the map's size counts distinct names.
        entries[entry->GetName().utf8_string()] = bytes;
    }
    return entries;
}

// The folders in the temporary folder that a crash report may leave.
std::set<wxString> ReportFolders()
{
    std::set<wxString> names;
    wxDir dir(wxFileName::GetTempDir());
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more; more = dir.GetNext(&name))
        if (name.StartsWith("wareloom-crash-") || name.Contains("dbgrpt"))
            names.insert(name);
    return names;
}
}

class CrashReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The documents folder lies in the throwaway folders.
        ASSERT_TRUE(ConfigWLM::GetInstance()->OpenSettings());
        documents = folders.Root().Path() + "/Documents";
        wxMkdir(documents);
        folders.Root().Write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + documents.utf8_string() + "\"\n");
        // The mailed report is searched for this word; without a stored secret that search could
        // not fail.
        ConfigWLM::GetInstance()->SetStockKeyWord("hush-word-31");
        // The report's folders go into a temporary folder of this test alone.
        wxGetEnv("TMPDIR", &oldTemp);
        // GetTempDir passes over a TMPDIR that names no existing folder, so the folder must be
        // there before the first call.
        wxMkdir(folders.Root().File("tmp"));
        wxSetEnv("TMPDIR", folders.Root().File("tmp"));
        oldName = wxTheApp->GetAppName();
        wxTheApp->SetAppName("Vantorell Wareloom Pro");
        // Taken after TMPDIR has changed, so that this set and the later ones list the same
        // folder.
        before = ReportFolders();
    }
    void TearDown() override
    {
        wxTheApp->SetAppName(oldName);
        // Empty when TMPDIR was unset, as wxGetEnv then leaves the string alone; a TMPDIR set to
        // nothing is unset here too.
        if (oldTemp.empty())
            wxUnsetEnv("TMPDIR");
        else
            wxSetEnv("TMPDIR", oldTemp);
        // Runs while the throwaway folders still exist, since the fixture's members are destroyed
        // after TearDown.
        ConfigWLM::DeleteInstance();
    }

    ConfigFolders folders;
    wxString documents;
    wxString oldName;
    wxString oldTemp;
    std::set<wxString> before;
    RecordingLauncher launcher;
};

TEST_F(CrashReport, IsMailedWithTheVersionAndTheSettingsWithoutSecrets)
{
    wxTEST_DIALOG(GenerateCrashReport(wxDebugReport::Context_Current), AnswerPreview(wxID_OK));
    ASSERT_EQ(launcher.started.size(), 1u);
    const std::vector<wxString> &mail = launcher.started[0];
    // Fatal, as the indexes up to 5 below need all six arguments.
    ASSERT_EQ(mail.size(), 6u);
    EXPECT_EQ(mail[0], "xdg-email");
    EXPECT_EQ(mail[2], "Vantorell Wareloom Pro/4296 - crash report");
    EXPECT_EQ(wxFileName(mail[4]).GetFullName(), "crashreport.zip");
    EXPECT_EQ(mail[5], "crash-reports@example.com");

    const auto entries = ZipEntries(mail[4]);
    bool version = false;
    for (const auto &entry : entries) {
        version = version || entry.second.find("<Progam Version>WLMPRO 4296</Progam Version>") != std::string::npos;
        // Searched in the unpacked bytes, since compression could hide the word in the zip itself.
        EXPECT_EQ(entry.second.find("hush-word-31"), std::string::npos) << entry.first;
    }
    EXPECT_TRUE(version);
    EXPECT_EQ(entries.count("SharedSettings.vts"), 1u);
    // No log file was written, so none is attached.
    EXPECT_EQ(entries.size(), 2u);
    // The mail program reads the zip later: it stays, and this test removes it.
    ASSERT_TRUE(wxFileName(mail[4]).GetPath().StartsWith(wxFileName::GetTempDir() + "/wareloom-crash-"));
    // The assertion above guards this recursive removal: a path without the expected prefix ends
    // the test before anything is deleted.
    EXPECT_TRUE(wxFileName::Rmdir(wxFileName(mail[4]).GetPath(), wxPATH_RMDIR_RECURSIVE));
    EXPECT_EQ(ReportFolders(), before);
}

TEST_F(CrashReport, WithoutAMailProgramLandsInTheDocumentsFolder)
{
    launcher.fail = true;
    const wxString copy = documents + "/WLM_Crash_Report.zip";
    // This text is no zip, so finding SharedSettings.vts under the same name later proves that the
    // old file was replaced.
    folders.Root().Write("Documents/WLM_Crash_Report.zip", "an older report");
    wxTEST_DIALOG(GenerateCrashReport(wxDebugReport::Context_Current), AnswerPreview(wxID_OK),
                  ExpectWrittenBox(copy));
    // The failing launcher still records the attempt: mail is tried once before the copy is kept.
    EXPECT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(ZipEntries(copy).count("SharedSettings.vts"), 1u);
    EXPECT_EQ(ReportFolders(), before);
}

TEST_F(CrashReport, ADeclinedPreviewKeepsNothing)
{
    wxTEST_DIALOG(GenerateCrashReport(wxDebugReport::Context_Current), AnswerPreview(wxID_CANCEL));
    EXPECT_TRUE(launcher.started.empty());
    EXPECT_FALSE(wxFileExists(documents + "/WLM_Crash_Report.zip"));
    EXPECT_EQ(ReportFolders(), before);
}
