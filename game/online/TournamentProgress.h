#pragma once
// Where the player stands in the tournaments: the tournament score kept on the score server, the
// number and end of the tournament running, and the points of races finished after its end,
// which belong to the next one. Saved under "tournamentScore", "tournamentId",
// "tournamentEndDate" and "tournamentCarry".

#include <string>

#include "engine/DateTime.h"
#include "game/core/SavedRecords.h"

namespace zumbrel {

class Store;

class TournamentProgress {
public:
    static constexpr const char* kDefaultEndDate = saved::kDefaultTournamentEndDate;

    int tournamentScore = 0;
    int storedTournamentId = 0;
    // Points of races finished after the known tournament's end ("tournamentCarry"): they belong
    // to the next tournament, whose number the server has not told us yet.
    int tournamentCarry = 0;
    std::string tournamentEndDate = kDefaultEndDate;
    DateTime tournamentEndDateVal;
    // The last race's points went to the carry.
    bool lastRaceCarried = false;
    // The tournament whose end we already asked the server about (once per tournament).
    int askedAfterEndOf = 0;

    // Reads the saved values (a bad one gives way to its default, with a log line).
    void load(Store* store);

    // True when the known tournament has ended by the device's UTC clock.
    bool knownTournamentOver() const;
    // Adds a race's points where they belong: this tournament's score (sent to the server), or
    // the carry for the next when the race ended after this one's end (and asks which runs now).
    void addRacePoints(int points);
    // The tournament score to the server.
    void sendScore();

    void increaseScore(int incVal);
    void saveScore();
    void saveTournamentId();
    void saveTournamentEndDate(const std::string& val);
    void saveCarry();
    int tournamentId() const { return storedTournamentId; }
};

} // namespace zumbrel
