// The writable folder's lock: one holder at a time, in this process or another, and free
// again once the holder is gone, however it went.
#include "engine/core/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine_test.h"

namespace engine {
namespace {

class FolderLockTest : public test::EngineTest {};

TEST_F(FolderLockTest, OneHolderAtATimeAndFreeOnceItIsGone) {
    {
        FolderLock first(folder_);
        ASSERT_TRUE(first.held()) << first.problem();
        FolderLock second(folder_);
        EXPECT_FALSE(second.held());
        EXPECT_EQ(second.problem(), "process " + std::to_string(getpid()) + " holds it");
    }
    FolderLock again(folder_);
    EXPECT_TRUE(again.held());
}

TEST_F(FolderLockTest, AKilledHolderLeavesTheFolderFree) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock lock(folder_);
        char held = lock.held() ? 'y' : 'n';
        (void)!write(ready[1], &held, 1);
        pause();  // until killed
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    {
        FolderLock busy(folder_);
        EXPECT_FALSE(busy.held());
        EXPECT_EQ(busy.problem(), "process " + std::to_string(child) + " holds it");
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(FolderLock(folder_).held());
    close(ready[0]);
    close(ready[1]);
}

TEST_F(FolderLockTest, AFolderThatCannotHoldTheLockFileSaysWhy) {
    FolderLock lock(folder_ + "no/such/folder/");
    EXPECT_FALSE(lock.held());
    EXPECT_NE(lock.problem().find("No such file or directory"), std::string::npos);
}

}  // namespace
}  // namespace engine
