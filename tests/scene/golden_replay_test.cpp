// A golden replay: a scripted round (the fixture's seed and a touch log) must end in exactly
// the state fixed here, so any change in how the round behaves shows.
#include <fstream>
#include <sstream>

#include "engine/media/sprite.h"
#include "tests/scene/scene_fixture.h"

namespace {
struct LoggedTouch {
    int frame;
    int id;
    std::string phase;
    engine::Vec2 at;
};

std::vector<LoggedTouch> readTouchLog(const std::string& path) {
    std::vector<LoggedTouch> log;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        LoggedTouch touch;
        fields >> touch.frame >> touch.id >> touch.phase >> touch.at.x >> touch.at.y;
        log.push_back(touch);
    }
    return log;
}

class GoldenReplayTest : public SceneFixture {
protected:
    // Delivers the log frame by frame; finger 1 glides between its logged points.
    void replay(const std::vector<LoggedTouch>& log) {
        const LoggedTouch* previous = nullptr;  // finger 1's last logged point
        size_t next = 0;
        for (int frame = 1; next < log.size(); ++frame) {
            const LoggedTouch* ahead = nullptr;
            for (size_t i = next; i < log.size() && !ahead; ++i)
                if (log[i].id == 1) ahead = &log[i];
            bool logged = false;
            for (; next < log.size() && log[next].frame == frame; ++next) {
                const LoggedTouch& t = log[next];
                if (t.phase == "began") press(t.at, t.id);
                if (t.phase == "moved") move(t.at, t.id);
                if (t.phase == "ended") lift(t.at, t.id);
                if (t.id == 1) previous = &t, logged = true;
            }
            if (!logged && previous && ahead && previous->phase != "ended") {
                float t = float(frame - previous->frame) / float(ahead->frame - previous->frame);
                move(previous->at + (ahead->at - previous->at) * t);
            }
            frames(1);
        }
    }
};

TEST_F(GoldenReplayTest, AScriptedRoundEndsInItsRecordedState) {
    std::vector<LoggedTouch> log = readTouchLog(TINDRA_TESTS "/data/golden_round.txt");
    ASSERT_GT(log.size(), 40u);
    HelloWorld& s = launch({1125, 2048});
    replay(log);
    runUntilExploded();
    ASSERT_TRUE(s.exploded);
    frames(60);
    EXPECT_FLOAT_EQ(s.egg->getPositionX(), 516.612915f);  // where the egg was when let go
    EXPECT_FLOAT_EQ(s.elapsed, 11.9999886f);              // held to the last frame of the log
    EXPECT_EQ(s.money, 2);                                // the tutorial's coin, tapped
    EXPECT_FLOAT_EQ(s.best, 11.9999886f);
    EXPECT_FALSE(s.help);
    EXPECT_EQ(savedText(),
              "<root><money>2</money><help>0</help><best>12</best><total>12</total></root>");
    EXPECT_EQ(kit->count("games.unlock("), 0u);
    EXPECT_EQ(kit->count("games.submitScore(best_time, 12000)"), 1u);
}
}  // namespace
