// The gift reminder's rules: which delay a reminder gets for the time left until the gift,
// and the shift that moves a reminder out of the night.
#pragma once

#include <ctime>
#include <optional>

// The delay in seconds for the reminder, by the whole seconds left until the gift; none when
// the gift is due already (below 1 s) or further away than 72 hours (or not a number).
std::optional<int> giftReminderDelay(float secondsLeft);

// Seconds to add to a reminder `delaySeconds` after `now` so that it does not fall at night:
// a local hour of 7 or less moves to 08 of that morning, 22 or more to 08 of the next (the
// minutes stay).
int nightShift(int delaySeconds, std::time_t now);

// The delay plus its night shift, kept within the int range.
int nightShifted(int delaySeconds, std::time_t now);
