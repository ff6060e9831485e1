#include "game/gameplay/AgressionManager.h"

namespace zumbrel {

void AgressionManager::startAgressionBar() {}

} // namespace zumbrel
