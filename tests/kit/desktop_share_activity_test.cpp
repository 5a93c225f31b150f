// The desktop share service (the clipboard) and the desktop activity back-end (analytics
// file, alerts without a display, no review, no unsafe margins).
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "kit/desktop/desktop_activity.h"
#include "kit/desktop/desktop_share.h"
#include "tests/support/heard_answers.h"
#include "tests/support/log_lines.h"
#include "tests/support/temp_writable_folder.h"

namespace {

using testing_support::logOf;

TEST(DesktopShare, CopiesTheTextToTheClipboardAndLogsIt) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    kit::desktop::DesktopShare share;
    share.initialise();
    std::vector<std::string> lines = logOf([&] {
        share.share({"My best: 1 m 23 s", "", "/tmp/best.png", ""});
    });
    char* copied = SDL_GetClipboardText();
    EXPECT_STREQ(copied, "My best: 1 m 23 s");
    SDL_free(copied);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("My best: 1 m 23 s"), std::string::npos);
    EXPECT_NE(lines[0].find("/tmp/best.png"), std::string::npos);
}

TEST(DesktopShare, WithoutVideoTheTextIsOnlyLogged) {
    kit::desktop::DesktopShare share;
    std::vector<std::string> lines = logOf([&] { share.share({"text", "", "", ""}); });
    EXPECT_EQ(lines.size(), 2u);  // the share, and the clipboard's refusal
}

TEST(DesktopActivity, AnalyticsEventsAreAppendedToTheLogFile) {
    testing_support::TempWritableFolder folder;
    kit::desktop::DesktopActivity activity;
    activity.logEvent("Button", "Shop", "Eggs");
    activity.logEvent("Egg", "Select", "quail_egg");
    std::string text = folder.read("analytics.log");
    size_t firstEnd = text.find('\n');
    ASSERT_NE(firstEnd, std::string::npos);
    std::string first = text.substr(0, firstEnd), second = text.substr(firstEnd + 1);
    EXPECT_TRUE(first.ends_with("\tButton\tShop\tEggs")) << first;
    EXPECT_TRUE(second.ends_with("\tEgg\tSelect\tquail_egg\n")) << second;
    EXPECT_EQ(first.size(), std::string("2024-01-01 12:00:00\tButton\tShop\tEggs").size());
}

TEST(DesktopActivity, AnUnwritableLogIsReportedNamingTheFile) {
    testing_support::TempWritableFolder folder;
    folder.write("not-a-folder", "");
    engine::FileUtils::getInstance()->setWritablePath(folder.file("not-a-folder/"));
    kit::desktop::DesktopActivity activity;
    std::vector<std::string> lines = logOf([&] { activity.logEvent("Game", "Normal", "Start"); });
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("analytics.log"), std::string::npos);
}

TEST(DesktopActivity, AFullDiskIsReportedOnceUntilWritingWorksAgain) {
    testing_support::TempWritableFolder folder;
    std::filesystem::create_symlink("/dev/full", folder.file("analytics.log"));
    kit::desktop::DesktopActivity activity;
    auto events = [&](int count) {
        return logOf([&] {
            for (int i = 0; i < count; ++i)
                activity.logEvent("Game", "Normal", "Start");
        });
    };
    std::vector<std::string> lines = events(3);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("analytics.log"), std::string::npos);
    std::filesystem::remove(folder.file("analytics.log"));
    EXPECT_TRUE(events(1).empty());  // room again
    std::filesystem::remove(folder.file("analytics.log"));
    std::filesystem::create_symlink("/dev/full", folder.file("analytics.log"));
    EXPECT_EQ(events(2).size(), 1u);
}

TEST(DesktopActivity, WithoutADisplayAlertAndChoiceAreDismissed) {
    kit::desktop::DesktopActivity activity;
    testing_support::HeardAnswers listener;
    activity.setListener(&listener);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();  // the dummy driver
    std::vector<std::string> lines = logOf([&] {
        activity.showAlert(kit::kQuitAlert, "", "Quit the game?", "No", "Yes");
        activity.showChoice("Achievements", "Leaderboards");
    });
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"opening", "event 1", "opening", "event 1"}));
    EXPECT_EQ(lines.size(), 2u);
}

TEST(DesktopActivity, NoReviewPromptNoUnsafeMargins) {
    kit::desktop::DesktopActivity activity;
    EXPECT_FALSE(activity.requestReview());
    EXPECT_EQ(activity.safeArea(), engine::Rect());
}

}  // namespace
