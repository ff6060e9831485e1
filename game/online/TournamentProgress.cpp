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

namespace {
Store* store() { return GameServices::store; }
} // namespace

void TournamentProgress::load(Store* s) {
    if (s) {
        tournamentScore = readSavedInt(s, "tournamentScore", 0, 0, std::numeric_limits<int>::max());
        storedTournamentId = readSavedInt(s, "tournamentId", 0, 0, std::numeric_limits<int>::max());
        tournamentEndDate = s->stringOr("tournamentEndDate", kDefaultEndDate);
        tournamentCarry = static_cast<int>(std::clamp<int64_t>(s->intOr("tournamentCarry", 0), 0, INT32_MAX));
    }
    if (tournamentScore < 0) {
        Log::debug("***tournamentScore " + std::to_string(tournamentScore) + " is no score; 0 instead");
        tournamentScore = 0;
    }
    tournamentEndDateVal = DateTime::parseServer(tournamentEndDate).value_or(DateTime{});
}

bool TournamentProgress::knownTournamentOver() const {
    // Nothing is known before the server has named a tournament and a readable end.
    if (storedTournamentId <= 0 || tournamentEndDateVal == DateTime{}) return false;
    return deviceClock().utcNow().secondsSince(tournamentEndDateVal) >= 0;
}

void TournamentProgress::addRacePoints(int points) {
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
    if (Store* s = store()) s->setInt("tournamentScore", tournamentScore);
}

void TournamentProgress::saveTournamentId() {
    if (Store* s = store()) s->setInt("tournamentId", storedTournamentId);
}

void TournamentProgress::saveCarry() {
    if (Store* s = store()) s->setInt("tournamentCarry", tournamentCarry);
}

void TournamentProgress::saveTournamentEndDate(const std::string& val) {
    tournamentEndDate = val;
    if (Store* s = store()) s->setString("tournamentEndDate", val);
}

} // namespace zumbrel
