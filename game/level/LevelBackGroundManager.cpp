#include "game/level/LevelBackGroundManager.h"

namespace zumbrel {

void LevelBackGroundManager::init() {}

} // namespace zumbrel
