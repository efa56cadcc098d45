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
#include "support/TempDir.h"

#include <gtest/gtest.h>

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

    // Opens a project file whose "shop" element holds the text given.
    int LoadShop(const std::string &shop, const std::string &version = "3.9.4296")
    {
        dir.Write("Shop.wlm", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><application><name>x</name><version>" +
                                  version + "</version></application><shop>" + shop + "</shop></root>");
        return project->LoadProject(dir.File("Shop.wlm"));
    }

    ConfigFolders folders;
    TempDir dir;
    FakeCatalogueWindow window;
    CCore *core = CCore::GetInstance();
    ProjectManager *project = ProjectManager::GetInstance();
};
