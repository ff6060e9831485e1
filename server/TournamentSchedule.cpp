/*
 * Works out which numbered period a moment falls in and when that period ends, and formats times
 * in UTC. The constructor fixes the end of period 0 and the period length; at() and byId() compute
 * from those two alone, so changing the settings shifts existing ids.
 */
#include "server/TournamentSchedule.h"

#include <cassert>
#include <cstdio>
#include <ctime>

namespace zumbrel::server {

namespace {
constexpr int64_t kDay = 86400;
// 4 January 1970 was the first Sunday after the epoch.
constexpr int64_t kFirstSunday = 3 * kDay;

// Plain division rounds towards zero: -1 / 604800 is 0, but this gives -1, keeping moments before
// origin_ out of period 1.
int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
} // namespace

TournamentSchedule::TournamentSchedule(TournamentScheduleSettings settings) {
    assert(settings.periodDays >= 1 && settings.endWeekday >= 0 && settings.endWeekday <= 6);
    assert(settings.endMinuteOfDay >= 0 && settings.endMinuteOfDay < 24 * 60);
    origin_ = kFirstSunday + settings.endWeekday * kDay + settings.endMinuteOfDay * int64_t{60};
    period_ = settings.periodDays * kDay;
}

TournamentPeriod TournamentSchedule::at(int64_t nowSeconds) const {
    // Period k (k >= 1) covers [origin + (k-1)·P, origin + k·P).
    const int64_t k = floorDiv(nowSeconds - origin_, period_) + 1;
    return TournamentPeriod{static_cast<int32_t>(k), origin_ + k * period_};
}

TournamentPeriod TournamentSchedule::byId(int32_t id) const {
    return TournamentPeriod{id, origin_ + int64_t{id} * period_};
}

std::string formatServerTime(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", tm.tm_mday, tm.tm_mon + 1,
                  tm.tm_year + 1900, tm.tm_hour, tm.tm_min);
    return text;
}

} // namespace zumbrel::server
