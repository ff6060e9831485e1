#include "game/meta/MissionManager.h"

namespace zumbrel {

bool MissionManager::hasCurrentMission() const { return false; }

void MissionManager::increaseGoldenPathComplete() {}

void MissionManager::increasecurrentCastleCollect() { ++castleCollects; }

void MissionManager::increasecurrentHunt(const std::string&) {}

} // namespace zumbrel
