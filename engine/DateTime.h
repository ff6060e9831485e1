#pragma once
// Local civil date-times as the game stores and compares them. A DateTime carries no time
// zone: it is what the device clock shows, counted in microseconds from 1970-01-01 00:00:00 of
// that same wall clock, so differences and comparisons are plain integer arithmetic.
//
// Date-times stay within the years 1 to 9999 (what the saved form can hold): arithmetic that
// would leave that range stops at its edge instead of overflowing.

#include <cstdint>
#include <optional>
#include <string>

namespace zumbrel {

class DateTime {
public:
    DateTime() = default;
    static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, int millisecond = 0);
    static DateTime fromMicros(int64_t micros);
    static DateTime earliest();
    static DateTime latest();

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    int64_t micros() const { return micros_; }

    // "dd.MM.yyyy HH:mm:ss", the only form saved date-times take.
    std::string format() const;
    // Parses exactly "dd.MM.yyyy HH:mm:ss" (two-digit fields, four-digit year, ASCII digits,
    // a real calendar date); anything else is absent.
    static std::optional<DateTime> parse(const std::string& text);
    // The score server sends "dd.MM.yyyy HH:mm"; ":40" is appended before parsing.
    static std::optional<DateTime> parseServer(const std::string& text);

    DateTime addSeconds(double seconds) const;
    // (*this − other) in seconds.
    double secondsSince(const DateTime& other) const;

    auto operator<=>(const DateTime&) const = default;

private:
    explicit DateTime(int64_t micros) : micros_(micros) {}
    static DateTime clamped(long double micros);
    int64_t micros_ = 0;
};

// A span in whole and fractional seconds, for countdown texts.
struct TimeSpan {
    double totalSeconds = 0;
    int64_t wholeSeconds() const { return static_cast<int64_t>(totalSeconds); }
    int hours() const { return static_cast<int>(wholeSeconds() / 3600); }
    int minutes() const { return static_cast<int>((wholeSeconds() / 60) % 60); }
    int seconds() const { return static_cast<int>(wholeSeconds() % 60); }
};

// Rounds to the nearest integer; an exact half goes to the even neighbour (2.5 → 2, 3.5 → 4).
int64_t roundHalfEven(double value);

} // namespace zumbrel
