// The wall clock seam and the local hour.
#include "services/local_clock.h"

namespace {
std::optional<std::time_t>& fixedNow() {
    static std::optional<std::time_t> now;
    return now;
}
}  // namespace

std::time_t localClockNow() {
    return fixedNow() ? *fixedNow() : std::time(nullptr);
}

void fixLocalClock(std::optional<std::time_t> now) {
    fixedNow() = now;
}

int localHour(std::time_t when) {
    tzset();  // the zone may have changed since the last call (a journey, a test)
    std::tm local{};
    if (!localtime_r(&when, &local)) return 12;  // out of the calendar's range: no night
    return local.tm_hour;
}
