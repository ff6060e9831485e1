#include "game/gameplay/WowManager.h"

namespace zumbrel {

// LATER: wow texts over a good hit
void WowManager::applyWow(Vec3) {}

} // namespace zumbrel
