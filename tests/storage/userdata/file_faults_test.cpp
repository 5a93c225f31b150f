// A save, the repair of a damaged save and the move aside of an unreadable one, each stopped
// dead (a forked game killed just before the call) or failed at every one of their file
// calls: the folder always holds the old or the new save, readable, and nothing saved before
// is lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <map>

#include "storage/kept_aside.h"
#include "storage/save_keys.h"
#include "tests/storage/file_faults.h"
#include "tests/storage/storage_fixture.h"

namespace {

using Folder = std::map<std::string, std::string>;  // file name → bytes

class FileFaultTest : public StorageTest {
protected:
    Folder snapshot() const {
        Folder files;
        for (const std::string& name : folderFiles())
            files[name] = readFile(name);
        return files;
    }

    void restore(const Folder& files) {
        restart();
        for (const std::string& name : folderFiles())
            std::filesystem::remove(path(name));
        for (const auto& [name, bytes] : files)
            writeFile(name, bytes);
    }

    // The calls `act` makes, run once in this process on the prepared folder.
    std::vector<std::string> callsOf(const std::function<void()>& act, const Folder& prepared) {
        restore(prepared);
        std::vector<std::string> calls;
        {
            FileFaults faults;
            faults.limitWrites(kWriteLimit);
            act();
            calls = faults.calls();
        }
        restore(prepared);
        return calls;
    }

    // Runs `act` in a child process that dies just before call `index`.
    void killedBefore(size_t index, const std::function<void()>& act) {
        std::fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FileFaults faults;
            faults.limitWrites(kWriteLimit);
            faults.killBefore(index);
            act();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), FileFaults::kKilledStatus);
    }

    void failedAt(size_t index, const std::function<void()>& act) {
        FileFaults faults;
        faults.limitWrites(kWriteLimit);
        faults.failAt(index, EIO);
        act();
    }

    // Where a check is made: after `act` was killed just before call `index`, or after that
    // call failed.
    struct Moment {
        size_t index;
        const std::vector<std::string>& calls;
        bool killed;
        bool at(const std::string& call) const { return calls[index].rfind(call, 0) == 0; }
    };

    // Kills `act` before each of its calls, then fails each call in turn; `check` looks at
    // the folder after each.
    void atEveryCall(const std::function<void()>& act,
                     const std::function<void(const Moment&)>& check) {
        Folder prepared = snapshot();
        std::vector<std::string> calls = callsOf(act, prepared);
        ASSERT_FALSE(calls.empty());
        for (size_t index = 0; index < calls.size(); ++index) {
            SCOPED_TRACE("killed just before call " + std::to_string(index) + " of " +
                         std::to_string(calls.size()) + ": " + calls[index]);
            restore(prepared);
            killedBefore(index, act);
            check({index, calls, true});
        }
        for (size_t index = 0; index < calls.size(); ++index) {
            SCOPED_TRACE("call " + std::to_string(index) + " of " + std::to_string(calls.size()) +
                         " failed: " + calls[index]);
            restore(prepared);
            failedAt(index, act);
            check({index, calls, false});
        }
    }

    static size_t indexOf(const std::vector<std::string>& calls, const std::string& call) {
        auto found = std::find(calls.begin(), calls.end(), call);
        EXPECT_NE(found, calls.end()) << call;
        return size_t(found - calls.begin());
    }

    bool temporariesLeft() const {
        for (const std::string& name : folderFiles())
            if (name.find(".tmp-") != std::string::npos) return true;
        return false;
    }

    // The game starts, reading the save file, and soon saves.
    static void startAndSave() {
        UserData::getInstance()->set_int(1, save_key::egg);
        UserData::getInstance()->serialize();
    }

    // Small writes, so that every file takes several.
    static constexpr size_t kWriteLimit = 16;
};

}  // namespace

TEST_F(FileFaultTest, ASaveLeavesTheOldSaveUntilItsRenameAndTheNewOneFromThen) {
    UserData* data = UserData::getInstance();
    data->set_float(7.5f, save_key::best);
    data->set_int(100, save_key::money);
    data->set_string("1 2", save_key::purchased);
    data->serialize();
    std::string before = readFile("userdata.dat");
    auto save = [] {
        UserData::getInstance()->set_int(250, save_key::money);
        UserData::getInstance()->serialize();
    };
    atEveryCall(save, [&](const Moment& moment) {
        size_t rename = indexOf(moment.calls, "rename(userdata.dat.tmp-* -> userdata.dat)");
        bool renamed = moment.index > rename;
        EXPECT_EQ(readFile("userdata.dat") == before, !renamed);
        restart();
        UserData* after = UserData::getInstance();
        EXPECT_EQ(after->get_float(save_key::money, 0), renamed ? 250.0f : 100.0f);
        EXPECT_EQ(after->get_float(save_key::best, 0), 7.5f);
        EXPECT_STREQ(after->get_string(save_key::purchased, nullptr)->getCString(), "1 2");
        EXPECT_FALSE(temporariesLeft());
        EXPECT_TRUE(FS::keptAside(path("userdata.dat")).empty());
    });
}

TEST_F(FileFaultTest, ASaveCallsEveryStepInTheOrderThatMakesItDurable) {
    UserData::getInstance()->set_int(1, save_key::money);
    FileFaults faults;
    faults.limitWrites(kWriteLimit);
    UserData::getInstance()->serialize();
    std::vector<std::string> expected = {"open"};
    expected.insert(expected.end(), 2, "write");  // "<root><money>1</money></root>", 29 bytes
    expected.insert(expected.end(), {"fsync", "close", "rename", "open", "fsync", "close"});
    EXPECT_EQ(faults.callNames(), expected);
}

TEST_F(FileFaultTest, TheRepairNeverLosesTheOriginal) {
    std::string damaged =
        scrambled("<root><best>7.5</best><9z>2<money>40</money><egg>3</egg></root>");
    writeFile("userdata.dat", damaged);
    atEveryCall(startAndSave, [&](const Moment&) {
        EXPECT_TRUE(readFile("userdata.dat") == damaged || keptAsideByteForByte(damaged));
        restart();
        EXPECT_EQ(UserData::getInstance()->get_float(save_key::best, 0), 7.5f);
        EXPECT_TRUE(keptAsideByteForByte(damaged));
        EXPECT_FALSE(temporariesLeft());
    });
}

TEST_F(FileFaultTest, MovingAnUnreadableSaveAsideNeverLosesItNorAnyButTheOldestKept) {
    std::string unreadable("\x01\x02 not a save \xfe", 15);
    writeFile("userdata.dat", unreadable);
    for (size_t i = 1; i <= FS::kMostKeptAside; ++i)
        writeFile("userdata.dat.bad." + std::to_string(i), "kept " + std::to_string(i));
    atEveryCall(startAndSave, [&](const Moment& moment) {
        EXPECT_TRUE(readFile("userdata.dat") == unreadable || keptAsideByteForByte(unreadable));
        for (size_t i = 2; i <= FS::kMostKeptAside; ++i)
            EXPECT_EQ(readFile("userdata.dat.bad." + std::to_string(i)),
                      "kept " + std::to_string(i));
        restart();
        UserData::getInstance();
        EXPECT_TRUE(keptAsideByteForByte(unreadable));
        // Only an oldest file that cannot be removed takes the count past the cap.
        bool undroppable = !moment.killed && moment.at("unlink(userdata.dat.bad.");
        EXPECT_LE(FS::keptAside(path("userdata.dat")).size(),
                  FS::kMostKeptAside + (undroppable ? 1 : 0));
    });
}
