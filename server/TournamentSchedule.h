#pragma once
// Which tournament is running at a given moment. Tournaments follow one another without a gap:
// each lasts `periodDays` and ends on the configured weekday and time (UTC). The number of a
// tournament counts periods from a fixed origin, so every server process, and every restart,
// agrees on it without storing anything, and a newer tournament always has a higher number.

#include <cstdint>
#include <string>

namespace zumbrel::server {

struct TournamentScheduleSettings {
    int periodDays = 7;   // length of one tournament
    int endWeekday = 0;   // 0 = Sunday … 6 = Saturday: the day the first period of 1970 ends
    int endMinuteOfDay = 20 * 60; // 20:00 UTC
};

struct TournamentPeriod {
    int32_t id = 0;        // grows by one with each new tournament
    int64_t endSeconds = 0; // the first second that belongs to the next tournament
};

class TournamentSchedule {
public:
    explicit TournamentSchedule(TournamentScheduleSettings settings);

    // A moment exactly at an end already counts for the next tournament.
    TournamentPeriod at(int64_t nowSeconds) const;

    // Tournament `id` (its end), whether past, running or to come.
    TournamentPeriod byId(int32_t id) const;

    // The first second of tournament `period` (the end of the one before).
    int64_t startOf(const TournamentPeriod& period) const { return period.endSeconds - period_; }

private:
    int64_t origin_ = 0;
    int64_t period_ = 0;
};

// "dd.MM.yyyy HH:mm" in UTC, the form the game reads for the server clock and end dates.
std::string formatServerTime(int64_t seconds);

} // namespace zumbrel::server
