#include "game/meta/MissionManager.h"

namespace zumbrel {

// LATER: missions
bool MissionManager::hasCurrentMission() const { return false; }

// LATER: missions
void MissionManager::increaseGoldenPathComplete() {}

void MissionManager::increasecurrentCastleCollect() { ++castleCollects; }

// LATER: missions
void MissionManager::increasecurrentHunt(const std::string&) {}

// LATER: missions
void MissionManager::increaseCurrentCombo(const std::string&) {}

} // namespace zumbrel
