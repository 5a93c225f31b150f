// Work handed to the main thread from other threads runs in the director's next frame, in
// the order handed over, and never in the middle of a frame of the handing thread's choice.
#include "engine/core/main_thread.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine_test.h"

namespace engine {
namespace {

class MainThreadTest : public test::EngineTest {};

TEST_F(MainThreadTest, TasksFromAnyThreadRunInTheNextFrameInOrderOnTheMainThread) {
    std::vector<int> ran;
    std::vector<std::thread::id> ranOn;
    auto task = [&](int n) {
        return [&, n] {
            ran.push_back(n);
            ranOn.push_back(std::this_thread::get_id());
        };
    };
    runOnMainThread(task(1));
    std::thread other([&] {
        for (int n = 2; n <= 100; ++n)
            runOnMainThread(task(n));
    });
    other.join();
    EXPECT_TRUE(ran.empty());  // nothing runs until the frame
    driver_.runFrames(1);
    ASSERT_EQ(ran.size(), 100u);
    for (int n = 1; n <= 100; ++n)
        EXPECT_EQ(ran[size_t(n - 1)], n);
    for (std::thread::id id : ranOn)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(MainThreadTest, ATaskHandedOverByATaskWaitsForTheNextFrame) {
    int runs = 0;
    runOnMainThread([&] {
        ++runs;
        runOnMainThread([&] { ++runs; });
    });
    driver_.runFrames(1);
    EXPECT_EQ(runs, 1);
    driver_.runFrames(1);
    EXPECT_EQ(runs, 2);
}

TEST_F(MainThreadTest, WhileTheFrameLoopIsStoppedTasksWaitAndAResetDropsThem) {
    int runs = 0;
    director().stopAnimation();
    runOnMainThread([&] { ++runs; });
    driver_.runFrames(3);
    EXPECT_EQ(runs, 0);
    director().startAnimation();
    driver_.runFrames(1);
    EXPECT_EQ(runs, 1);

    runOnMainThread([&] { ++runs; });
    Director::resetInstance();
    driver_.runFrames(1);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace engine
