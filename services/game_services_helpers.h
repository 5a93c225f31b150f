// The game's helpers around the game services: the remembered sign-in, score reporting, the
// achievements/leaderboard choice and the cloud flags (which this platform does not keep).
#pragma once

#include <string>

// The user-defaults flag of a player who signed in once and has not been seen signed out.
inline constexpr const char* kSignInFlag = "velmox_play_login";
inline constexpr const char* kBestTimeLeaderboard = "best_time";

bool isVelmoxPlayAuth();
void socialAuth();
// Submits the seconds as whole milliseconds (halves away from zero) to "best_time".
void reportScore(float seconds);
// Offers the localised "achievements" and "leaderboards"; the answer opens the one chosen.
void showLeaderboard();
void writeBoolToCloud(bool value, const std::string& key);
bool getBoolFromCloud(const std::string& key);
