// Every key of the save file with its default: the one place that names them.
#pragma once

#include <cstdint>
#include <string>

namespace save_key {

// The tutorial hints are still due.
inline constexpr const char* help = "help";
inline constexpr bool helpDefault = true;
// Background music on.
inline constexpr const char* music = "music";
inline constexpr bool musicDefault = true;
// Sound effects on.
inline constexpr const char* sfx = "sfx";
inline constexpr bool sfxDefault = true;
// Best survival time, in seconds (float).
inline constexpr const char* best = "best";
inline constexpr float bestDefault = 0;
// Sum of all survival times, in seconds (float).
inline constexpr const char* total = "total";
inline constexpr float totalDefault = 0;
// Coins owned: written as int, read as float.
inline constexpr const char* money = "money";
inline constexpr float moneyDefault = 0;
// Index of the selected egg skin (int).
inline constexpr const char* egg = "egg";
inline constexpr int eggDefault = 0;
// The owned egg skins: their ids in decimal, separated by single spaces (string).
inline constexpr const char* purchased = "purchased";
inline constexpr const char* purchasedDefault = "";
// Server time of the last gift, seconds since the Unix epoch, UTC (long).
inline constexpr const char* lastGiftTime = "lastGiftTime";
inline constexpr int64_t lastGiftTimeDefault = 0;
// How many more times a cross-promoted game may be offered (int), one key per game.
inline constexpr int promoOffersDefault = 2;

// The key of a cross-promoted game: the ASCII letters of its title, so that it is always a
// valid tag name (empty for a title without letters, which setters then ignore).
std::string promoOffersKey(const std::string& gameTitle);
// One of the fixed keys above: a game named "Best" may not count its shows in "best".
bool isFixedKey(const std::string& key);

}  // namespace save_key
