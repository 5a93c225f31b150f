// The phone's wall clock and local time, as the reminders see them. One seam: tests fix
// "now" here and choose the time zone through TZ.
#pragma once

#include <ctime>
#include <optional>

// Seconds since the Unix epoch: the fixed time when one is set, else the system clock.
std::time_t localClockNow();
// Fixes what localClockNow answers; nullopt goes back to the system clock.
void fixLocalClock(std::optional<std::time_t> now);

// The hour of the day (0-23) at `when` in the current time zone (TZ, read afresh each call,
// or the system's).
int localHour(std::time_t when);
