// getTimeString: every time text of the game, from a number of seconds.
#pragma once

#include <string>

enum time_format_t {
    TIME_HOURS_TO_HUNDREDTHS = 0,  // "00:01:23:45": the round time
    TIME_HOURS_TO_SECONDS = 1,     // "00:01:23": the gift countdown
    TIME_WORDS = 2,                // localised parts, e.g. "1 m 23 s": the shared best time
};

// Hours are not reduced modulo 24. Negative and not-a-number durations read as 0; durations
// beyond what whole milliseconds in 32 bits hold read as that largest value.
std::string getTimeString(float seconds, time_format_t format);
