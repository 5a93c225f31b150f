// Scratch folders: all under one parent, kept while their owner lives, removed at the next
// start once it is gone, however it went.
#include "app/game/scratch_folder.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/lab/lab_fixture.h"

namespace fs = std::filesystem;

namespace {
using ScratchFolders = LabFixture;

// A process that makes a scratch folder, says where, and waits to be killed.
std::string folderOfAKilledProcess() {
    int said[2];
    if (pipe(said) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        ScratchFolder folder;
        ssize_t ignored = write(said[1], folder.path().c_str(), folder.path().size());
        (void)ignored;
        close(said[1]);
        pause();
        _exit(0);
    }
    close(said[1]);
    char path[512] = {};
    ssize_t got = read(said[0], path, sizeof path - 1);
    close(said[0]);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return got > 0 ? path : "";
}

TEST_F(ScratchFolders, LiveOnesStayAndThoseOfKilledRunsGo) {
    std::string parent = ScratchFolder::parentFolder();
    EXPECT_EQ(parent, temp + "runtime/tindra-scratch-" + std::to_string(getuid()) + "/");
    struct stat info {};
    ASSERT_EQ(stat(parent.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    std::string killed = folderOfAKilledProcess();
    ASSERT_FALSE(killed.empty());
    EXPECT_TRUE(fs::exists(killed)) << "a SIGKILL leaves it behind";
    // One whose owner died while making it, long ago, and one being made right now.
    fs::create_directories(parent + "new-old");
    fs::last_write_time(parent + "new-old",
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    fs::create_directories(parent + "new-now");

    ScratchFolder live;
    ASSERT_FALSE(live.path().empty());
    EXPECT_EQ(live.path().rfind(parent + "run-", 0), 0u) << live.path();
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_FALSE(fs::exists(parent + "new-old"));
    EXPECT_TRUE(fs::exists(parent + "new-now"));

    std::string ended;
    {
        ScratchFolder other;  // its sweep leaves the live one alone
        ended = other.path();
        EXPECT_TRUE(fs::exists(live.path()));
        EXPECT_EQ(ScratchFolder::removeStale(), 0);
    }
    EXPECT_FALSE(fs::exists(ended)) << "an owner that ends cleanly removes its own";
    EXPECT_TRUE(fs::exists(live.path()));
}

TEST_F(ScratchFolders, AParentThatIsNotPrivateIsPassedOver) {
    std::string parent = temp + "runtime/tindra-scratch-" + std::to_string(getuid());
    fs::create_directories(temp + "elsewhere");
    fs::create_symlink(temp + "elsewhere", parent);  // planted: never ours to write into
    EXPECT_NE(ScratchFolder::parentFolder().rfind(temp, 0), 0u) << ScratchFolder::parentFolder();
}

}  // namespace
