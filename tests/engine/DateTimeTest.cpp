/*
 * Pins down the calendar time type and its rounding helper: text in day.month.year form goes in
 * and out without loss, malformed or impossible dates give an empty result, and arithmetic clamps
 * instead of overflowing. The tests build values from parts, text or added seconds and mostly
 * judge them by equality or by their formatted text. They share no state.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/DateTime.h"

using zumbrel::DateTime;

TEST(DateTime, FormatsAndParsesTheSavedForm) {
    const DateTime t = DateTime::fromParts(2024, 3, 5, 17, 8, 9);
    EXPECT_EQ(t.format(), "05.03.2024 17:08:09");
    auto back = DateTime::parse("05.03.2024 17:08:09");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, t);
    EXPECT_EQ(back->year(), 2024);
    EXPECT_EQ(back->month(), 3);
    EXPECT_EQ(back->day(), 5);
    EXPECT_EQ(back->hour(), 17);
    EXPECT_EQ(back->minute(), 8);
    EXPECT_EQ(back->second(), 9);
}

TEST(DateTime, RejectsAnythingButTheExactPattern) {
    const char* bad[] = {
        "",                       // empty
        "5.03.2024 17:08:09",     // one-digit day
        "05/03/2024 17:08:09",    // other separators
        "05.03.2024 17:08",       // no seconds
        "05.03.2024 17:08:09 ",   // trailing space
        "2024-03-05 17:08:09",    // another culture's form
        "31.02.2024 10:00:00",    // no such day
        "29.02.2023 10:00:00",    // not a leap year
        "05.13.2024 10:00:00",    // month 13
        "05.03.2024 24:00:00",    // hour 24
        "05.03.2024 10:60:00",    // minute 60
        "05.03.2024 10:00:60",    // second 60
        "0a.03.2024 10:00:00",    // a letter
        "05.03.2024 1:00:000",    // fields shifted
        "05.03.2024\t10:00:00",   // a tab
    };
    for (const char* text : bad) EXPECT_FALSE(DateTime::parse(text).has_value()) << text;
    // 2024 is a leap year, so this day passes where 29.02.2023 fails.
    EXPECT_TRUE(DateTime::parse("29.02.2024 23:59:59").has_value());
}

TEST(DateTime, ServerFormGetsFortySeconds) {
    auto t = DateTime::parseServer("22.12.2026 21:15");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->format(), "22.12.2026 21:15:40");
    EXPECT_FALSE(DateTime::parseServer("22.12.2026 21:15:00").has_value());
}

TEST(DateTime, SpansAcrossMonthsYearsAndBeforeTheEpoch) {
    const DateTime a = DateTime::fromParts(2024, 12, 31, 23, 59, 30);
    const DateTime b = a.addSeconds(45);
    // 30 + 45 = 75 seconds: the minute carries, 15 seconds remain, and day, month and year all
    // roll over.
    EXPECT_EQ(b.format(), "01.01.2025 00:00:15");
    EXPECT_DOUBLE_EQ(b.secondsSince(a), 45.0);
    EXPECT_DOUBLE_EQ(a.secondsSince(b), -45.0);
    const DateTime old = DateTime::fromParts(1969, 7, 20, 20, 17, 40);
    EXPECT_EQ(old.format(), "20.07.1969 20:17:40");
    // An empty optional never equals a value, so a failed parse fails here too.
    EXPECT_EQ(DateTime::parse(old.format()), old);
}

TEST(DateTime, RoundsHalvesToEven) {
    struct Case { double in; int64_t out; };
    // Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. The entries 2.4999 and 2.5001
    // show that only an exact tie is treated this way.
    const Case cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2},
                          {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7.0, 7}};
    for (const Case& c : cases) EXPECT_EQ(zumbrel::roundHalfEven(c.in), c.out) << c.in;
}

TEST(DateTime, ArithmeticStopsAtTheEdgesOfTheCalendar) {
    using zumbrel::DateTime;
    const DateTime now = DateTime::fromParts(2026, 3, 1, 12, 0, 0);
    struct Case { double seconds; DateTime expected; };
    // 1e13 seconds is 1e19 microseconds, above the int64_t limit of about 9.22e18, so a plain
    // conversion would overflow. NaN has no edge to clamp to and gives microsecond 0, not the
    // starting time.
    const Case cases[] = {{1e13, DateTime::latest()},
                          {-1e13, DateTime::earliest()},
                          {1e300, DateTime::latest()},
                          {-HUGE_VAL, DateTime::earliest()},
                          {std::nan(""), DateTime::fromMicros(0)}};
    for (const Case& c : cases) EXPECT_EQ(now.addSeconds(c.seconds), c.expected) << c.seconds;
    EXPECT_EQ(DateTime::latest().format(), "31.12.9999 23:59:59");
    EXPECT_EQ(DateTime::fromMicros(INT64_MAX), DateTime::latest());
    EXPECT_EQ(DateTime::latest().addSeconds(1).secondsSince(DateTime::earliest()),
              DateTime::latest().secondsSince(DateTime::earliest()));
    // The limit lies just under INT64_MAX, so it still fits the result type.
    EXPECT_EQ(zumbrel::roundHalfEven(1e300), static_cast<int64_t>(9.2e18));
    EXPECT_EQ(zumbrel::roundHalfEven(std::nan("")), 0);
}
