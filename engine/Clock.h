#pragma once
// The engine's two outside time sources, kept apart from game time: the real (monotonic) clock
// that paces frames and real-time waits, and the device clock that shows the local date-time.
// Both are injectable so that tests and the headless mode run on simulated time.

#include <chrono>
#include <memory>

#include "engine/DateTime.h"

namespace zumbrel {

class RealClock {
public:
    virtual ~RealClock() = default;
    // Seconds on a monotonic clock; only differences matter.
    virtual double nowSeconds() = 0;
};

class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    virtual DateTime now() = 0;
    // The same moment in UTC: the score server's dates (a tournament's end) are UTC, and a local
    // clock compared with them is off by the device's time-zone offset.
    virtual DateTime utcNow() { return now(); }
};

class SystemRealClock : public RealClock {
public:
    double nowSeconds() override;
};

class SystemDeviceClock : public DeviceClock {
public:
    DateTime now() override;
    DateTime utcNow() override;
};

// Moves only when told to.
class ManualRealClock : public RealClock {
public:
    double nowSeconds() override { return seconds_; }
    void advance(double seconds) { seconds_ += seconds; }
    void set(double seconds) { seconds_ = seconds; }

private:
    double seconds_ = 0;
};

class ManualDeviceClock : public DeviceClock {
public:
    explicit ManualDeviceClock(DateTime start = DateTime::fromParts(2026, 1, 1, 12, 0, 0))
        : now_(start) {}
    DateTime now() override { return now_; }
    DateTime utcNow() override { return now_.addSeconds(-utcOffsetSeconds_); }
    void advance(double seconds) { now_ = now_.addSeconds(seconds); }
    void set(DateTime t) { now_ = t; }
    // The device's time zone: local time is UTC plus this (UTC+3 is 10800).
    void setUtcOffsetSeconds(double seconds) { utcOffsetSeconds_ = seconds; }

private:
    DateTime now_;
    double utcOffsetSeconds_ = 0;
};

// The process-wide device clock; the driver and tests swap it for a ManualDeviceClock.
DeviceClock& deviceClock();
void setDeviceClock(std::shared_ptr<DeviceClock> clock);

} // namespace zumbrel
