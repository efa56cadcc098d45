// The core starts and ends the publishing manager and the hosting-service publisher through their
// slots, as the program registers them.
#include "core/Core.h"
#include "foundation/UndoRedoManager.h"
#include "publish/WLMNetManager.h"
#include "publish/WLMNetManagerSlot.h"
#include "publish/WLMNimbrel.h"
#include "publish/WLMNimbrelSlot.h"
#include "settings/ConfigWLM.h"
#include "support/ConfigFolders.h"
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
    ConfigWLM::DeleteInstance();
}

// The hosting-service publisher runs on the publishing manager's worker, which the core frees
// first: a dialogue still under way then must not reach the freed worker.
TEST(WLMNimbrelSlot, CoreStartsThePublisherOnTheManagersWorkerAndEndsItAfterTheWorker)
{
    ConfigFolders folders;
    ASSERT_TRUE(ConfigWLM::GetInstance()->OpenSettings());
    FakeCatalogueWindow window;
    CUndoRedoManager::GetInstance()->Init();
    WLMNetManagerSlot net;
    WLMNimbrelSlot hosted;
    CCore *core = CCore::GetInstance();
    core->SetSlot(CoreSlot::Net, &net);
    core->SetSlot(CoreSlot::Nimbrel, &hosted);
    ASSERT_EQ(core->Init(), 0) << core->GetLastError();
    WLMNimbrel *publisher = WLMNimbrel::GetInstance();
    EXPECT_TRUE(publisher->IsInitialized());
    EXPECT_EQ(HostedPublisher::Get(), publisher);
    // Nothing listens there: the log-in stays in flight on the worker.
    ConfigWLM::GetInstance()->SetNimbrelServiceUrl("https://127.0.0.1:9");
    ASSERT_EQ(WLMNimbrel::ApiUrl(), "https://127.0.0.1:9/api/nimbrel/");
    publisher->Connect("owner", "pw", nullptr, nullptr);

    core->Done();
    EXPECT_EQ(HostedPublisher::Get(), nullptr);
    EXPECT_EQ(ServerPublisher::Get(), nullptr);
    WLMNimbrel *fresh = WLMNimbrel::GetInstance();
    EXPECT_FALSE(fresh->IsInitialized());
    delete fresh;
    delete core;
    delete CUndoRedoManager::GetInstance();
    ConfigWLM::DeleteInstance();
}
