#include "game/online/TournamentManager.h"

#include "game/core/GlobalVariables.h"
#include "game/menu/GameButtonManager.h"

namespace zumbrel {

void TournamentManager::resetProcess() {}

void TournamentManager::endOfRace() {}

// Races come with the online game; until then a race that ends goes back to the menu.
void TournamentManager::endOfRaceProcess() {
    theHub().gameButtonManager->backToMenu(false);
}

void TournamentManager::setBottomColliderEnabled(bool enabled) {
    (void)enabled;
}

int TournamentManager::tournamentId() const {
    return 0;
}

void TournamentManager::getTournamentData() {}

void TournamentManager::spawnPlayerAfterDestroyed() {}

} // namespace zumbrel
