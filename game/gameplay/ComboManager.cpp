#include "game/gameplay/ComboManager.h"

namespace zumbrel {

// LATER: combos
void ComboManager::resetCombos() {}

// LATER: combos
void ComboManager::disAppear() {}

// LATER: combos
void ComboManager::combo() {}

} // namespace zumbrel
