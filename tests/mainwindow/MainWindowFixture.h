#pragma once
// A main window made as the program makes it, over throwaway settings, from the program's data
// archive or a copy of it that lacks some entries.
#include "foundation/DataArchive.h"
#include "mainwindow/CInterfaz.h"
#include "settings/ConfigWLM.h"
#include "support/ConfigFolders.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

class MainWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(ConfigWLM::GetInstance()->OpenSettings()); }
    void TearDown() override
    {
        m_window.reset();
        ConfigWLM::DeleteInstance();
    }

    // The window object, made and created; Create's result in created.
    CInterfaz &MakeWindow(const wxString &archive = GetDataArchivePath())
    {
        m_window = std::make_unique<CInterfaz>();
        m_window->SetDataArchivePath(archive);
        created = m_window->Create("Wareloom", wxSize(1050, 750));
        return *m_window;
    }

    // A copy of the program's data archive without the entries whose names start with prefix.
    wxString ArchiveWithout(const wxString &prefix) const
    {
        const wxString path = m_folders.Root().File("lacking.dat");
        wxFFileInputStream in(GetDataArchivePath());
        wxZipInputStream zipIn(in);
        wxFFileOutputStream out(path);
        wxZipOutputStream zipOut(out);
        while (wxZipEntry *entry = zipIn.GetNextEntry()) {
            std::unique_ptr<wxZipEntry> owned(entry);
            if (!entry->GetInternalName().StartsWith(prefix))
                zipOut.CopyEntry(owned.release(), zipIn);
        }
        zipOut.Close();
        return path;
    }

    ConfigFolders m_folders;
    std::unique_ptr<CInterfaz> m_window;
    bool created = false;
};

// One window for every case of a table, made once for the suite: building it is what costs.
template <class Case>
class SharedMainWindow : public ::testing::TestWithParam<Case>
{
protected:
    static void SetUpTestSuite()
    {
        s_folders = new ConfigFolders;
        ConfigWLM::GetInstance()->OpenSettings();
        s_window = new CInterfaz;
        s_created = s_window->Create("Wareloom", wxSize(1050, 750));
    }
    static void TearDownTestSuite()
    {
        delete s_window;
        s_window = nullptr;
        ConfigWLM::DeleteInstance();
        delete s_folders;
        s_folders = nullptr;
    }

    static inline ConfigFolders *s_folders = nullptr;
    static inline CInterfaz *s_window = nullptr;
    static inline bool s_created = false;
};

// Case names for a table over a switch.
inline std::string OnOrOff(const ::testing::TestParamInfo<bool> &info)
{
    return info.param ? "On" : "Off";
}

// Removes a file that an earlier case may have left.
inline void RemoveIfThere(const wxString &path)
{
    if (wxFileExists(path))
        wxRemoveFile(path);
}
