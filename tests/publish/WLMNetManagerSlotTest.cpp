// The core starts and ends the publishing manager through its slot, as the program registers it.
#include "core/Core.h"
#include "foundation/UndoRedoManager.h"
#include "publish/WLMNetManager.h"
#include "publish/WLMNetManagerSlot.h"
#include "support/FakeCatalogueWindow.h"

#include <gtest/gtest.h>

TEST(WLMNetManagerSlot, CoreInitialisesThePublishingManagerAndDeletesItWhenDone)
{
    FakeCatalogueWindow window;
    CUndoRedoManager::GetInstance()->Init();
    WLMNetManagerSlot slot;
    CCore *core = CCore::GetInstance();
    core->SetSlot(CoreSlot::Net, &slot);
    ASSERT_EQ(core->Init(), 0) << core->GetLastError();
    WLMNetManager *started = WLMNetManager::GetInstance();
    EXPECT_TRUE(started->IsInitialized());
    EXPECT_NE(started->GetWorker(), nullptr);

    core->Done();
    WLMNetManager *fresh = WLMNetManager::GetInstance();
    EXPECT_FALSE(fresh->IsInitialized()) << "the core's manager was deleted; the accessor makes a new one";
    delete fresh;
    delete core;
    delete CUndoRedoManager::GetInstance();
}
