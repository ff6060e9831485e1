#include "game/gameplay/WowManager.h"

namespace zumbrel {

void WowManager::applyWow(Vec3) {}

} // namespace zumbrel
