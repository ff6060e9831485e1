/*
 * Holds the player's standing in memory and mirrors it into the saved records, and decides where a
 * finished race's points go. load comes first: it also parses the end date that
 * knownTournamentOver compares with the device clock. addRacePoints then either raises the running
 * score and sends it, or grows the carry and asks the server which tournament runs now.
 */
#include "game/online/TournamentProgress.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalVariables.h"
#include "game/core/SavedNumber.h"
#include "game/online/NetworkManager.h"
#include "platform/Store.h"

namespace zumbrel {

void TournamentProgress::load(Store* s) {
    if (s) {
        tournamentScore = saved::tournamentScore.read();
        storedTournamentId = saved::tournamentId.read();
        tournamentEndDate = saved::tournamentEndDate.read();
        // The record is read as 64 bits and clamped to 0..INT32_MAX before the cast, so -5 becomes
        // 0 and 3,000,000,000 becomes 2,147,483,647.
        tournamentCarry =
            static_cast<int>(std::clamp<int64_t>(saved::tournamentCarry.stored().value_or(0), 0, INT32_MAX));
    }
    if (tournamentScore < 0) {
        Log::debug("***tournamentScore " + std::to_string(tournamentScore) + " is no score; 0 instead");
        tournamentScore = 0;
    }
    // A date that can't be parsed becomes DateTime{}, which knownTournamentOver treats as no known
    // end.
    tournamentEndDateVal = DateTime::parseServer(tournamentEndDate).value_or(DateTime{});
}

bool TournamentProgress::knownTournamentOver() const {
    // Nothing is known before the server has named a tournament and a readable end.
    if (storedTournamentId <= 0 || tournamentEndDateVal == DateTime{}) return false;
    // The end second itself already counts as over.
    return deviceClock().utcNow().secondsSince(tournamentEndDateVal) >= 0;
}

void TournamentProgress::addRacePoints(int points) {
    // Kept for the doubled claim, which must follow the race's first points even if the tournament
    // ends in between.
    lastRaceCarried = knownTournamentOver();
    if (!lastRaceCarried) {
        increaseScore(points);
        sendScore();
        return;
    }
    tournamentCarry += points;
    saveCarry();
    Log::debug("***Race points for the next tournament: " + std::to_string(tournamentCarry));
    theHub().networkManager->fetchCurrentTournament();
}

void TournamentProgress::sendScore() { theHub().networkManager->updateServerTournament(tournamentScore); }

void TournamentProgress::increaseScore(int incVal) {
    tournamentScore = saturatingAdd(tournamentScore, incVal, 0);
    saveScore();
}

void TournamentProgress::saveScore() {
    saved::tournamentScore.write(tournamentScore);
}

void TournamentProgress::saveTournamentId() {
    saved::tournamentId.write(storedTournamentId);
}

void TournamentProgress::saveCarry() {
    saved::tournamentCarry.write(tournamentCarry);
}

void TournamentProgress::saveTournamentEndDate(const std::string& val) {
    tournamentEndDate = val;
    saved::tournamentEndDate.write(val);
}

} // namespace zumbrel
