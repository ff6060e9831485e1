#include "engine/Clock.h"

#include <ctime>

namespace zumbrel {

double SystemRealClock::nowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

DateTime SystemDeviceClock::now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return DateTime::fromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec, ms);
}

DateTime SystemDeviceClock::utcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return DateTime::fromParts(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                               utc.tm_sec, ms);
}

namespace {
std::shared_ptr<DeviceClock>& deviceClockSlot() {
    static std::shared_ptr<DeviceClock> clock = std::make_shared<SystemDeviceClock>();
    return clock;
}
} // namespace

DeviceClock& deviceClock() { return *deviceClockSlot(); }

void setDeviceClock(std::shared_ptr<DeviceClock> clock) {
    deviceClockSlot() = clock ? std::move(clock) : std::make_shared<SystemDeviceClock>();
}

} // namespace zumbrel
