#pragma once
// A main window made as the program makes it, over throwaway settings, from the program's data
// archive or a copy of it that lacks some entries.
#include "foundation/DataArchive.h"
#include "mainwindow/CInterfaz.h"
#include "settings/ConfigWLM.h"
#include "support/ConfigFolders.h"

#include <gtest/gtest.h>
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
