// The cleanup watcher that server suites rely on: each guard's watcher ends with its own guard,
// whatever other guards the program made after it.
#include "support/CleanupGuard.h"
#include "support/TempDir.h"
#include "support/TestTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

namespace fs = std::filesystem;

TEST(CleanupGuard, AGuardsWatcherCleansUpWhileALaterGuardLives)
{
    TempDir made;
    const fs::path folder = fs::path(made.File("left behind").utf8_string());
    fs::create_directories(folder);
    auto first = std::make_unique<CleanupGuard>();
    CleanupGuard::Watch(CleanupGuard::Folder, folder.string());
    // The later watcher is forked while the first guard's socket is open in the program.
    CleanupGuard later;
    first.reset();
    const auto ceiling = std::chrono::steady_clock::now() + Scaled(std::chrono::milliseconds(kEventWaitMillis));
    while (fs::exists(folder) && std::chrono::steady_clock::now() < ceiling)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(fs::exists(folder)) << "the first watcher is still waiting";
}
