// The desktop activity's answers to the calls a phone's activity gets: which links go to the
// desktop's opener, reminders kept in the process, and the share routine with a picture of
// the frame.
#include "kit/desktop/desktop_activity.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "engine/sdl/sdl_renderer.h"
#include "engine/testing/headless_driver.h"
#include "kit/desktop/desktop_links.h"
#include "tests/support/heard_answers.h"
#include "tests/support/log_lines.h"
#include "tests/support/temp_writable_folder.h"

namespace {

using kit::desktop::DesktopActivity;
using kit::desktop::DesktopReminders;
using testing_support::logOf;

TEST(DesktopLinks, OnlyWebPagesAreOpenedAndAStoreLinkOpensTheStorePage) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"https://example.com/game?id=3", "https://example.com/game?id=3"},
        {"HTTP://example.com", "HTTP://example.com"},
        {"market://details?id=com.quorvel.tindra",
         "https://play.google.com/store/apps/details?id=com.quorvel.tindra"},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"intent://scan/#Intent;scheme=zxing;end", std::nullopt},
        {"ftp://example.com", std::nullopt},
        {"http://", std::nullopt},
        {"https://example.com/a b", std::nullopt},
        {"https://example.com/\n--help", std::nullopt},
        {" https://example.com", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [url, link] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(kit::desktop::desktopLink(url), link);
    }
}

TEST(DesktopActivity, HandsAllowedLinksToTheOpenerAndSaysWhatBecameOfEach) {
    std::vector<std::string> opened;
    bool opens = true;
    DesktopActivity activity([&](const std::string& url) {
        opened.push_back(url);
        return opens;
    });
    std::vector<std::string> lines = logOf([&] {
        activity.openUrl("market://details?id=com.quorvel.tindra");
        activity.openUrl("file:///home/player/.ssh/id_rsa");
        opens = false;
        activity.openUrl("https://example.com/");
    });
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://play.google.com/store/apps/details?id=com.quorvel.tindra",
                          "https://example.com/"}));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[1].find("refused"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("could not open"), std::string::npos) << lines[2];
}

// Reminders shown on the reminders' thread, waited for without a fixed sleep.
class ShownReminders {
public:
    DesktopReminders::Show show() {
        return [this](const std::string& message) {
            std::lock_guard<std::mutex> hold(lock_);
            shown_.push_back(message);
            changed_.notify_all();
        };
    }
    std::vector<std::string> waitFor(size_t count) {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait_for(hold, std::chrono::seconds(30), [&] { return shown_.size() >= count; });
        return shown_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<std::string> shown_;
};

TEST(DesktopReminders, ADueReminderIsShownOnceAndOneWithTheSameIdReplacesIt) {
    ShownReminders shown;
    DesktopReminders reminders(shown.show());
    reminders.schedule(3600, "gift in an hour", "1");
    reminders.schedule(0, "gift ready", "1");
    reminders.schedule(0, "other", "2");
    EXPECT_EQ(shown.waitFor(2).size(), 2u);
    EXPECT_EQ(reminders.pending(), 0u);
    std::vector<std::string> messages = shown.waitFor(2);
    std::sort(messages.begin(), messages.end());
    EXPECT_EQ(messages, (std::vector<std::string>{"gift ready", "other"}));
}

TEST(DesktopReminders, RemovedRemindersAreNeverShownAndPendingOnesDoNotHoldUpTheEnd) {
    ShownReminders shown;
    {
        DesktopActivity activity([](const std::string&) { return true; }, shown.show());
        activity.sendNotification(1, "removed", "1", "");
        activity.sendNotification(1, "removed too", "2", "");
        activity.removeAllNotifications();
        activity.sendNotification(0, "kept", "3", "");
        EXPECT_EQ(shown.waitFor(1), std::vector<std::string>{"kept"});
        activity.sendNotification(86400, "tomorrow", "1", "");
        EXPECT_EQ(activity.reminders().pending(), 1u);
    }  // ends at once, with a reminder still a day away
    EXPECT_EQ(shown.waitFor(1), std::vector<std::string>{"kept"});
}

class DesktopShareRoutineTest : public ::testing::Test {
protected:
    void SetUp() override { activity.setListener(&listener); }
    testing_support::TempWritableFolder folder;
    engine::testing::HeadlessDriver driver{{90, 160}};
    DesktopActivity activity{[](const std::string&) { return true; }};
    testing_support::HeardAnswers listener;
};

TEST_F(DesktopShareRoutineTest, ThePermissionIsGrantedAFrameLater) {
    activity.beginShareRoutine();
    EXPECT_TRUE(listener.heard.empty());
    driver.runFrames(1);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"permission 1"});
}

TEST_F(DesktopShareRoutineTest, ThePictureIsTheNextDrawnFrameInTheWritableFolder) {
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(90, 160);
    ASSERT_TRUE(renderer);
    driver.director().setRenderer(renderer.get());
    EXPECT_EQ(activity.imagePath(), folder.file("share.png"));
    activity.copyImageToExtDir();
    driver.runFrames(2);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"copied true"});
    EXPECT_GT(std::filesystem::file_size(folder.file("share.png")), 0u);
    driver.director().setRenderer(nullptr);
}

TEST_F(DesktopShareRoutineTest, WithNothingDrawnThereIsNoPicture) {
    std::vector<std::string> lines = logOf([&] { activity.copyImageToExtDir(); });
    driver.runFrames(1);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"copied false"});
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_FALSE(folder.exists("share.png"));
}

}  // namespace
