// The reminder's delay table and the night shift.
#include "services/gift_reminder.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "services/local_clock.h"

namespace {
constexpr int kHour = 3600;

// Whole seconds left below `below` get `delay`.
struct Band {
    double below;
    int delay;
};
constexpr Band kBands[] = {
    {4 * kHour, 4 * kHour},
    {8 * kHour, 8 * kHour},
    {24 * kHour, 24 * kHour},
    {72 * kHour, 72 * kHour},
};
}  // namespace

std::optional<int> giftReminderDelay(float secondsLeft) {
    double left = std::trunc(double(secondsLeft));
    if (!(left >= 1)) return std::nullopt;  // due already, or not a number
    for (const Band& band : kBands)
        if (left < band.below) return band.delay;
    return std::nullopt;
}

int nightShift(int delaySeconds, std::time_t now) {
    int hour = localHour(now + delaySeconds);
    if (hour <= 7) return (8 - hour) * kHour;
    if (hour >= 22) return (32 - hour) * kHour;
    return 0;
}

int nightShifted(int delaySeconds, std::time_t now) {
    int64_t shifted = int64_t(delaySeconds) + nightShift(delaySeconds, now);
    return shifted > INT_MAX ? INT_MAX : int(shifted);
}
