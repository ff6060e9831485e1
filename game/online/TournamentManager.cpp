#include "game/online/TournamentManager.h"

namespace zumbrel {

void TournamentManager::resetProcess() {}

void TournamentManager::setBottomColliderEnabled(bool enabled) {
    (void)enabled;
}

int TournamentManager::tournamentId() const {
    return 0;
}

void TournamentManager::getTournamentData() {}

void TournamentManager::spawnPlayerAfterDestroyed() {}

} // namespace zumbrel
