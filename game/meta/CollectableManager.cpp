#include "game/meta/CollectableManager.h"

namespace zumbrel {

void CollectableManager::init() {}

void CollectableManager::checkCompletedAction() {}

} // namespace zumbrel
