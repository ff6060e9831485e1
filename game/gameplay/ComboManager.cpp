#include "game/gameplay/ComboManager.h"

namespace zumbrel {

void ComboManager::resetCombos() {}

void ComboManager::disAppear() {}

void ComboManager::combo() {}

} // namespace zumbrel
