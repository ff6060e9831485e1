#include "game/level/BuildingManager.h"

namespace zumbrel {

void BuildingManager::init() {}

void BuildingManager::initNew() {}

void BuildingManager::initNew2() {}

} // namespace zumbrel
