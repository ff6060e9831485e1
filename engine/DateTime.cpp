/*
 * Converts between calendar fields, fixed-form text and one signed microsecond count. Reading a
 * field floors the count to a day number and either turns that into a date or works on the
 * remainder within the day. Parsing checks layout, digits and ranges in that order before building
 * a value. Arithmetic goes through clamped, which holds results between earliest and latest;
 * fromParts does no checking, so its callers must pass valid fields.
 */
#include "engine/DateTime.h"

#include <cmath>
#include <cstdio>

namespace zumbrel {
namespace {

constexpr int64_t kMicrosPerSecond = 1000000;
constexpr int64_t kMicrosPerDay = 86400 * kMicrosPerSecond;

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps the month offsets below free of leap cases.
    y -= m <= 2;
    // Subtracting 399 makes the division round down for negative years: -1 gives era -1, not 0, so
    // yoe stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months run from March as 0, and the fraction reproduces their lengths: March starts at day
    // 0, April at 155 / 5 = 31. For 1970-01-01 the year is 1969, so era is 4, yoe 369, doy 306 and
    // doe 135080; 4 * 146097 + 135080 - 719468 gives 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

Civil civilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The leap days are taken out before dividing by 365. On the last day of an era, 146096 - 100
    // + 4 - 1 = 145999, which gives year 399 rather than 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula of daysFromCivil: doy 31 gives 157 / 153 = 1, which is April, and
    // the day below becomes 31 - 31 + 1 = 1.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Plain division rounds toward zero, which would put times before 1970 on the wrong day. One
// microsecond before the epoch must be day -1, so a negative inexact quotient drops by one.
int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

int daysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    return kDays[month - 1];
}

// Does no bounds check: at + count must lie within text, which parse ensures by testing the length
// first.
bool readDigits(const std::string& text, size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

} // namespace

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    const int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
    return DateTime(secs * kMicrosPerSecond + millisecond * 1000);
}

int DateTime::year() const { return civilFromDays(floorDiv(micros_, kMicrosPerDay)).year; }
int DateTime::month() const { return civilFromDays(floorDiv(micros_, kMicrosPerDay)).month; }
int DateTime::day() const { return civilFromDays(floorDiv(micros_, kMicrosPerDay)).day; }

int DateTime::hour() const {
    // Because the day is floored, the remainder is never negative, even before 1970: micros_ of -1
    // leaves the last microsecond of the day, hour 23.
    const int64_t inDay = micros_ - floorDiv(micros_, kMicrosPerDay) * kMicrosPerDay;
    return static_cast<int>(inDay / (3600 * kMicrosPerSecond));
}
int DateTime::minute() const {
    const int64_t inDay = micros_ - floorDiv(micros_, kMicrosPerDay) * kMicrosPerDay;
    return static_cast<int>((inDay / (60 * kMicrosPerSecond)) % 60);
}
int DateTime::second() const {
    const int64_t inDay = micros_ - floorDiv(micros_, kMicrosPerDay) * kMicrosPerDay;
    return static_cast<int>((inDay / kMicrosPerSecond) % 60);
}
int DateTime::millisecond() const {
    const int64_t inSecond = micros_ - floorDiv(micros_, kMicrosPerSecond) * kMicrosPerSecond;
    return static_cast<int>(inSecond / 1000);
}

std::string DateTime::format() const {
    const Civil c = civilFromDays(floorDiv(micros_, kMicrosPerDay));
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", c.day, c.month, c.year, hour(),
                  minute(), second());
    return buf;
}

std::optional<DateTime> DateTime::parse(const std::string& text) {
    // dd.MM.yyyy HH:mm:ss is exactly 19 characters with fixed separators.
    if (text.size() != 19) return std::nullopt;
    if (text[2] != '.' || text[5] != '.' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int d, mo, y, h, mi, s;
    if (!readDigits(text, 0, 2, d) || !readDigits(text, 3, 2, mo) || !readDigits(text, 6, 4, y) ||
        !readDigits(text, 11, 2, h) || !readDigits(text, 14, 2, mi) || !readDigits(text, 17, 2, s))
        return std::nullopt;
    // The month is checked before daysInMonth runs, since that indexes its table with month - 1.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo)) return std::nullopt;
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    return fromParts(y, mo, d, h, mi, s);
}

std::optional<DateTime> DateTime::parseServer(const std::string& text) {
    // The suffix completes the 19 characters parse demands, so text that is not exactly 16
    // characters long is refused.
    return parse(text + ":40");
}

DateTime DateTime::earliest() { return fromParts(1, 1, 1); }

DateTime DateTime::latest() { return fromParts(9999, 12, 31, 23, 59, 59, 999); }

DateTime DateTime::clamped(long double micros) {
    static const int64_t lo = earliest().micros_;
    static const int64_t hi = latest().micros_;
    // NaN has no place on a clock: it stays where the arithmetic started, at the epoch.
    if (std::isnan(micros)) return DateTime(0);
    // Both bounds are tested in floating point before the conversion, because rounding a value too
    // large for 64 bits has no defined result. Infinities end at the edges too.
    if (micros <= static_cast<long double>(lo)) return DateTime(lo);
    if (micros >= static_cast<long double>(hi)) return DateTime(hi);
    return DateTime(static_cast<int64_t>(std::llround(micros)));
}

DateTime DateTime::fromMicros(int64_t micros) { return clamped(static_cast<long double>(micros)); }

DateTime DateTime::addSeconds(double seconds) const {
    return clamped(static_cast<long double>(micros_) + static_cast<long double>(seconds) * kMicrosPerSecond);
}

double DateTime::secondsSince(const DateTime& other) const {
    return static_cast<double>(micros_ - other.micros_) / kMicrosPerSecond;
}

int64_t roundHalfEven(double value) {
    // nearbyint follows the current rounding mode, which is round-to-nearest-even by default;
    // doing it by hand keeps the result independent of anyone's fesetround.
    const double fl = std::floor(value);
    const double diff = value - fl;
    // Past what 64 bits hold (or NaN) there is nothing to round: the nearest bound.
    constexpr double kLimit = 9.2e18;
    if (std::isnan(value)) return 0;
    if (fl >= kLimit) return static_cast<int64_t>(kLimit);
    if (fl <= -kLimit) return -static_cast<int64_t>(kLimit);
    int64_t result = static_cast<int64_t>(fl);
    // A half moves up only from an odd floor: 2.5 stays at 2, 3.5 goes to 4, and -2.5 has floor
    // -3, so it becomes -2.
    if (diff > 0.5 || (diff == 0.5 && (result % 2 != 0))) ++result;
    return result;
}

} // namespace zumbrel
