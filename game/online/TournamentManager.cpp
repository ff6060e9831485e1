#include "game/online/TournamentManager.h"

#include "game/core/GlobalVariables.h"
#include "game/menu/GameButtonManager.h"

namespace zumbrel {

// LATER: races (the online game)
void TournamentManager::resetProcess() {}

// LATER: races (the online game)
void TournamentManager::endOfRace() {}

// LATER: races (the online game); until then a race that ends goes back to the menu.
void TournamentManager::endOfRaceProcess() {
    theHub().gameButtonManager->backToMenu(false);
}

// LATER: races (the online game)
void TournamentManager::setBottomColliderEnabled(bool enabled) {
    (void)enabled;
}

// LATER: races (the online game)
int TournamentManager::tournamentId() const {
    return 0;
}

// LATER: races (the online game)
void TournamentManager::getTournamentData() {}

// LATER: races (the online game)
void TournamentManager::spawnPlayerAfterDestroyed() {}

} // namespace zumbrel
