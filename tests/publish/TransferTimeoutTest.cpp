// The publishing manager hands the user's transfer time-out ("ProTransferTimeout") to its engine.
#include "publish/CWLMFtpWorker.h"
#include "publish/WLMNetManager.h"
#include "settings/ConfigWLM.h"
#include "settings/ProgramSettings.h"
#include "support/ConfigFolders.h"

#include <gtest/gtest.h>

TEST(WLMNetManager, TheEngineWaitsAsLongAsTheTransferTimeoutSetting)
{
    ConfigFolders folders;
    ConfigWLM *config = ConfigWLM::GetInstance();
    ASSERT_TRUE(config->OpenSettings()) << config->GetLastError();
    WLMNetManager *manager = WLMNetManager::GetInstance();
    ASSERT_TRUE(manager->Init());
    EXPECT_EQ(manager->GetWorker()->GetStallTimeout(), ProgramSettings::TransferTimeout.defaultValue);
    ASSERT_TRUE(config->SetInt(ProgramSettings::TransferTimeout.name, 7));
    ASSERT_TRUE(manager->Init());
    EXPECT_EQ(manager->GetWorker()->GetStallTimeout(), 7);
    delete manager;
    ConfigWLM::DeleteInstance();
}
