/*
 * Reads real time from steady_clock and calendar time from system_clock, and holds the one
 * DeviceClock slot that deviceClock() and setDeviceClock() share.
 */
#include "engine/Clock.h"

#include <ctime>

namespace zumbrel {

double SystemRealClock::nowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

namespace {
// The system clock's present moment as the wall clock of the device's zone, or of UTC.
DateTime systemNow(bool utc) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm parts{};
    if (utc)
        gmtime_r(&t, &parts);
    else
        localtime_r(&t, &parts);
    // The whole seconds already come from t, so only the remainder within the second is kept: 1234
    // ms since the epoch gives 234.
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return DateTime::fromParts(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                               parts.tm_sec, ms);
}
} // namespace

DateTime SystemDeviceClock::now() { return systemNow(false); }

DateTime SystemDeviceClock::utcNow() { return systemNow(true); }

namespace {
std::shared_ptr<DeviceClock>& deviceClockSlot() {
    static std::shared_ptr<DeviceClock> clock = std::make_shared<SystemDeviceClock>();
    return clock;
}
} // namespace

DeviceClock& deviceClock() { return *deviceClockSlot(); }

// A null clock puts the system clock back, so the slot always has something to dereference. Don't
// keep a reference from deviceClock() across a swap, which may free the old clock.
void setDeviceClock(std::shared_ptr<DeviceClock> clock) {
    deviceClockSlot() = clock ? std::move(clock) : std::make_shared<SystemDeviceClock>();
}

} // namespace zumbrel
