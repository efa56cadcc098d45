#pragma once
// A started core (no slots) behind a recording main window, with a fresh undo history, per-user
// folders of its own and a temporary folder for project files.
#include "catalogue/PagesManager.h"
#include "core/Core.h"
#include "core/ProjectManager.h"
#include "foundation/UndoRedoManager.h"
#include "settings/ConfigWLM.h"
#include "support/ConfigFolders.h"
#include "support/FakeCatalogueWindow.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

// A file of the core tests' sources, such as a golden file.
inline wxString SourceFile(const wxString &name)
{
    return SourcePath("tests/core/" + name);
}

// Whether another XML reader takes the file.
inline bool XmllintReads(const wxString &path)
{
    const wxScopedCharBuffer utf8 = path.utf8_str();
    const char *const argv[] = {"xmllint", "--noout", utf8.data(), nullptr};
    return wxExecute(argv, wxEXEC_SYNC) == 0;
}

class ProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CUndoRedoManager::GetInstance()->Init();
        ASSERT_TRUE(ConfigWLM::GetInstance()->OpenSettings());
        ASSERT_EQ(core->Init(), 0) << core->GetLastError();
        ASSERT_EQ(core->SetInterfacePointer(&window), 0);
        ASSERT_EQ(project->NewProject(true), 0);
        window.calls.clear();
    }
    void TearDown() override
    {
        delete core;
        delete CUndoRedoManager::GetInstance();
        ConfigWLM::DeleteInstance();
    }

    ShopSettingsRecord Settings()
    {
        ShopSettingsRecord record;
        project->GetProject(record);
        return record;
    }

    // The project folder of an empty store beside "<name>.wlm", with its built-in pages unless
    // told otherwise.
    void WriteEmptyCatalogue(const wxString &name, bool withPages = true)
    {
        dir.Write(name + "_files/categories.xml", "<root/>");
        dir.Write(name + "_files/products.xml", "<root/>");
        if (withPages)
            dir.Write(name + "_files/pages.xml",
                      "<root><pages><page><type>shophome</type><id>1</id></page><page><type>category</type><id>2</id>"
                      "</page><page><type>cart</type><id>3</id></page></pages></root>");
    }

    // Opens a project file whose "shop" element holds the text given.
    int LoadShop(const std::string &shop, const std::string &version = "3.9.4296", bool withPages = true)
    {
        dir.Write("Shop.wlm", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><application><name>x</name><version>" +
                                  version + "</version></application><shop>" + shop + "</shop></root>");
        WriteEmptyCatalogue("Shop", withPages);
        return project->LoadProject(dir.File("Shop.wlm"));
    }

    ConfigFolders folders;
    TempDir dir;
    FakeCatalogueWindow window;
    CCore *core = CCore::GetInstance();
    ProjectManager *project = ProjectManager::GetInstance();
};
