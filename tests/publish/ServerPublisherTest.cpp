// The publishing manager as the site generator's server publisher.
#include "publish/CSyncXml.h"
#include "publish/WLMNetManager.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

TEST(ServerPublisher, TheManagerIsThePublisherFromInitUntilDone)
{
    WLMNetManager *manager = WLMNetManager::GetInstance();
    ASSERT_EQ(ServerPublisher::Get(), nullptr);
    ASSERT_TRUE(manager->Init());
    EXPECT_EQ(ServerPublisher::Get(), manager);
    manager->Done();
    EXPECT_EQ(ServerPublisher::Get(), nullptr);
    ASSERT_TRUE(manager->Init());
    delete manager;
    EXPECT_EQ(ServerPublisher::Get(), nullptr);
}

TEST(ServerPublisher, WritesTheSyncListOfAFolderAndSaysWhenItCannot)
{
    TempDir dir;
    dir.Write("export/index.html", "<html/>");
    dir.Write("export/vtdata/images/a.jpg", "jpg");
    WLMNetManager *manager = WLMNetManager::GetInstance();
    ASSERT_TRUE(manager->Init());
    const wxString folder = dir.File("export");
    ASSERT_TRUE(manager->WriteSyncList(folder, folder + "/sync.xml"));
    CSyncXml lists;
    ASSERT_EQ(lists.Init(), 0);
    SyncFileList read;
    ASSERT_EQ(lists.LoadXml(folder + "/sync.xml", read), 0);
    std::set<wxString> names;
    for (const SyncFileEntry &entry : read)
        names.insert(entry.filename);
    EXPECT_EQ(names, (std::set<wxString>{"index.html", "vtdata/images/a.jpg"}));
    EXPECT_FALSE(manager->WriteSyncList(folder, dir.File("missing/sync.xml")));
    delete manager;
}

} // namespace
