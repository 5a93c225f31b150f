// The game services of the mobile-services kit: sign-in, leaderboards, achievements, and
// the listener their outcomes arrive through (on the main thread).
#pragma once

#include <cstdint>
#include <string>

namespace kit {

inline constexpr int kConnected = 1000;  // the connection status of a signed-in player
inline constexpr int kDisconnected = 0;

class GameServicesListener {
public:
    virtual ~GameServicesListener() = default;
    virtual void onConnectionStatusChanged(int status) = 0;
    // The three flags: the score is the player's best of today, of this week, of all time.
    virtual void onScoreSubmitted(const std::string& leaderboard, int64_t score, bool todayBest,
                                  bool weekBest, bool allTimeBest) = 0;
    virtual void onIncrementalAchievementUnlocked(const std::string& id) = 0;
    virtual void onIncrementalAchievementStep(const std::string& id, double steps) = 0;
    virtual void onAchievementUnlocked(const std::string& id, bool newlyUnlocked) = 0;
    // The kit's screens were closed.
    virtual void onLeaderboardClosed(const std::string& /*leaderboard*/) {}
    virtual void onAchievementsClosed() {}
};

class GameServices {
public:
    virtual ~GameServices() = default;
    virtual void initialise() = 0;
    // Not owned; null detaches.
    virtual void setListener(GameServicesListener* listener) = 0;
    // The outcome arrives later as a connection status.
    virtual void signIn() = 0;
    virtual bool isSignedIn() = 0;
    virtual void submitScore(const std::string& leaderboard, int64_t score) = 0;
    virtual void showLeaderboard(const std::string& leaderboard) = 0;
    virtual void showAchievements() = 0;
    virtual void unlock(const std::string& achievement) = 0;
    virtual void increment(const std::string& achievement, double steps) = 0;
};

}  // namespace kit
