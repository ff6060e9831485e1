#include "game/menu/GameButtonManager.h"

#include "engine/scene/HandlerRegistry.h"

namespace zumbrel {

void GameButtonManager::registerLevelEndHandlers() {}

} // namespace zumbrel
